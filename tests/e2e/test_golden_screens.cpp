// Screens drawn headless and compared with their approved pictures in tests/golden/ (pinned
// language, seed, frame step and an in-memory store). A meant change is approved by running
// scripts/update-goldens.sh and looking at the new pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/render/renderer.h"
#include "support/harness.h"

namespace {

struct Shot {
  const char* name;
  const char* language;
  int screen;
  std::function<void(testing_support::Game&)> play;
};

// Pixels whose colour differs by more than a little; the software renderer and fonts give the
// same picture on the same packages, so a small tolerance covers rounding only.
long differing(SDL_Surface* a, SDL_Surface* b) {
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint8 r1, g1, b1, r2, g2, b2;
      SDL_GetRGB(static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x], a->format, &r1, &g1, &b1);
      SDL_GetRGB(static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x], b->format, &r2, &g2, &b2);
      if (std::abs(r1 - r2) > 24 || std::abs(g1 - g2) > 24 || std::abs(b1 - b2) > 24) ++n;
    }
  return n;
}

TEST(Golden, ScreensLookAsApproved) {
  const Shot shots[] = {
      {"intro", "English", 0, [](auto& g) { g.frames(90); }},
      {"play_home_en", "English", 4, [](auto& g) { g.frames(60); }},
      {"play_home_ko", "Korean", 4, [](auto& g) { g.frames(60); }},
      {"play_home_th", "Thai", 4, [](auto& g) { g.frames(60); }},
      {"play_feed_result", "English", 4,
       [](auto& g) {
         g.tap("FoodBtn");
         g.seconds(4.3);
       }},
      {"play_outdoor_day", "English", 4,
       [](auto& g) {
         g.tap("OuterBtn");
         g.seconds(1.2);
         g.tap("GymBtn");
         g.seconds(7.0);
       }},
  };
  const bool update = std::getenv("UPDATE_GOLDENS") != nullptr;
  for (const Shot& s : shots) {
    testing_support::GameOptions o;
    o.systemLanguage = s.language;
    o.startScreen = s.screen;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot()) << s.name;
    s.play(g);
    engine::SoftwareCanvas canvas;
    canvas.draw(g.engine());
    const std::string golden = std::string(TEST_GOLDEN_DIR) + "/" + s.name + ".png";
    if (update) {
      ASSERT_TRUE(canvas.savePng(golden)) << golden;
      continue;
    }
    SDL_Surface* want = IMG_Load(golden.c_str());
    ASSERT_NE(want, nullptr) << "no approved picture " << golden << " (scripts/update-goldens.sh makes it)";
    SDL_Surface* want32 = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(want);
    ASSERT_EQ(want32->w, canvas.surface()->w);
    ASSERT_EQ(want32->h, canvas.surface()->h);
    const long diff = differing(canvas.surface(), want32);
    SDL_FreeSurface(want32);
    // Both sides are the software canvas on the same packages: the same picture to the pixel
    // (0 differ on this machine, and a second drawing is byte for byte the first). What is
    // allowed covers a font package's rounding only, 0.05 %: a change of a button's worth of
    // pixels (a few thousand) fails.
    const long allowed = 720L * 1280 / 2000;
    if (diff > allowed) {
      const std::string actual = ::testing::TempDir() + s.name + ".actual.png";
      canvas.savePng(actual);
      ADD_FAILURE() << s.name << ": " << diff << " pixels differ from " << golden << "; this run drew " << actual;
    }
  }
}

}  // namespace
