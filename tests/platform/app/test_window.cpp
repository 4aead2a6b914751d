// The desktop window: its first size, the remembered size and place, and fullscreen keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/window.h"

namespace {

namespace fs = std::filesystem;
using engine::WindowPlace;

TEST(WindowPlace, TheFirstSizeIsTheLargestPortraitThatFits85PercentOfTheUsableHeight) {
  struct Case {
    SDL_Rect usable;
    int w, h;
  } cases[] = {
      {{0, 0, 1920, 1040}, 497, 884},   // a landscape desktop with a panel
      {{0, 0, 2560, 1400}, 669, 1190},  // a larger one
      {{0, 0, 1080, 1920}, 918, 1632},  // a portrait monitor
      {{0, 0, 600, 1920}, 600, 1066},   // a narrow one: the width decides
  };
  // The shape is 9 by 16. With 1040 usable, 85 percent is 884 high, and 884 * 9 / 16 = 497.25
  // gives 497 wide. In 600 by 1920 the height could be 1632, but that needs 918 across, so the
  // width stays 600 and 600 * 16 / 9 = 1066.7 gives 1066.
  for (const Case& c : cases) {
    const WindowPlace p = engine::firstWindowPlace(c.usable);
    EXPECT_EQ(p.w, c.w) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(p.h, c.h) << c.usable.w << "x" << c.usable.h;
    EXPECT_LE(p.h, c.usable.h * 85 / 100 + 1);
    EXPECT_EQ(p.x, c.usable.x + (c.usable.w - p.w) / 2);  // centred
  }
}

TEST(WindowPlace, ASavedPlaceReadsBackAndABrokenOneIsRefused) {
  const WindowPlace p{120, 40, 500, 890, true};
  auto back = engine::parseWindowPlace(engine::formatWindowPlace(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, 40);
  EXPECT_EQ(back->w, 500);
  EXPECT_EQ(back->h, 890);
  EXPECT_TRUE(back->fullscreen);
  // Refused in turn: no text, broken JSON, an array, missing fields, a size of 5 by 5, text in
  // place of a number, and a number too large for an int.
  for (const char* bad : {"", "{", "[]", "{\"x\": 1}", "{\"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5}",
                          "{\"x\": \"a\", \"y\": 0, \"width\": 500, \"height\": 900}",
                          "{\"x\": 1e300, \"y\": 0, \"width\": 500, \"height\": 900}"})
    EXPECT_FALSE(engine::parseWindowPlace(bad)) << bad;
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / "window_place";
    // A window.json left by an earlier run could set the first window's size, so the folder starts
    // empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  // The windows are locals of the test body, so they are destroyed before the video subsystem is
  // given up here.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  static SDL_Event key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
  }
  fs::path dir;
};

TEST_F(Window, F11AndAltEnterToggleFullscreenAndThePlaceIsKeptForTheNextRun) {
  std::string error;
  {
    // The inner block ends this window's life before the second one opens on the same folder.
    engine::DesktopWindow w;
    ASSERT_TRUE(w.open("Little Cell", dir.string(), "/nonexistent/icon.svg", error)) << error;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a nonzero result
    // covers either kind of fullscreen.
    auto full = [&] { return (SDL_GetWindowFlags(w.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    WindowPlace first;
    SDL_GetWindowSize(w.sdl(), &first.w, &first.h);
    EXPECT_FALSE(full());
    // handle() returns true for a key the window takes as its own and false for one it leaves to
    // the game.
    EXPECT_TRUE(w.handle(key(SDLK_F11)));
    EXPECT_TRUE(full());
    EXPECT_TRUE(w.handle(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_FALSE(full());
    int fw = 0, fh = 0;
    SDL_GetWindowSize(w.sdl(), &fw, &fh);
    EXPECT_EQ(fw, first.w);  // back at its own size
    EXPECT_EQ(fh, first.h);
    EXPECT_FALSE(w.handle(key(SDLK_RETURN)));  // Enter alone is the game's
    EXPECT_FALSE(w.handle(key(SDLK_ESCAPE)));
    // Smaller than half the canvas is held at half the canvas.
    SDL_SetWindowSize(w.sdl(), 100, 100);
    int sw = 0, sh = 0;
    SDL_GetWindowSize(w.sdl(), &sw, &sh);
    EXPECT_EQ(sw, engine::kMinWindowWidth);
    EXPECT_EQ(sh, engine::kMinWindowHeight);
    // This size is above the minimum, so it is not held back, and the second window must come up
    // with it from the saved file.
    SDL_SetWindowSize(w.sdl(), 400, 720);
    w.remember();
  }
  ASSERT_TRUE(fs::exists(dir / "window.json"));
  auto saved = engine::loadWindowPlace(dir.string());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->w, 400);
  EXPECT_EQ(saved->h, 720);
  EXPECT_FALSE(saved->fullscreen);
  engine::DesktopWindow again;
  ASSERT_TRUE(again.open("Little Cell", dir.string(), "/nonexistent/icon.svg", error)) << error;
  int w = 0, h = 0;
  SDL_GetWindowSize(again.sdl(), &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 720);
}

}  // namespace
