// The title and the prologue drawn headless: the logo, the creature, the touch text and the
// version on the title; every panel's picture and caption once a prologue part has shown them.
#include <SDL.h>
#include <gtest/gtest.h>


#include "platform/render/renderer.h"
#include "support/harness.h"
#include "support/pixels.h"

namespace {

using testing_support::colours;
using testing_support::ink;

void expectNothingMissing(const std::string& what) {
  auto& log = engine::DevLog::instance();
  EXPECT_FALSE(log.contains("no picture named")) << what;
  EXPECT_FALSE(log.contains("no text for key")) << what;
  EXPECT_FALSE(log.contains("no font")) << what;
}

TEST(TitleRender, LogoCreatureTouchTextAndVersionAreDrawn) {
  for (const char* lang : {"English", "Korean", "Thai"}) {
    testing_support::GameOptions o;
    o.systemLanguage = lang;
    o.startScreen = 1;
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    g.seconds(1.8);  // past the white fade-in, and the blinking touch text is back at full
    engine::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.draw(g.engine());
    SDL_Surface* s = canvas.surface();
    EXPECT_GT(colours(s, 60, 80, 660, 420), 150u) << lang << ": the logo";
    EXPECT_GT(ink(s, 60, 80, 660, 420), 3000) << lang << ": the logo's outlines";
    EXPECT_GT(colours(s, 230, 640, 490, 920), 100u) << lang << ": the creature";
    EXPECT_GT(ink(s, 160, 1010, 560, 1060), 300) << lang << ": the touch text";
    EXPECT_GT(ink(s, 10, 1222, 240, 1256), 100) << lang << ": the version";
    expectNothingMissing(lang);
  }
}

TEST(PrologueRender, EveryPanelShowsItsPictureAndCaption) {
  // Panel centres on the canvas (x, y of the picture; the caption sits 233 px below).
  const int px[4] = {188, 532, 188, 532}, py[4] = {282, 282, 758, 758};
  for (int part : {2, 3}) {
    for (const char* lang : {"English", "Japanese", "French"}) {
      testing_support::GameOptions o;
      o.systemLanguage = lang;
      o.startScreen = part;
      testing_support::Game g(o);
      ASSERT_TRUE(g.boot());
      g.seconds(8);  // all four are out, the next screen is a second away
      ASSERT_EQ(g.engine().currentScreen(), part);
      engine::SoftwareCanvas canvas;
      ASSERT_TRUE(canvas.ok());
      canvas.draw(g.engine());
      SDL_Surface* s = canvas.surface();
      for (int i = 0; i < 4; ++i) {
        const std::string where = std::string(lang) + ", screen " + std::to_string(part) + ", panel " + std::to_string(i + 1);
        EXPECT_GT(colours(s, px[i] - 140, py[i] - 140, px[i] + 140, py[i] + 140), 120u) << where << ": picture";
        EXPECT_GT(ink(s, px[i] - 158, py[i] + 180, px[i] + 158, py[i] + 290), 400) << where << ": caption";
      }
      EXPECT_GT(ink(s, 460, 1080, 680, 1150), 150) << lang << ": the skip button";
      expectNothingMissing(lang);
    }
  }
}

}  // namespace
