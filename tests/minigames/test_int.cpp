// Quick math: the problems, the answers and the points.
#include <gtest/gtest.h>

#include "core/GM.h"
#include "minigame_fixture.h"
#include "minigames/IntMiniGameMgr.h"

using minigame_tests::MiniGame;

namespace {

struct Int : MiniGame {
  IntMiniGameMgr* game() { return g.engine().find<IntMiniGameMgr>(); }
  int shownOn(int button) { return std::stoi(text(("IntDap" + std::to_string(button) + "Label").c_str())); }
};

TEST_F(Int, TheResultIsComputedWithMultiplicationFirstAndSitsOnItsButton) {
  choose(2);
  struct Case {
    int su1, su2, su3, ra1, ra2, result;
  } cases[] = {{2, 3, 4, 0, 0, 9}, {2, 3, 4, 0, 1, 14}, {2, 3, 4, 1, 0, 10}, {2, 3, 4, 1, 1, 24}, {19, 19, 19, 1, 1, 6859}};
  auto* m = game();
  for (auto& c : cases) {
    m->su1 = c.su1, m->su2 = c.su2, m->su3 = c.su3, m->ra1 = c.ra1, m->ra2 = c.ra2;
    m->giho1 = c.ra1 ? "X" : "+";
    m->giho2 = c.ra2 ? "X" : "+";
    m->MunjeDapIng();
    EXPECT_EQ(m->realDap, c.result);
    EXPECT_EQ(shownOn(m->dapra + 1), c.result);
    EXPECT_EQ(text("IntGiho1"), c.ra1 ? "X" : "+");
  }
}

TEST_F(Int, ProblemsGrowAfterFourRightAnswers) {
  choose(2);
  auto* m = game();
  bool sawX = false, sawBig = false;
  for (int i = 0; i < 200; ++i) {
    m->dapSu = 3;
    m->MunjeStart();
    EXPECT_EQ(m->ra1 + m->ra2, 0);
    EXPECT_LT(std::max({m->su1, m->su2, m->su3}), 10);
    EXPECT_LE(m->realDap, 27);
    m->dapSu = 4;
    m->MunjeStart();
    sawX = sawX || m->ra1 == 1 || m->ra2 == 1;
    sawBig = sawBig || std::max({m->su1, m->su2, m->su3}) >= 10;
    EXPECT_LT(std::max({m->su1, m->su2, m->su3}), 20);
  }
  EXPECT_TRUE(sawX);
  EXPECT_TRUE(sawBig);
}

TEST_F(Int, EveryProblemShowsFourDifferentAnswersOneOfThemRight) {
  choose(2);
  auto* m = game();
  // Each placement of the right result keeps its spread of wrong ones, none twice.
  const int offsets[4][4] = {{0, 20, -20, 10}, {20, 0, 10, -10}, {10, 30, 0, -20}, {-10, -30, 10, 0}};
  bool placed[4] = {};
  for (int i = 0; i < 400; ++i) {
    m->MunjeStart();
    const int shown[4] = {m->dap1, m->dap2, m->dap3, m->dap4};
    placed[m->dapra] = true;
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(shown[b], m->realDap + offsets[m->dapra][b]);
      for (int c = b + 1; c < 4; ++c) EXPECT_NE(shown[b], shown[c]) << "dapra " << m->dapra;
    }
  }
  for (bool p : placed) EXPECT_TRUE(p);
}

TEST_F(Int, RightAndWrongAnswersAndTheirPoints) {
  choose(2);
  GM::data_Int = 50;
  auto* m = game();
  // Under READY the game shows its first state: the full clock, no points, the first problem
  // and its answers; none of them can be answered before play begins.
  g.seconds(2.0);
  EXPECT_EQ(text("IntTimerText"), "30 : 00");
  EXPECT_EQ(text("IntGoodText"), "0");
  EXPECT_NE(text("IntDap1Label"), "");
  const int firstAnswer = shownOn(m->dapra + 1);
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(m->dapSu, 0);
  EXPECT_EQ(text("IntVerdict"), "");
  g.seconds(1.6);
  ASSERT_EQ(GM::menuChk, 20);
  EXPECT_EQ(shownOn(m->dapra + 1), firstAnswer) << "the problem shown under READY is the first one played";
  // The right button: the verdict and the score change together.
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(text("IntVerdict"), "Good!!");
  EXPECT_EQ(text("IntGoodText"), "1");
  EXPECT_EQ(m->dapSu, 1);
  // A second press on the answered problem counts nothing.
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(m->dapSu, 1);
  g.seconds(1.5);
  EXPECT_EQ(text("IntVerdict"), "");
  EXPECT_EQ(text("IntGoodText"), "1");
  // A wrong one locks the buttons for the verdict: the right one pressed then does not count.
  const int wrong = m->dapra == 0 ? 2 : 1;
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(wrong)).c_str()));
  g.frames(1);
  EXPECT_EQ(text("IntVerdict"), "Nooooo");
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(text("IntVerdict"), "Nooooo");
  EXPECT_EQ(m->dapSu, 1);
  // The next problem opens the buttons again.
  g.seconds(1.5);
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(m->dapSu, 2);
  ASSERT_TRUE(g.until([&] { return g.shown("IntResultPop"); }, 60 * 40));
  EXPECT_FALSE(m->timerStartChk);
  EXPECT_EQ(text("IntTimerText"), "00 : 00");
  EXPECT_EQ(text("IntResultDapSu"), "+ 20");  // 10 a right answer
  EXPECT_EQ(GM::data_Int, 70);
  EXPECT_TRUE(GM::minigameChk);
  ASSERT_TRUE(g.tap("IntResultBtn"));
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 90));
  EXPECT_EQ(GM::menuChk, 0);
}

}  // namespace
