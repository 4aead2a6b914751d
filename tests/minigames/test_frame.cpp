// The shared mini-game frame: the clock text, the panel choice and its music, and the way back
// for a game that has no panel.
#include <gtest/gtest.h>

#include "core/GM.h"
#include "minigame_fixture.h"
#include "minigames/MiniGameClock.h"
#include "minigames/MiniGameMgr.h"
#include "platform/ui/widgets.h"
#include "presentation/SoundMgr.h"

using minigame_tests::MiniGame;

TEST(MiniGameClock, SecondsAndHundredthsTruncatedAndZeroFilled) {
  struct Case {
    float timer;
    const char* text;
  } cases[] = {{30, "30 : 00"}, {10, "10 : 00"}, {9.5f, "09 : 50"}, {0.07f, "00 : 07"}, {61.25f, "01 : 25"}, {0, "00 : 00"},
               {-0.5f, "00 : -50"}};  // never shown (the clock stops at zero), written as printf does
  for (auto& c : cases) EXPECT_EQ(minigame::ClockText(c.timer), c.text) << c.timer;
}

TEST(MiniGameClock, TheFrameThatPassesZeroShowsZeroAndStops) {
  engine::LabelWidget label;
  float timer = 0.01f;
  bool running = true;
  EXPECT_TRUE(minigame::ClockStep(timer, running, 1.0f / 60, &label));
  EXPECT_EQ(timer, 0);
  EXPECT_FALSE(running);
  EXPECT_EQ(label.text(), "00 : 00");
  timer = 5;
  running = true;
  EXPECT_FALSE(minigame::ClockStep(timer, running, 0.5f, &label));
  EXPECT_TRUE(running);
  EXPECT_EQ(label.text(), "04 : 50");
}

TEST_F(MiniGame, EachChoiceShowsItsPanelAndAsksForItsMusic) {
  ASSERT_TRUE(g.boot());
  struct Case {
    int n;
    bool* music;
  } cases[] = {{1, &SoundMgr::powerBgmOn}, {2, &SoundMgr::int_gamsuBgmOn}};
  for (auto& c : cases) {
    SoundMgr::powerBgmOn = SoundMgr::int_gamsuBgmOn = SoundMgr::charmBgmOn = false;
    GM::minigameNumChk = c.n;
    // The persistent sound manager may take the music request in the same frame: watch the
    // flag by stepping the mini-game manager alone.
    auto* mgr = g.engine().find<MiniGameMgr>();
    ASSERT_NE(mgr, nullptr);
    mgr->update();
    EXPECT_TRUE(*c.music) << c.n;
    EXPECT_EQ(GM::minigameNumChk, 0);
    EXPECT_TRUE(MiniGameMgr::minigameStartChk);
    for (int p = 1; p <= 2; ++p)
      EXPECT_EQ(g.shown("MiniGame" + std::to_string(p)), p == c.n) << c.n << " panel " << p;
    g.frames(1);
    EXPECT_FALSE(MiniGameMgr::minigameStartChk) << "the shown game takes the start request";
  }
}

TEST_F(MiniGame, AValueOutsideOneToFourStartsNothing) {
  ASSERT_TRUE(g.boot());
  for (int n : {0, 5, -1}) {
    GM::minigameNumChk = n;
    g.frames(2);
    EXPECT_FALSE(MiniGameMgr::minigameStartChk);
    EXPECT_FALSE(g.shown("MiniGame1"));
    EXPECT_FALSE(g.shown("MiniGame2"));
  }
  g.seconds(5);
  EXPECT_EQ(g.engine().currentScreen(), 6);
  EXPECT_EQ(GM::menuChk, 0);
}
