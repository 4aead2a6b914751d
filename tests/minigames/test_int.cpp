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

TEST_F(Int, RightAndWrongAnswersAndTheirPoints) {
  choose(2);
  GM::data_Int = 50;
  g.seconds(3.6);
  ASSERT_EQ(GM::menuChk, 20);
  auto* m = game();
  // The right button.
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(m->dapra + 1)).c_str()));
  g.frames(1);
  EXPECT_EQ(text("IntVerdict"), "Good!!");
  EXPECT_EQ(m->dapSu, 1);
  g.seconds(1.5);
  EXPECT_EQ(text("IntVerdict"), "");
  EXPECT_EQ(text("IntGoodText"), "1");
  // A wrong one (with dapra 1 the first and fourth buttons show the same wrong value).
  const int wrong = m->dapra == 0 ? 2 : 1;
  ASSERT_TRUE(g.tap(("IntDap" + std::to_string(wrong)).c_str()));
  g.frames(1);
  EXPECT_EQ(text("IntVerdict"), "Nooooo");
  EXPECT_EQ(m->dapSu, 1);
  // Two quick right presses during one verdict count twice.
  g.seconds(1.5);
  const int right = m->dapra + 1;
  g.tap(("IntDap" + std::to_string(right)).c_str());
  g.frames(1);
  g.tap(("IntDap" + std::to_string(right)).c_str());
  g.frames(1);
  EXPECT_EQ(m->dapSu, 3);
  ASSERT_TRUE(g.until([&] { return g.shown("IntResultPop"); }, 60 * 40));
  EXPECT_FALSE(m->timerStartChk);
  EXPECT_EQ(text("IntTimerText"), "00 : 00");
  EXPECT_EQ(text("IntResultDapSu"), "+ 30");
  EXPECT_EQ(GM::data_Int, 80);
  EXPECT_TRUE(GM::minigameChk);
  ASSERT_TRUE(g.tap("IntResultBtn"));
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 90));
  EXPECT_EQ(GM::menuChk, 0);
}

}  // namespace
