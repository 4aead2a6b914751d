// The title and the prologue drawn headless: the logo, the creature, the touch text and the
// version on the title; every panel's picture and caption once a prologue part has shown them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>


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
    g.seconds(1.8);  // past the white fade-in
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

// WCAG's relative luminance of an sRGB colour.
double luminance(Uint8 r, Uint8 g, Uint8 b) {
  auto lin = [](Uint8 c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The touch prompt breathes without fading: at every phase of its pulse its text's darkest ink
// stands against its plate at 4.5:1 or more.
TEST(TitleRender, TheTouchPromptKeepsItsContrastAtEveryPhase) {
  testing_support::GameOptions o;
  o.startScreen = 1;
  testing_support::Game g(o);
  ASSERT_TRUE(g.boot());
  g.seconds(1.0);  // past the white fade-in
  engine::SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.ok());
  for (int phase = 0; phase < 20; ++phase) {  // two whole pulses, a tenth of a second apart
    g.seconds(0.09);
    canvas.draw(g.engine());
    SDL_Surface* s = canvas.surface();
    // The plate: the commonest colour of its band; the ink: its darkest pixel.
    std::map<Uint32, int> count;
    double darkest = 1;
    for (int y = 1000; y < 1080; ++y)
      for (int x = 140; x < 580; ++x) {
        const Uint32 p = testing_support::pixel(s, x, y);
        ++count[p];
        Uint8 r, gr, b;
        SDL_GetRGB(p, s->format, &r, &gr, &b);
        darkest = std::min(darkest, luminance(r, gr, b));
      }
    const Uint32 plate = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    Uint8 r, gr, b;
    SDL_GetRGB(plate, s->format, &r, &gr, &b);
    const double ratio = (luminance(r, gr, b) + 0.05) / (darkest + 0.05);
    EXPECT_GE(ratio, 4.5) << "phase " << phase;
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
