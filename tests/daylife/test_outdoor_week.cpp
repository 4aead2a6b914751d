// Outdoor weeks: the activity cost, the miss at a need of 100, the day report and its stat
// order, the gains it shows, the week end and the two ways home.
#include <gtest/gtest.h>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/ChatInput.h"
#include "daylife/GamePlayMgr.h"
#include "events/EventMgr.h"
#include "platform/localization/localization.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

struct Outdoor : ::testing::Test {
  Game g;
  std::vector<std::string> log;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
    ASSERT_TRUE(g.call("ActionMgr.OuterBtnPress"));
    g.seconds(1.1);
    ASSERT_TRUE(g.shown("OutterBtnPan"));
  }
  const std::deque<std::string>& talk() { return g.find("TalkLog")->get<engine::TextListWidget>()->paragraphs(); }
  std::string sprite(const char* obj) { return g.find(obj)->get<engine::SpriteWidget>()->spriteName(); }
  size_t reports() {
    size_t n = 0;
    for (auto& l : talk()) n += !l.empty() && l[0] != '\n';
    return n;
  }
  // Runs until the next day report is in the talk log; returns it.
  std::string day() {
    const size_t before = reports();
    g.until([&] { return reports() > before; }, 60 * 6);
    return talk().back();
  }
  const std::string& tr(const char* key) { return engine::Localization::instance().text(key); }
};

TEST_F(Outdoor, AnActivityCostsSevenAndSixIsNotEnough) {
  GM::data_Life = 6;
  ASSERT_TRUE(g.tap("GymBtn"));
  g.frames(1);
  EXPECT_EQ(GM::data_Life, 6);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);
  EXPECT_TRUE(g.shown("OutterBtnPan"));
  EXPECT_TRUE(g.shown("LifeChargePop"));
  ASSERT_TRUE(g.call("GamePlayMgr.LifeChargePopClose"));
  GM::data_Life = 7;
  ASSERT_TRUE(g.tap("GymBtn"));
  g.frames(1);
  EXPECT_EQ(GM::data_Life, 0);
  EXPECT_EQ(GamePlayMgr::ActionStat, 11);
  EXPECT_TRUE(GM::lifeChargeChk);
  EXPECT_FALSE(g.shown("OutterBtnPan"));
}

TEST_F(Outdoor, ADayReportsWhatItAddedInTheActivitysStatOrder) {
  struct Case {
    const char* button;
    const char *firstKey, *secondKey;
    int* first;
    int* second;
  } cases[] = {{"GymBtn", "po1", "ch1", &GM::data_Power, &GM::data_Charm},
               {"StudyBtn", "int1", "ga1", &GM::data_Int, &GM::data_Gamsu},
               {"PlayBtn", "ga1", "po1", &GM::data_Gamsu, &GM::data_Power},
               {"CultureBtn", "ch1", "int1", &GM::data_Charm, &GM::data_Int}};
  for (auto& c : cases) {
    ASSERT_TRUE(g.shown("OutterBtnPan")) << c.button;
    const int a = *c.first, b = *c.second;
    ASSERT_TRUE(g.tap(c.button));
    const std::string report = day();
    const int da = *c.first - a, db = *c.second - b;
    EXPECT_GT(da, 0) << c.button;
    auto gain = [&](const char* key, int n) {
      std::string name = tr(key);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      return name + " " + std::to_string(n);
    };
    const std::string expectTail = gain(c.firstKey, da) + ", " + gain(c.secondKey, db) + " up!";
    EXPECT_NE(report.find("\n" + expectTail), std::string::npos) << c.button << ": " << report << " / " << expectTail;
    // Back to the outdoor view through the home button and out again.
    g.until([] { return ActionMgr::dayActEndChk || GamePlayMgr::outActionCount >= 7; }, 60 * 30);
    g.until([&] { return g.shown("DayEndBtn"); }, 60 * 3);
    ASSERT_TRUE(g.tap("DayEndBtn"));
    g.seconds(1.2);
    ASSERT_TRUE(g.call("ActionMgr.OuterBtnPress"));
    g.seconds(1.1);
  }
}

TEST_F(Outdoor, ANeedAt100MakesTheDayAMiss) {
  GamePlayMgr::day_Hungry = 200;
  g.engine().find<GamePlayMgr>()->StatChange();
  const int charm = GM::data_Charm, intel = GM::data_Int;
  ASSERT_TRUE(g.tap("CultureBtn"));
  g.seconds(0.2);
  EXPECT_EQ(ActionMgr::outActionRanNum, 5);
  EXPECT_EQ(sprite("Body1"), "cell8_1");
  EXPECT_EQ(sprite("Body2"), "cell8_2");
  EXPECT_EQ(sprite("CellPan"), "art_bg");
  const std::string report = day();
  EXPECT_EQ(report.rfind(tr("miss"), 0), 0u) << report;
  EXPECT_EQ(GM::data_Int, intel);  // a missed day raises nothing but the culture charm
  EXPECT_NE(report.find(tr("ch1") + std::to_string(GM::data_Charm - charm)), std::string::npos);
}

TEST_F(Outdoor, AWeekTakesSevenDaysNumbered1To7AndEndsWithTheRightButton) {
  GM::data_Day = 7;
  ASSERT_TRUE(g.tap("PlayBtn"));
  ASSERT_TRUE(g.until([&] { return g.shown("EndOutBtn") || g.shown("DayEndBtn"); }, 60 * 40));
  EXPECT_EQ(GM::data_Day, 0);
  EXPECT_TRUE(g.shown("EndOutBtn"));
  EXPECT_FALSE(g.shown("DayEndBtn"));
  std::vector<std::string> headers;
  for (auto& l : talk())
    if (!l.empty() && l[0] == '\n') headers.push_back(l);
  // Days 1 to 7; a phone event takes the place of the fourth.
  std::vector<int> days{1, 2, 3, 4, 5, 6, 7};
  if (headers.size() == 6) days.erase(days.begin() + 3);
  ASSERT_EQ(headers.size(), days.size());
  for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(headers[i], "\nDay " + std::to_string(days[i]));
}

TEST_F(Outdoor, TheTalkLogScrollsBackUnderTheWheel) {
  ASSERT_TRUE(g.tap("GymBtn"));
  ASSERT_TRUE(g.until([&] { return g.shown("DayEndBtn"); }, 60 * 40));
  auto* log = g.find("TalkLog")->get<engine::TextListWidget>();
  engine::SoftwareCanvas canvas;  // drawing measures how far the log can scroll
  canvas.draw(g.engine());
  ASSERT_GT(log->maxScroll, 0.0f);
  g.engine().queueScroll(360, 1280 - 230, 80);  // over the log
  g.frames(1);
  EXPECT_FLOAT_EQ(log->scroll, 80.0f);
  g.engine().queueScroll(360, 1280 - 230, 100000);
  g.frames(1);
  EXPECT_FLOAT_EQ(log->scroll, log->maxScroll);
  g.engine().queueScroll(360, 100, -50);  // elsewhere: nothing
  g.frames(1);
  EXPECT_FLOAT_EQ(log->scroll, log->maxScroll);
}

// The diary's lines scroll below the rule under its title only, and the week-over button keeps
// the bottom margin of the home view's bottom buttons.
TEST_F(Outdoor, TheDiaryKeepsItsLinesBelowItsTitleAndItsButtonOffTheEdge) {
  auto y = [&](const char* name) {  // canvas y of an object's centre (y grows down)
    float v = 640;
    for (engine::Object* o = g.find(name); o && o->parent(); o = o->parent()) v -= o->localPosition.y;
    return v;
  };
  const float title = y("TalkTitle") + g.find("TalkTitle")->get<engine::LabelWidget>()->fontSize * 0.68f;
  const float rule = y("TalkRule");
  const float listTop = y("TalkLog") - g.find("TalkLog")->get<engine::TextListWidget>()->height / 2;
  EXPECT_LT(title, rule);
  EXPECT_LE(rule, listTop);  // every line, at every scroll position, is clipped below the rule
  const float panelBottom = y("ResultPan") + g.find("ResultPan")->get<engine::RectWidget>()->height / 2;
  const float buttonTop = y("DayEndBtn") - g.find("DayEndBtn")->get<engine::RectWidget>()->height / 2;
  const float buttonBottom = y("DayEndBtn") + g.find("DayEndBtn")->get<engine::RectWidget>()->height / 2;
  const float homeBottom = y("OuterBtn") + g.find("OuterBtn")->get<engine::RectWidget>()->height / 2;
  EXPECT_LT(panelBottom, buttonTop);
  EXPECT_FLOAT_EQ(buttonBottom, homeBottom);
  EXPECT_LE(buttonBottom, 1280 - 20);
}

TEST_F(Outdoor, TheDayEndButtonFreesTheHomeActionsAndTheHomeButtonKeepsThem) {
  GamePlayMgr::foodActChk = GamePlayMgr::restActChk = true;
  ASSERT_TRUE(g.tap("EnterBtn"));  // home without an activity
  g.seconds(1.1);
  EXPECT_TRUE(ActionMgr::inhouseChk);
  EXPECT_TRUE(GamePlayMgr::foodActChk);
  EXPECT_TRUE(GamePlayMgr::restActChk);
  ASSERT_TRUE(g.call("ActionMgr.OuterBtnPress"));
  g.seconds(1.1);
  ASSERT_TRUE(g.tap("StudyBtn"));
  ASSERT_TRUE(g.until([&] { return g.shown("DayEndBtn"); }, 60 * 40));
  EXPECT_EQ(GM::data_Day, 42);
  ASSERT_TRUE(g.tap("DayEndBtn"));
  g.frames(1);
  EXPECT_FALSE(GamePlayMgr::foodActChk);
  EXPECT_FALSE(GamePlayMgr::restActChk);
  g.seconds(1.1);
  EXPECT_TRUE(ActionMgr::inhouseChk);
  EXPECT_TRUE(g.shown("EnterBtnPan"));
  EXPECT_FALSE(g.shown("ResultPan"));
  EXPECT_TRUE(talk().empty());  // the talk log is emptied for the next week
}

TEST_F(Outdoor, PressesAtOddMomentsDoNotBreakTheWeek) {
  ASSERT_TRUE(g.tap("GymBtn"));
  ASSERT_TRUE(g.tap("GymBtn"));  // twice in one frame: the panel is hidden after the first
  g.frames(1);
  const int life = GM::data_Life;
  // While the week runs, the buttons of the home view and the outdoor view are hidden.
  for (const char* b : {"FoodBtn", "OuterBtn", "StudyBtn", "EnterBtn", "DayEndBtn"}) {
    ASSERT_TRUE(g.tap(b));
    g.frames(1);
  }
  EXPECT_EQ(GM::data_Life, life);
  EXPECT_EQ(GamePlayMgr::ActionStat, 11);
  ASSERT_TRUE(g.until([&] { return g.shown("DayEndBtn"); }, 60 * 40));
  EXPECT_EQ(GM::data_Day, 42);
  EXPECT_EQ(GM::data_Life, 100 - 7);
}

// The boundary after the third day starts the fourth day once (one header, one outcome draw),
// whichever of ActionMgr and GamePlayMgr steps first: the two components are stepped by hand in
// both orders from what CellStopEnd leaves behind.
TEST_F(Outdoor, TheFourthDayStartsOnceInEitherStepOrder) {
  auto* am = g.engine().find<ActionMgr>();
  auto* gp = g.engine().find<GamePlayMgr>();
  ASSERT_TRUE(am && gp);
  struct Case {
    int draw, hungry;
    int starts;  // 0: the phone event takes the day
  } cases[] = {{40, 162, 1}, {40, 0, 1}, {50, 162, 1}, {51, 162, 1}, {99, 200, 1}, {51, 0, 0}, {99, 0, 0}};
  for (bool actionMgrFirst : {true, false}) {
    for (const Case& c : cases) {
      const std::string where = (actionMgrFirst ? "ActionMgr first, draw " : "GamePlayMgr first, draw ") +
                                std::to_string(c.draw) + ", hunger " + std::to_string(c.hungry / 2);
      GamePlayMgr::ActionStat = 11;
      GamePlayMgr::outActionCount = 3;
      GamePlayMgr::actionTimeChk = false;
      GamePlayMgr::day_Hungry = c.hungry;
      gp->StatChange();
      EventMgr::eventStartChk = false;
      // CellStopEnd: the draw, and with 50 or less the next day asked for at once.
      GamePlayMgr::ranNum = c.draw;
      ActionMgr::outterActionStartChk = c.draw <= 50;
      GamePlayMgr::ActionStartChk = true;
      int starts = 0;
      for (int frame = 0; frame < 4; ++frame) {
        ChatInput::textUpdate = false;
        if (actionMgrFirst) am->update();
        gp->update();
        if (!actionMgrFirst) am->update();
        starts += ChatInput::textUpdate;  // OutterActionStart posted a day header
      }
      EXPECT_EQ(starts, c.starts) << where;
      EXPECT_EQ(EventMgr::eventStartChk, c.starts == 0) << where;
      EXPECT_FALSE(ActionMgr::outterActionStartChk) << where;
    }
  }
}

}  // namespace
