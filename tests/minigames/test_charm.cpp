// Block breaking: the loading sequence, the current block, the lock after a wrong press, points.
#include <gtest/gtest.h>

#include <set>

#include "core/GM.h"
#include "minigame_fixture.h"
#include "minigames/BlockObjMgr.h"
#include "minigames/CharmMiniGameMgr.h"

using minigame_tests::MiniGame;

namespace {

struct Charm : MiniGame {
  CharmMiniGameMgr* game() { return g.engine().find<CharmMiniGameMgr>(); }
  int currentKind() { return CharmMiniGameMgr::BlockObjList.back()->getComponent<BlockObjMgr>()->blockNum; }
  void press(int kind) {  // kind 0..3 → Btn1..Btn4
    ASSERT_TRUE(g.tap("ChBtn" + std::to_string(kind + 1)));
    g.frames(1);
  }
};

TEST_F(Charm, LoadingDealsAHundredBlocksUnderTheCoverThenTheFrameRuns) {
  choose(4);
  g.frames(1);  // the game takes the start request a frame later
  ASSERT_EQ(CharmMiniGameMgr::BlockObjList.size(), 100u);
  EXPECT_TRUE(g.shown("ChBlackPan"));
  EXPECT_EQ(text("ChLoadingText"), "LOADING");
  std::set<int> kinds;
  for (size_t i = 0; i < 100; ++i) {
    auto* b = CharmMiniGameMgr::BlockObjList[i]->getComponent<BlockObjMgr>();
    EXPECT_EQ(b->id, static_cast<int>(i));
    EXPECT_EQ(b->_blockImg->spriteName(), CharmMiniGameMgr::kBlockSprites[b->blockNum]);
    kinds.insert(b->blockNum);
  }
  EXPECT_EQ(kinds.size(), 4u);
  // A block broken during loading is gone, but the count starts again when the cover goes.
  press(currentKind());
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 1);
  EXPECT_EQ(CharmMiniGameMgr::BlockObjList.size(), 99u);
  g.seconds(0.5);
  EXPECT_EQ(text("ChLoadingText"), "LOADING.");
  g.seconds(0.5);
  EXPECT_EQ(text("ChLoadingText"), "LOADING..");
  g.seconds(1.0);
  EXPECT_FALSE(g.shown("ChBlackPan"));
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 0);
  g.seconds(1.0);
  EXPECT_EQ(text("ChReadyText"), "READY");
  g.seconds(1.5);
  EXPECT_EQ(text("ChReadyText"), "START");
  g.seconds(1.0);
  EXPECT_EQ(GM::menuChk, 20);
  EXPECT_TRUE(game()->timerStartChk);
}

TEST_F(Charm, AWrongPressLocksForOneAndAHalfSecondsWithoutExtending) {
  choose(4);
  g.frames(1);  // the game takes the start request a frame later
  const int kind = currentKind();
  press((kind + 1) % 4);
  EXPECT_TRUE(game()->keyChk);
  EXPECT_EQ(text("ChVerdict"), "Nooooo");
  g.seconds(1.0);
  press((kind + 2) % 4);  // while locked: nothing, the lock is not extended
  press(kind);            // the right one does nothing either
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 0);
  g.seconds(0.5);
  EXPECT_FALSE(game()->keyChk);
  EXPECT_EQ(text("ChVerdict"), "");
  press(kind);
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 1);
}

TEST_F(Charm, BreakingTheTowerScoresAndEmptyPressesDoNothing) {
  choose(4);
  g.frames(1);  // the game takes the start request a frame later
  GM::data_Charm = 10;
  g.seconds(5.6);
  ASSERT_EQ(GM::menuChk, 20);
  for (int i = 0; i < 100; ++i) {
    const size_t before = CharmMiniGameMgr::BlockObjList.size();
    const int k = currentKind();
    game()->Btn1Press();  // by operation: four kinds, four operations
    if (CharmMiniGameMgr::BlockObjList.size() == before) {
      game()->keyChk = false;  // skip the lock's wait
      switch (k) {
        case 1: game()->Btn2Press(); break;
        case 2: game()->Btn3Press(); break;
        case 3: game()->Btn4Press(); break;
      }
    }
    game()->keyChk = false;
  }
  EXPECT_TRUE(CharmMiniGameMgr::BlockObjList.empty());
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 100);
  game()->Btn1Press();
  EXPECT_EQ(CharmMiniGameMgr::dapSu, 100);
  ASSERT_TRUE(g.until([&] { return g.shown("ChResultPop"); }, 60 * 40));
  EXPECT_EQ(text("ChTimerText"), "00 : 00");
  EXPECT_EQ(text("ChResultDapSu"), "+ 100");
  EXPECT_EQ(GM::data_Charm, 110);
  EXPECT_TRUE(GM::minigameChk);
  EXPECT_TRUE(game()->gameEndChk);
  ASSERT_TRUE(g.tap("ChResultBtn"));
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 90));
  EXPECT_EQ(GM::menuChk, 0);
}

}  // namespace
