// The play screen drawn headless: real content where the layout puts it, in every script.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>


#include "core/GM.h"
#include "platform/assets/content_input.h"
#include "platform/localization/languages.h"
#include "platform/localization/localization.h"
#include "platform/render/renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "support/pixels.h"

// Mesa's OpenGL leaks would read as the game's under the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif
#ifdef UNDER_ASAN
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "Mesa's OpenGL leaks under the address sanitizer"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

namespace {

using testing_support::colours;
using testing_support::ink;

TEST(PlayRender, ThePlayScreenHasTextAndPicturesWhereTheLayoutPutsThem) {
  for (const char* lang : {"English", "Korean", "Thai", "ChineseSimplified"}) {
    testing_support::GameOptions o;
    o.systemLanguage = lang;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    g.frames(40);  // past the opening fade-in
    engine::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.draw(g.engine());
    SDL_Surface* s = canvas.surface();
    EXPECT_GT(colours(s, 0, 0, 720, 1280), 200u) << lang;
    EXPECT_GT(ink(s, 100, 20, 170, 90), 100) << lang << ": the day count";
    EXPECT_GT(ink(s, 20, 172, 160, 200), 50) << lang << ": the hunger caption";
    EXPECT_GT(colours(s, 250, 620, 470, 880), 20u) << lang << ": the creature";
    EXPECT_GT(ink(s, 40, 1080, 680, 1120), 200) << lang << ": the home button labels";
    // Nothing is left to the fallback: every label has a font and a text.
    EXPECT_FALSE(engine::DevLog::instance().contains("no font")) << lang;
    EXPECT_FALSE(engine::DevLog::instance().contains("no text for key")) << lang;
  }
}

}  // namespace

namespace {

TEST(ScreenRender, EveryScreenOfTheAppPackageDrawsHeadless) {
  for (int screen : {0, 1, 2, 3, 4, 5, 6}) {
    testing_support::GameOptions o;
    o.startScreen = screen;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot()) << screen;
    g.frames(40);  // past the opening fades
    ASSERT_EQ(g.engine().currentScreen(), screen);
    engine::SoftwareCanvas canvas;
    canvas.draw(g.engine());
    EXPECT_GT(colours(canvas.surface(), 0, 0, 720, 1280), 50u) << "screen " << screen;
  }
}

}  // namespace

namespace {

// A picture drawn with its middle stretched (a chat bubble) is one even surface across the
// joins of its three pieces, at any width and height: no column of the background shows
// through between them.
TEST(SpriteRender, AStretchedBubbleHasNoSeamWhereItsPiecesMeet) {
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(5);
  engine::Object* layer = g.engine().persistentRoot()->addChild("SeamTest");
  auto* backing = layer->add<engine::RectWidget>();
  backing->width = 720, backing->height = 1280, backing->color = {200, 40, 40, 255};
  engine::Object* bubble = layer->addChild("Bubble");
  auto* sp = bubble->add<engine::SpriteWidget>();
  sp->setSpriteName("ui_talkbox1");  // 520 x 96, its white body from x 35 to 485
  sp->sliceX = 90;
  engine::SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.ok());
  // Widths and heights of the bubbles the chat makes at its three text sizes, whole and not.
  for (float w : {220.0f, 301.3f, 377.7f, 455.5f, 520.0f, 611.25f})
    for (float h : {96.0f, 113.4f, 141.0f, 167.7f}) {
      SCOPED_TRACE("width " + std::to_string(w) + ", height " + std::to_string(h));
      sp->width = w, sp->height = h;
      bubble->localPosition = {0.37f, 0, 0};
      canvas.draw(g.engine());
      SDL_Surface* s = canvas.surface();
      const float scale = h / 96;
      const int y = 640 + static_cast<int>(h * (0.5f - 45.0f / 96));  // the body's middle row
      const int x0 = static_cast<int>(360 - w / 2 + 45 * scale), x1 = static_cast<int>(360 + w / 2 - 45 * scale);
      int seams = 0;
      for (int x = x0; x < x1; ++x) {
        Uint8 a[3], b[3];
        SDL_GetRGB(testing_support::pixel(s, x, y), s->format, &a[0], &a[1], &a[2]);
        SDL_GetRGB(testing_support::pixel(s, x + 1, y), s->format, &b[0], &b[1], &b[2]);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6) ++seams;
      }
      EXPECT_EQ(seams, 0) << "columns " << x0 << " to " << x1 << " of row " << y;
    }
  layer->SetActive(false);
}

}  // namespace

namespace {

// Pixels that differ by more than a blending rounding (a level or two per channel).
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) {
      Uint8 c1[4], c2[4];
      SDL_GetRGBA(testing_support::pixel(a, x, y), a->format, &c1[0], &c1[1], &c1[2], &c1[3]);
      SDL_GetRGBA(testing_support::pixel(b, x, y), b->format, &c2[0], &c2[1], &c2[2], &c2[3]);
      for (int k = 0; k < 3; ++k)
        if (std::abs(c1[k] - c2[k]) > 3) {
          ++n;
          break;
        }
    }
  return n;
}

// The play screen drawn by a renderer of the kind a window has (OpenGL without a display), into
// its hidden window as a window is drawn, read back as a surface.
struct GlCanvas {
  SDL_Window* win = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
  bool open() {
    if (SDL_VideoInit("offscreen") != 0) return false;
    win = SDL_CreateWindow("test", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (win) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) == "software") return false;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    renderer = std::make_unique<engine::Renderer>(sdl);
    return true;
  }
  SDL_Surface* draw(const engine::Engine& e) {
    renderer->draw(e);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    return s;
  }
  ~GlCanvas() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (win) SDL_DestroyWindow(win);
    SDL_VideoQuit();
  }
};

TEST(PlayRender, TheCachedBackdropLooksAsIfDrawnDirectlyAndFollowsEveryChange) {
  SKIP_UNDER_ASAN();
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(40);
  GlCanvas gl;
  if (!gl.open()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
  engine::Object* backdrop = g.find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_TRUE(backdrop->cacheDrawing);
  auto* bed = g.find("RoomBg4")->get<engine::SpriteWidget>();
  ASSERT_NE(bed, nullptr);
  SDL_Surface* before = gl.draw(g.engine());
  for (const char* sprite : {"room_bed_cloud", "room_bed_bunk", " "}) {
    SCOPED_TRACE(sprite);
    bed->setSpriteName(sprite);
    SDL_Surface* kept = gl.draw(g.engine());  // the backdrop's picture made anew
    backdrop->cacheDrawing = false;
    SDL_Surface* direct = gl.draw(g.engine());
    backdrop->cacheDrawing = true;
    // Translucent panels blend through the picture in premultiplied colour: a level or two.
    EXPECT_LE(differingPixels(kept, direct), 20);
    EXPECT_GT(differingPixels(kept, before), 1000) << "the new bed shows";
    SDL_FreeSurface(before);
    SDL_FreeSurface(direct);
    before = kept;
  }
  SDL_FreeSurface(before);
}

// A value ticking on the home screen draws its cached picture anew only around what changed,
// and the picture looks as if drawn directly.
TEST(PlayRender, TheBackdropDrawsAnewOnlyWhereAValueTicked) {
  SKIP_UNDER_ASAN();
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(40);
  GlCanvas gl;
  if (!gl.open()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
  engine::Object* backdrop = g.find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  SDL_Surface* before = gl.draw(g.engine());
  EXPECT_EQ(gl.renderer->redrawnLastFrame(), 720L * 1280) << "the first drawing makes all of it";
  SDL_FreeSurface(gl.draw(g.engine()));
  EXPECT_EQ(gl.renderer->redrawnLastFrame(), 0) << "nothing changed";
  struct Case {
    const char* what;
    std::function<void()> change;
    long most;  // pixels drawn anew at most
  } cases[] = {
      {"a stat's number", [&] { g.find("HungryText")->get<engine::LabelWidget>()->setText("77"); }, 80L * 50},
      {"a bar", [&] { g.find("StressSlider")->get<engine::SliderWidget>()->value = 0.6f; }, 210L * 20},
      {"the days left and a bar", [&] {
         g.find("DayText")->get<engine::LabelWidget>()->setText("12");
         g.find("CharmSlider")->get<engine::SliderWidget>()->value = 0.3f;
       }, 220L * 280},
      {"a piece of the room", [&] { g.find("RoomBg4")->get<engine::SpriteWidget>()->setSpriteName("room_bed_bunk"); }, 720L * 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    SDL_Surface* kept = gl.draw(g.engine());
    EXPECT_GT(gl.renderer->redrawnLastFrame(), 0);
    EXPECT_LE(gl.renderer->redrawnLastFrame(), c.most);
    backdrop->cacheDrawing = false;
    SDL_Surface* direct = gl.draw(g.engine());
    backdrop->cacheDrawing = true;
    EXPECT_LE(differingPixels(kept, direct), 20);
    EXPECT_GT(differingPixels(kept, before), 20) << "the change shows";
    SDL_FreeSurface(before);
    SDL_FreeSurface(direct);
    before = kept;
    // Drawn directly in between, the group's picture was let go: the next change makes it whole.
    SDL_FreeSurface(gl.draw(g.engine()));
  }
  SDL_FreeSurface(before);
}

TEST(PlayRender, AFrameIsClearedUnlessItsFirstDrawingIsAnOpaquePictureOverTheWholeCanvas) {
  SKIP_UNDER_ASAN();
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(40);
  GlCanvas gl;
  if (!gl.open()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
  engine::Object* backdrop = g.find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  SDL_Surface* covered = gl.draw(g.engine());
  EXPECT_FALSE(gl.renderer->clearedLastFrame()) << "the backdrop's opaque picture covers the canvas";
  // Without it the frame is cleared first: the corner shows the clear's colour, not the frame
  // before's backdrop.
  backdrop->SetActive(false);
  SDL_Surface* bare = gl.draw(g.engine());
  EXPECT_TRUE(gl.renderer->clearedLastFrame());
  Uint8 r = 0, gr = 0, b = 0;
  SDL_GetRGB(testing_support::pixel(bare, 2, 2), bare->format, &r, &gr, &b);
  EXPECT_EQ(r, 250);
  EXPECT_EQ(gr, 240);
  EXPECT_EQ(b, 230);
  // Drawn directly (not from its picture), the backdrop starts with its background: a sprite
  // over the whole canvas that is copied without blending needs no clear either.
  backdrop->SetActive(true);
  backdrop->cacheDrawing = false;
  SDL_Surface* direct = gl.draw(g.engine());
  EXPECT_LE(differingPixels(covered, direct), 20);
  backdrop->cacheDrawing = true;
  SDL_FreeSurface(covered);
  SDL_FreeSurface(bare);
  SDL_FreeSurface(direct);
}

TEST(PlayRender, WhatAnOpaquePanelHidesIsNotDrawnAndTheFrameLooksTheSame) {
  SKIP_UNDER_ASAN();
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(40);
  GlCanvas gl;
  if (!gl.open()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
  SDL_Surface* bare = gl.draw(g.engine());
  EXPECT_EQ(gl.renderer->culledLastFrame(), 0) << "no panel over the play screen";
  SDL_FreeSurface(bare);
  // The phone's chat over its dim layer, the room's and the album's panels over theirs.
  // The week's log under the phone: lines under it, and lines it cuts.
  auto* log = g.find("TalkLog")->get<engine::TextListWidget>();
  ASSERT_NE(log, nullptr);
  for (const char* line : {"Power 6, Charm 6 up!", "A long day at the gym, and a longer walk home with a friend.", "Rest."})
    log->Add(line);
  const std::vector<std::vector<std::string>> popups = {{"TalkBlackPan", "TalkPan"},
                                                        {"ResultPan", "TalkBlackPan", "TalkPan", "PhWhiteBg", "EvtMsgPan"},
                                                        {"RoomPop"},
                                                        {"AlbumPop"}};
  for (const auto& names : popups) {
    SCOPED_TRACE(names.back());
    std::vector<engine::Object*> shown;
    for (const std::string& name : names) {
      engine::Object* o = g.find(name);
      ASSERT_NE(o, nullptr) << name;
      o->SetActive(true);
      if (auto* tw = o->get<engine::TweenWidget>(); tw && tw->property == engine::TweenWidget::Property::Position) {
        tw->enabled = false;  // where it slides to
        o->localPosition = tw->to;
      }
      shown.push_back(o);
    }
    SDL_FreeSurface(gl.draw(g.engine()));
    const int first = gl.renderer->culledLastFrame();
    EXPECT_GT(first, 0);
    // Its pictures made, an opaque one hides what lies under it too (the phone's panel under
    // the phone).
    SDL_Surface* culled = gl.draw(g.engine());
    if (names.back() == "TalkPan") {
      EXPECT_GT(gl.renderer->culledLastFrame(), first);
    }
    gl.renderer->cullCovered(false);
    SDL_Surface* all = gl.draw(g.engine());
    gl.renderer->cullCovered(true);
    EXPECT_LE(differingPixels(culled, all), 20);
    SDL_FreeSurface(culled);
    SDL_FreeSurface(all);
    for (engine::Object* o : shown) o->SetActive(false);
  }
}


// The scenes sit in frames with rounded corners (the frame's rounded panel): what lies beyond a
// corner's arc shows the frame as it is without the scene, and the scene reaches the arc, where
// the room is, the meadow outside, each mini-game's stage and the ending's gift in its room;
// also when the picture is moved or scaled past the frame, and in the software canvas as in a
// window's renderer.
TEST(PlayRender, AScenePictureKeepsToItsFramesRoundedCorners) {
#ifdef UNDER_ASAN
  const bool withGl = false;  // Mesa's OpenGL leaks under the address sanitizer
#else
  const bool withGl = true;
#endif
  struct Case {
    const char* name;
    int screen;
    std::function<void(testing_support::Game&)> reach;
    const char* frame;  // the object with the rounded panel
    const char* scene;  // the object that draws the scene
  };
  auto mini = [](int n) { return [n](testing_support::Game& g) { GM::minigameNumChk = n, g.seconds(3.5); }; };
  const std::vector<Case> cases = {
      {"home", 4, [](testing_support::Game& g) { g.seconds(1); }, "StageFrame", "BgPan"},
      {"outdoors", 4, [](testing_support::Game& g) { g.seconds(1), g.tap("OuterBtn"), g.seconds(1.8); }, "StageScene",
       "CellPan"},
      {"power", 6, mini(1), "PowStage", "PowBg"},
      {"intelligence", 6, mini(2), "IntStage", "IntBg"},
      {"charm", 6, mini(4), "ChStage", "ChBg"},
      {"gift", 5,
       [](testing_support::Game& g) {
         g.until([&] { return g.shown("BoxObj"); }, 60 * 120), g.seconds(1.5), g.tap("BoxObj");
         g.until([&] { return g.shown("ItemObj"); }, 60 * 10), g.seconds(1);
       },
       "ItemFrame", "ItemRoom"},
  };
  // As laid out; grown past the frame and moved (still over all of it); grown by an animation
  // (its picture drawn scaled, not rasterized at that size).
  struct Pose {
    engine::Vec3 by, scale;
    bool animated;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {1, 1, 1}, false}, {{37, -23, 0}, {1.3f, 1.3f, 1}, false}, {{0, 0, 0}, {1.25f, 1.25f, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameOptions o;
    o.startScreen = c.screen;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    c.reach(g);
    engine::Object* frame = g.find(c.frame);
    engine::Object* scene = g.find(c.scene);
    ASSERT_TRUE(frame && scene && scene->activeInHierarchy());
    float fx = 0, fy = 0, wx = 0, wy = 0, sx = 1, sy = 1;
    g.engine().canvasCentreOf(frame, fx, fy);
    engine::worldOf(frame, wx, wy, sx, sy);
    auto* panel = frame->get<engine::PanelWidget>();
    ASSERT_TRUE(panel && panel->radius > 0);
    const float kW = panel->regionW * sx, kH = panel->regionH * sy, kR = panel->radius * sy;
    engine::SoftwareCanvas soft;
    ASSERT_TRUE(soft.ok());
    GlCanvas gl;
    const bool glOpen = withGl && gl.open();
    // The frame as laid out, and square without a border: a plain rect the picture's cover
    // would cut, if that cover reached into the corners.
    auto* plate = frame->get<engine::RectWidget>();
    const engine::RectWidget laid = plate ? *plate : engine::RectWidget{};
    for (int variant = 0; variant < (plate ? 4 : 2); ++variant) {
      const int canvas = variant % 2;
      if (canvas == 1 && !glOpen) continue;
      SCOPED_TRACE(canvas == 0 ? "software" : "OpenGL");
      SCOPED_TRACE(variant < 2 ? "the frame as laid out" : "a square frame");
      if (plate && variant >= 2) plate->radius = 0, plate->borderWidth = 0;
      auto draw = [&]() -> SDL_Surface* {
        if (canvas == 1) return gl.draw(g.engine());
        soft.draw(g.engine());
        return SDL_DuplicateSurface(soft.surface());
      };
      const engine::Vec3 at = scene->localPosition, size = scene->localScale;
      scene->SetActive(false);
      SDL_Surface* bare = draw();
      scene->SetActive(true);
      for (const Pose& pose : poses) {
        scene->localPosition = {at.x + pose.by.x, at.y + pose.by.y, 0};
        (pose.animated ? scene->animScale : scene->localScale) = pose.scale;
        // Drawn twice: a picture hides what lies under it from its second frame on.
        SDL_FreeSurface(draw());
        SDL_Surface* s = draw();
        int inside = 0;
        for (int corner = 0; corner < 4; ++corner) {
          const float dx = corner % 3 == 0 ? -1.0f : 1.0f, dy = corner < 2 ? -1.0f : 1.0f;
          const float ax = fx + dx * (kW / 2 - kR), ay = fy + dy * (kH / 2 - kR);  // the arc's centre
          // Along the corner's diagonal and beside it: past the arc the frame, short of it the scene.
          for (float d : {kR - 4, kR + 2, kR + 5, kR * 1.41f - 1.5f})
            for (float turn : {-0.5f, 0.0f, 0.5f}) {
              const float ang = 0.785398f + turn;
              const int x = static_cast<int>(ax + dx * d * std::cos(ang)), y = static_cast<int>(ay + dy * d * std::sin(ang));
              const bool past = d > kR;
              const bool same = testing_support::pixel(s, x, y) == testing_support::pixel(bare, x, y);
              if (past) EXPECT_TRUE(same) << "the scene shows past corner " << corner << " at " << x << "," << y;
              else inside += same ? 0 : 1;
            }
        }
        // (Under the gift's dim layer a wall pixel may round to the frame's colour.)
        EXPECT_GE(inside, 8) << "the scene reaches the corners' arcs (of 12 places)";
        SDL_FreeSurface(s);
      }
      scene->localPosition = at, scene->localScale = size, scene->animScale = {1, 1, 1};
      if (plate) plate->radius = laid.radius, plate->borderWidth = laid.borderWidth;
      SDL_FreeSurface(bare);
    }
  }
}


// The ending's text hangs from under its name: in every language and for every ending, long or
// short, the first line of the text sits the same small step under the name (no gap, no
// overlap), and the last stays above the restart buttons.
TEST(EndingRender, TheTextHangsUnderTheNameInEveryLanguage) {
  std::string table, why;
  std::vector<engine::Language> languages;
  ASSERT_TRUE(engine::readContentFile(std::string(GAME_ASSETS_DIR) + "/localization/Languages.csv", table, &why) &&
              engine::ParseLanguages(table, languages, &why))
      << why;
  ASSERT_EQ(languages.size(), 14u);
  // Rows of ink across the text's width, from the name's top down to the first button's top.
  constexpr int kTop = 640, kButtons = 640 + 352 - 50;
  for (const engine::Language& lang : languages) {
    SCOPED_TRACE(lang.code);
    testing_support::GameOptions o;
    o.systemLanguage = lang.systemName;
    o.startScreen = 5;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    ASSERT_TRUE(g.until([&] { return g.shown("EndText"); }, 60 * 60));
    g.seconds(1);
    engine::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    auto* name = g.find("EndNameText")->get<engine::LabelWidget>();
    auto* text = g.find("EndText")->get<engine::LabelWidget>();
    for (int k = 1; k <= 21; ++k) {
      SCOPED_TRACE("ending " + std::to_string(k));
      name->setKey("ending_" + std::to_string(k) + "_name");
      text->setKey("ending_" + std::to_string(k) + "_text");
      canvas.draw(g.engine());
      SDL_Surface* s = canvas.surface();
      std::vector<bool> inked;
      for (int y = kTop; y < kButtons + 30; ++y) inked.push_back(ink(s, 50, y, 670, y + 1) > 0);
      // The step from the name to the text is the widest blank run between the first row of ink
      // and the last (marks above and below the letters leave narrower ones, lines of the
      // text narrower ones too).
      size_t first = inked.size(), last = 0, step = 0, run = 0;
      for (size_t y = 0; y < inked.size(); ++y) {
        if (inked[y]) {
          if (first < y) step = std::max(step, run);
          first = std::min(first, y), last = y, run = 0;
        } else {
          ++run;
        }
      }
      ASSERT_LT(first, last) << "no name and text";
      // About a third of the name's size, and more under a name without descenders.
      EXPECT_GE(step, 12u);
      EXPECT_LE(step, 44u);
      EXPECT_LE(kTop + static_cast<int>(last), kButtons - 8) << "the text reaches the restart button";
    }
  }
}

}  // namespace
