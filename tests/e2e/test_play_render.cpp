// The play screen drawn headless: real content where the layout puts it, in every script.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>


#include "platform/localization/localization.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "support/pixels.h"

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

TEST(PlayRender, TheCachedRoomLooksAsIfDrawnDirectlyAndFollowsEveryChange) {
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  g.frames(40);
  engine::Object* room = g.find("StageRoom");
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->cacheDrawing);
  auto* bed = g.find("RoomBg4")->get<engine::SpriteWidget>();
  ASSERT_NE(bed, nullptr);
  // One canvas that keeps its room picture across draws, and fresh canvases for comparison.
  engine::SoftwareCanvas kept, before;
  kept.draw(g.engine());
  before.draw(g.engine());
  for (const char* sprite : {"room_bed_cloud", "room_bed_bunk", " "}) {
    SCOPED_TRACE(sprite);
    bed->setSpriteName(sprite);
    kept.draw(g.engine());
    room->cacheDrawing = false;
    engine::SoftwareCanvas direct;
    direct.draw(g.engine());
    room->cacheDrawing = true;
    // A handful of edge pixels blend in another order through the picture.
    EXPECT_LE(differingPixels(kept.surface(), direct.surface()), 10);
    EXPECT_GT(differingPixels(kept.surface(), before.surface()), 1000) << "the new bed shows";
    before.draw(g.engine());
  }
}

}  // namespace
