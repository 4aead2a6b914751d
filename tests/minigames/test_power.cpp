// Jump rope: the shared frame's timeline, jumps as points, the booster.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GM.h"
#include "minigame_fixture.h"
#include "minigames/PowerMiniGameMgr.h"
#include "platform/animation/animator.h"
#include "presentation/FadeEffect.h"

using minigame_tests::MiniGame;

namespace {

// Drives the jump-rope game by choosing panel 1, stepping frames and tapping buttons, then
// compares the manager's fields, the shown texts and the shared GM values. The two lookups run
// afresh on each call, so no test keeps a pointer into the scene. The tests depend on the frame's
// timeline: menuChk is 90 during the countdown, 20 while the game holds the screen and 0 once the
// popup is closed.
struct Power : MiniGame {
  PowerMiniGameMgr* game() { return g.engine().find<PowerMiniGameMgr>(); }
  engine::AnimatorWidget* anim() { return g.find("PowCell")->get<engine::AnimatorWidget>(); }
};

TEST_F(Power, ATenSecondGameFromReadyToThePlayScreen) {
  choose(1);
  GM::data_Power = 100;
  ASSERT_NE(game(), nullptr);
  EXPECT_TRUE(g.shown("MiniGame1"));
  g.seconds(1.05);
  EXPECT_EQ(text("PowJumpText"), "READY");
  g.seconds(1.5);
  EXPECT_EQ(text("PowJumpText"), "START");
  EXPECT_EQ(GM::menuChk, 90);
  g.seconds(1.0);
  EXPECT_EQ(GM::menuChk, 20);
  EXPECT_TRUE(game()->timerStartChk);
  EXPECT_EQ(anim()->stateName(), "skip");
  g.seconds(5);
  EXPECT_GT(game()->jump, 0);
  EXPECT_EQ(text("PowJumpText"), std::to_string(game()->jump));
  // With the 5 s above this makes 10.05 s since the clock was seen running, enough for a
  // ten-second game wherever in the preceding second it began.
  g.seconds(5.05);
  EXPECT_FALSE(game()->timerStartChk);
  EXPECT_EQ(text("PowTimerText"), "00 : 00");
  EXPECT_EQ(anim()->stateName(), "stand");
  EXPECT_FALSE(g.shown("PowResultPop"));
  // Taken once the clock has stopped; a jump counted in the two seconds before the popup would
  // break the comparisons with its text and points below.
  const int jumps = game()->jump;
  // About one jump every 0.6 s at normal speed.
  EXPECT_GE(jumps, 14);
  EXPECT_LE(jumps, 18);
  DataManager::saveData = false;
  g.seconds(2.0);
  ASSERT_TRUE(g.shown("PowResultPop"));
  EXPECT_EQ(text("PowResultDapSu"), "+ " + std::to_string(jumps));
  EXPECT_EQ(GM::data_Power, 100 + jumps);
  EXPECT_TRUE(GM::minigameChk);
  EXPECT_EQ(GM::menuChk, 20);  // until the popup is closed
  ASSERT_TRUE(g.tap("PowResultBtn"));
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("PowResultPop"));
  g.seconds(1.1);
  EXPECT_EQ(g.engine().currentScreen(), 6);
  g.seconds(0.2);
  EXPECT_EQ(g.engine().currentScreen(), 4);
}

TEST_F(Power, TheBoosterWorksOnlyWhileTheGameHoldsTheScreen) {
  choose(1);
  g.seconds(2);
  ASSERT_TRUE(g.tap("PowBoosterBtn"));  // during READY: menuChk is still 90
  g.frames(1);
  EXPECT_FALSE(game()->boosterChk);
  EXPECT_EQ(anim()->speed, 1);
  g.seconds(1.6);
  ASSERT_EQ(GM::menuChk, 20);
  ASSERT_TRUE(g.tap("PowBoosterBtn"));
  g.frames(1);
  EXPECT_TRUE(game()->boosterChk);
  EXPECT_EQ(anim()->speed, 5);
  g.frames(6);  // a burst lasts a tenth of a second
  EXPECT_FALSE(game()->boosterChk);
  EXPECT_EQ(anim()->speed, 1);
}

TEST_F(Power, QuickTapsGiveMoreJumps) {
  choose(1);
  g.seconds(3.6);
  ASSERT_TRUE(game()->timerStartChk);
  // At 60 frames a second, 700 frames are about 11.7 s, so the bound outlasts the game and only
  // ends the loop if the clock never stops.
  for (int f = 0; f < 700 && game()->timerStartChk; f += 3) {
    g.tap("PowBoosterBtn");
    g.frames(3);
  }
  // A plain game gives about 16 jumps (above); a tap every 3 frames more than doubles that.
  EXPECT_GT(game()->jump, 32);
}

TEST_F(Power, NoJumpsStillCountsTheGameAsPlayed) {
  choose(1);
  GM::data_Power = 40;
  // Opened directly with jump still 0 and no frame run afterwards, so the checks see what this
  // call does by itself.
  game()->ResultPopOpen();
  EXPECT_EQ(text("PowResultDapSu"), "+ 0");
  EXPECT_EQ(GM::data_Power, 40);
  EXPECT_TRUE(GM::minigameChk);
  EXPECT_TRUE(DataManager::saveData);
}

}  // namespace
