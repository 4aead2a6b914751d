// The play screen drawn headless: real content where the layout puts it, in every script.
#include <SDL.h>
#include <gtest/gtest.h>


#include "platform/localization/localization.h"
#include "platform/render/renderer.h"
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
    EXPECT_GT(ink(s, 20, 150, 140, 180), 50) << lang << ": the hunger caption";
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
