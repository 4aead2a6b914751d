// The play screen's stat model: new game, recompute and display with its clamps, the tick of
// every action at both rates, the event boundary after the third outdoor day, the day-21 offer
// and the way to the ending.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/ChatInput.h"
#include "daylife/GamePlayMgr.h"
#include "events/EventMgr.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

// Fixture for the stat tests: it boots the game and runs one frame, because the play screen's
// components start on that frame and gp is looked up only after it. The tests then write the
// static stats and flags directly and either call gp's steps by hand or let frames run them, so
// each test has to set every static its outcome depends on.
struct StatModel : ::testing::Test {
  Game g;
  GamePlayMgr* gp = nullptr;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(1);  // the play screen starts
    gp = g.engine().find<GamePlayMgr>();
    ASSERT_NE(gp, nullptr);
  }
  std::string text(const char* obj) { return g.find(obj)->get<engine::LabelWidget>()->text(); }
  float slider(const char* obj) { return g.find(obj)->get<engine::SliderWidget>()->value; }
};

TEST_F(StatModel, ANewGameShowsDay49LifeAndEmptyStats) {
  EXPECT_EQ(GM::data_Day, 49);
  EXPECT_EQ(GM::data_Life, 100);
  EXPECT_TRUE(GM::firstChk);
  EXPECT_EQ(text("DayText"), "49");
  EXPECT_EQ(text("LifeText"), "100 / 20");
  EXPECT_EQ(text("GenText"), "1");
  for (const char* l : {"HungryText", "StressText", "DirtyText", "PowerText", "IntText", "GamsuText", "CharmText"})
    EXPECT_EQ(text(l), "0") << l;
  for (const char* s : {"HungrySlider", "StressSlider", "DirtySlider", "PowerSlider", "IntSlider", "GamsuSlider",
                        "CharmSlider"})
    EXPECT_EQ(slider(s), 0.0f) << s;
}

// A need is kept as an accumulator from 0 to 200 and shown as half of it, rounded down: 201 is
// held at 200 and shows 100, 131 shows 65, and -3 is held at 0. The growth stats have no such
// halving and are held between 0 and 1000, so 1001 becomes 1000 and -5 becomes 0.
TEST_F(StatModel, RecomputeClampsAccumulatorsShownNeedsAndGrowth) {
  GamePlayMgr::day_Hungry = 199 + 2;
  GamePlayMgr::day_Stress = -3;
  GamePlayMgr::day_Dirty = 131;
  GM::data_Power = 999 + 2;
  GM::data_Charm = -5;
  GM::data_Int = 500;
  gp->StatChange();
  EXPECT_EQ(GamePlayMgr::day_Hungry, 200);
  EXPECT_EQ(GM::data_Hungry, 100);
  EXPECT_EQ(GamePlayMgr::day_Stress, 0);
  EXPECT_EQ(GM::data_Dirty, 65);
  EXPECT_EQ(GM::data_Power, 1000);
  EXPECT_EQ(GM::data_Charm, 0);
  EXPECT_EQ(text("PowerText"), "1000");
  // Sliders hold a fraction of the full range: 500 of 1000 for a growth stat, 65 of 100 for a
  // shown need.
  EXPECT_FLOAT_EQ(slider("IntSlider"), 0.5f);
  EXPECT_FLOAT_EQ(slider("DirtySlider"), 0.65f);
}

// Calls one tick by hand for each activity and outcome, with no frames and so no timing involved.
// For example, row 11/4 takes power from 100 to 102, charm to 102, the hunger accumulator to 103
// and stress to 98.
TEST_F(StatModel, EveryOutdoorTickRowAddsItsAmounts) {
  // activity, outcome: power, int, sensitivity, charm; hunger, stress, dirt accumulators.
  struct Row {
    int act, r, pw, in, ga, ch, hu, st, di;
  } rows[] = {
      {11, 0, 2, 0, 0, 1, 2, -1, 0}, {11, 1, 3, 0, 0, 1, 3, -1, 0}, {11, 2, 1, 0, 0, 1, 2, -2, 0},
      {11, 3, 1, 0, 0, 1, 2, -1, 0}, {11, 4, 2, 0, 0, 2, 3, -2, 0}, {11, 5, 0, 0, 0, 0, 2, -2, 0},
      {12, 0, 0, 2, 1, 0, 0, 2, -1}, {12, 1, 0, 3, 1, 0, 0, 3, -1}, {12, 2, 0, 1, 1, 0, 0, 2, -2},
      {12, 3, 0, 1, 1, 0, 0, 2, -1}, {12, 4, 0, 2, 2, 0, 0, 2, -1}, {12, 5, 0, 0, 0, 0, 0, 2, -2},
      {13, 0, 1, 0, 2, 0, -1, 0, 2}, {13, 1, 1, 0, 3, 0, -1, 0, 3}, {13, 2, 1, 0, 1, 0, -2, 0, 2},
      {13, 3, 1, 0, 1, 0, -1, 0, 2}, {13, 4, 2, 0, 2, 0, -2, 0, 3}, {13, 5, 0, 0, 0, 0, -2, 0, 2},
      {14, 0, 0, 1, 0, 2, 1, 1, 1},  {14, 1, 0, 1, 0, 3, 1, 1, 2},  {14, 2, 0, 2, 0, 2, 2, 1, 2},
      {14, 3, 0, 1, 0, 1, 1, 1, 1},  {14, 4, 0, 2, 0, 3, 2, 2, 3},  {14, 5, 0, 0, 0, 1, 2, 2, 2},
      {14, 6, 0, 0, 0, 0, 0, 0, 0},  {11, -1, 0, 0, 0, 0, 0, 0, 0},  // outcomes outside 0..5 change nothing
  };
  for (auto& w : rows) {
    // Starting at 100 keeps every value well away from its limits, so a clamp can't hide a change
    // in either direction.
    GM::data_Power = GM::data_Int = GM::data_Gamsu = GM::data_Charm = 100;
    GamePlayMgr::day_Hungry = GamePlayMgr::day_Stress = GamePlayMgr::day_Dirty = 100;
    // The day's own gains start at 0, since each tick must add the same amounts to them as to the
    // lasting stats.
    GamePlayMgr::day_Power = GamePlayMgr::day_Int = GamePlayMgr::day_Gamsu = GamePlayMgr::day_Charm = 0;
    GamePlayMgr::ActionStat = w.act;
    ActionMgr::outActionRanNum = w.r;
    gp->ActionTick();
    const std::string at = std::to_string(w.act) + "/" + std::to_string(w.r);
    EXPECT_EQ(GM::data_Power - 100, w.pw) << at;
    EXPECT_EQ(GM::data_Int - 100, w.in) << at;
    EXPECT_EQ(GM::data_Gamsu - 100, w.ga) << at;
    EXPECT_EQ(GM::data_Charm - 100, w.ch) << at;
    EXPECT_EQ(GamePlayMgr::day_Power, w.pw) << at;
    EXPECT_EQ(GamePlayMgr::day_Int, w.in) << at;
    EXPECT_EQ(GamePlayMgr::day_Gamsu, w.ga) << at;
    EXPECT_EQ(GamePlayMgr::day_Charm, w.ch) << at;
    EXPECT_EQ(GamePlayMgr::day_Hungry - 100, w.hu) << at;
    EXPECT_EQ(GamePlayMgr::day_Stress - 100, w.st) << at;
    EXPECT_EQ(GamePlayMgr::day_Dirty - 100, w.di) << at;
  }
}

// A home action's popup counts what the player saw fall: a need already at 0 shows "- 0" (it
// showed what the ticks would have taken, "- 40" after a meal on an empty stomach).
TEST_F(StatModel, HomeTicksLowerNeedsAndThePopupShowsTheFallThatHappened) {
  // The accumulator is twice the shown need, so 80 stands for 40. A meal tick takes 2 from it: two
  // ticks leave 76, shown as 38, a fall of 2. A rest tick takes 1: three ticks leave 77, which
  // also shows as 38 and so reads "- 2".
  struct Case {
    const char* what;
    int action, accumulator, ticks;
    const char* shown;
  } cases[] = {
      {"a meal with the need at 0", 1, 0, 20, "- 0"},
      {"a meal with the need at 0 and a half", 1, 1, 3, "- 0"},
      {"a meal that empties a need of 1", 1, 2, 5, "- 1"},
      {"a meal from 40", 1, 80, 2, "- 2"},
      {"sleep from 40", 2, 80, 2, "- 2"},
      {"a wash from 40", 3, 80, 2, "- 2"},
      {"rest from 40, three ticks of half a point", 4, 80, 3, "- 2"},
      {"rest with every need at 0", 4, 0, 10, "- 0"},
  };
  // Indexed by the action number, which starts at 1, so entry 0 is only a filler. Meal, sleep and
  // wash share one label.
  const char* result[] = {"", "ResultText1", "ResultText1", "ResultText1", "ResultText2"};
  for (const Case& c : cases) {
    GamePlayMgr::day_Hungry = GamePlayMgr::day_Stress = GamePlayMgr::day_Dirty = c.accumulator;
    GamePlayMgr::reduce_Hyungry = GamePlayMgr::reduce_Stress = GamePlayMgr::reduce_Dirty = 0;
    GamePlayMgr::ActionStat = c.action;
    for (int t = 0; t < c.ticks; ++t) {
      gp->ActionTick();
      // The recompute follows each tick, as it is what brings an accumulator that fell below 0
      // back to 0 before the next tick.
      gp->StatChange();
    }
    EXPECT_EQ(text(result[c.action]), c.shown) << c.what;
    EXPECT_GE(GamePlayMgr::day_Hungry, 0) << c.what;  // held at 0, never below
    // Rest lowers all three needs, so it has two more labels to fill.
    if (c.action == 4) {
      EXPECT_EQ(text("ResultText3"), c.shown) << c.what;
      EXPECT_EQ(text("ResultText4"), c.shown) << c.what;
    }
  }
}

TEST_F(StatModel, HomeActionsTickTenTimesASecondAndOutdoorDaysAboutThree) {
  // A full need leaves room for the whole second: ten ticks of 2 bring 200 down to 180, so the
  // count is never cut short at 0.
  GamePlayMgr::day_Hungry = 200;
  GamePlayMgr::ActionStat = 1;
  GamePlayMgr::ActionStartChk = true;
  g.frames(60);
  EXPECT_EQ(GamePlayMgr::reduce_Hyungry, 10.0f);  // every 6th frame at 60 fps
  // Stops the home action's ticking before the state for the outdoor day is set up.
  GamePlayMgr::actionTimeChk = false;

  GamePlayMgr::ActionStat = 11;
  // A count of 0 keeps clear of the boundaries at 3 and 7, where a start may not lead to a ticking
  // day.
  GamePlayMgr::outActionCount = 0;
  ActionMgr::outActionRanNum = 0;
  const int before = GM::data_Power;
  GamePlayMgr::ActionStartChk = true;
  g.frames(63);  // 3 ticks: the sum must pass 1.0, so every 21st frame
  EXPECT_EQ(GM::data_Power - before, 3 * 2);
  GamePlayMgr::actionTimeChk = false;

}

// After three days the phone event takes the fourth day only when the draw is above 50 and the
// shown hunger is not above 80.
TEST_F(StatModel, TheBoundaryAfterTheThirdDayDecidesThePhoneEvent) {
  GamePlayMgr::ActionStat = 12;
  // Sets up the moment of the boundary and runs the one frame that decides it. The draw and the
  // hunger are left to the caller, and the cleared flags show what that frame alone raised.
  auto begin = [&] {
    GamePlayMgr::outActionCount = 3;
    GamePlayMgr::actionTimeChk = false;
    EventMgr::eventStartChk = false;
    ActionMgr::outterActionStartChk = false;
    GamePlayMgr::ActionStartChk = true;
    g.frames(1);
  };
  // Hunger of 81 blocks the event even with a draw of 99. The accumulator is set to match, 162 / 2
  // = 81, so a recompute would not change the shown value.
  GM::data_Hungry = 81;
  GamePlayMgr::day_Hungry = 162;
  GamePlayMgr::ranNum = 99;
  begin();
  EXPECT_FALSE(EventMgr::eventStartChk);
  EXPECT_TRUE(GamePlayMgr::actionTimeChk);
  // A draw above 50 has not yet asked for the next day, so the boundary must ask for it when the
  // event is blocked.
  EXPECT_TRUE(ActionMgr::outterActionStartChk);
  EXPECT_TRUE(engine::DevLog::instance().contains("빠진다.."));

  GamePlayMgr::day_Hungry = 160;  // shown 80: not above 80
  gp->StatChange();
  GamePlayMgr::ranNum = 50;
  begin();
  EXPECT_FALSE(EventMgr::eventStartChk);
  EXPECT_TRUE(GamePlayMgr::actionTimeChk);
  // With a draw of 50 or less the next day is asked for before the boundary, which therefore
  // leaves the flag as it finds it.
  EXPECT_FALSE(ActionMgr::outterActionStartChk);

  // Hunger still shows 80 here, so moving the draw from 50 to 51 is all that brings the event.
  GamePlayMgr::ranNum = 51;
  begin();
  EXPECT_TRUE(EventMgr::eventStartChk);
  EXPECT_FALSE(GamePlayMgr::actionTimeChk);
  // The event uses up the fourth day: the count moves on although no ticking starts.
  EXPECT_EQ(GamePlayMgr::outActionCount, 4);

  // With seven days counted, a start request ends the week and no ticking begins.
  GamePlayMgr::outActionCount = 7;
  GamePlayMgr::ActionStartChk = true;
  g.frames(1);
  EXPECT_FALSE(GamePlayMgr::actionTimeChk);
  EXPECT_TRUE(engine::DevLog::instance().contains("야외활동끝"));
}

TEST_F(StatModel, TheMiniGameIsOfferedOnDay21AtHomeOnce) {
  ActionMgr::inhouseChk = true;
  for (int day : {20, 22}) {
    GM::data_Day = day;
    g.frames(2);
    EXPECT_EQ(GM::menuChk, 0) << day;
    EXPECT_FALSE(g.shown("MiniGamePop"));
  }
  GM::data_Day = 21;
  // The right day is not enough: the offer also waits until the pet is at home.
  ActionMgr::inhouseChk = false;
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 0);
  ActionMgr::inhouseChk = true;
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 90);
  EXPECT_TRUE(g.shown("MiniGamePop"));
  // Choosing a game fades out and loads the mini-game screen 1.5 s later.
  ASSERT_TRUE(g.tap("MiniGameChoice2"));
  g.frames(1);
  EXPECT_EQ(GM::minigameNumChk, 2);
  g.seconds(1.5);
  EXPECT_EQ(g.engine().currentScreen(), 6);
  // Back on the play screen, the offer is not made again.
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 60));  // the game is played through
  // The day was set to 21 and the offer could come up again, so these frames check that
  // minigameChk holds it back.
  g.frames(2);
  EXPECT_TRUE(GM::minigameChk);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("MiniGamePop"));
}

// The stats and flags are static and outlive the screen, so the start itself has to clear the
// week's action flags and day count while leaving the day, life, growth and needs alone.
TEST_F(StatModel, StartingTheScreenAgainKeepsTheGameButFreesTheWeek) {
  GM::data_Day = 30;
  GM::data_Life = 12;
  GM::data_Power = 77;
  GamePlayMgr::day_Dirty = 90;
  GamePlayMgr::foodActChk = GamePlayMgr::washActChk = true;
  GamePlayMgr::outActionCount = 5;
  g.engine().LoadScreen(4);
  g.frames(2);
  EXPECT_EQ(GM::data_Day, 30);
  EXPECT_EQ(GM::data_Life, 12);
  EXPECT_EQ(GM::data_Power, 77);
  EXPECT_EQ(GamePlayMgr::day_Dirty, 90);
  EXPECT_FALSE(GamePlayMgr::foodActChk);
  EXPECT_FALSE(GamePlayMgr::washActChk);
  EXPECT_EQ(GamePlayMgr::outActionCount, 0);
  // The start asked for the room to be drawn, and the room did: its layers show the items in use.
  EXPECT_FALSE(GamePlayMgr::bgChange);
  int drawn = 0;
  for (int i = 1; i <= 8; ++i)
    drawn += !engine::SpriteWidget::isNoPicture(
        g.find("RoomBg" + std::to_string(i))->get<engine::SpriteWidget>()->spriteName());
  EXPECT_GT(drawn, 0);
}

TEST_F(StatModel, TheEndingButtonResetsNeedsSavesAndLeaves) {
  GamePlayMgr::day_Hungry = GamePlayMgr::day_Stress = GamePlayMgr::day_Dirty = 50;
  // No frame runs after this call, so the text reset, the save and the screen load are checked as
  // requests still waiting to be carried out.
  gp->EndingSceneTrance();
  EXPECT_EQ(GamePlayMgr::day_Hungry + GamePlayMgr::day_Stress + GamePlayMgr::day_Dirty, 0);
  EXPECT_TRUE(ChatInput::textResetChk);
  EXPECT_TRUE(DataManager::saveData);
  EXPECT_TRUE(g.engine().screenLoadPending());
}

}  // namespace
