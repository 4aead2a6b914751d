// A whole generation played headless as a player would: home actions between seven outdoor
// weeks, every cost and gain checked as it happens, down to day 0 and the ending button.
#include <gtest/gtest.h>

#include <regex>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/localization/localization.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

struct Generation : ::testing::Test {
  Game g;
  int spent = 0;  // life the player paid
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  const std::deque<std::string>& talk() { return g.find("TalkLog")->get<engine::TextListWidget>()->paragraphs(); }
  const std::string& tr(const char* k) { return engine::Localization::instance().text(k); }
  int stat(int which) {
    switch (which) {
      case 0: return GM::data_Power;
      case 1: return GM::data_Int;
      case 2: return GM::data_Gamsu;
      default: return GM::data_Charm;
    }
  }
  // The gain a report shows for a stat name key, or 0 when it does not name it.
  int reported(const std::string& report, const char* key) {
    const std::string name = tr(key);
    const auto at = report.find("\n" + name);
    const auto at2 = report.find(" " + name);
    const auto pos = at != std::string::npos ? at + 1 : at2 != std::string::npos ? at2 + 1 : std::string::npos;
    if (pos == std::string::npos) return 0;
    return std::stoi(report.substr(pos + name.size()));
  }
  void homeAction(const char* button) {
    const int life = GM::data_Life;
    ASSERT_TRUE(g.tap(button));
    g.frames(1);
    ASSERT_EQ(GM::data_Life, life - 5) << button;
    spent += 5;
    ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 0; }, 60 * 6)) << button;
  }
};

TEST_F(Generation, SevenWeeksFromANewGameToTheEnding) {
  const char* weeks[7] = {"GymBtn", "StudyBtn", "PlayBtn", "CultureBtn", "GymBtn", "StudyBtn", "CultureBtn"};
  const char* keys[4] = {"po1", "int1", "ga1", "ch1"};
  int events = 0;
  for (int w = 0; w < 7; ++w) {
    SCOPED_TRACE("week " + std::to_string(w + 1));
    // Day 21 at home: the mini-game offer.
    if (GM::data_Day == 21) {
      g.frames(2);
      ASSERT_TRUE(g.shown("MiniGamePop"));
      ASSERT_TRUE(g.tap("OuterBtn"));  // under the popup: the dim layer takes the tap
      g.frames(1);
      ASSERT_TRUE(ActionMgr::inhouseChk);
      ASSERT_TRUE(g.tap("MiniGameChoice1"));
      ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 6; }, 60 * 3));
      ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 60));  // jump rope, then its result
      g.frames(2);
      ASSERT_FALSE(g.shown("MiniGamePop"));
    }
    // At home: look after the highest need, as far as life allows (7 for every week still to go).
    struct Need {
      int shown;
      const char* button;
    } needs[3] = {{GM::data_Hungry, "FoodBtn"}, {GM::data_Stress, "SleepBtn"}, {GM::data_Dirty, "WashBtn"}};
    std::sort(std::begin(needs), std::end(needs), [](auto& a, auto& b) { return a.shown > b.shown; });
    for (auto& n : needs)
      if (n.shown >= 30 && GM::data_Life - 5 >= 7 * (7 - w)) {
        homeAction(n.button);
      }

    ASSERT_TRUE(g.tap("OuterBtn"));
    g.seconds(1.1);
    ASSERT_TRUE(g.shown("OutterBtnPan"));
    const int life = GM::data_Life, day = GM::data_Day;
    ASSERT_TRUE(g.tap(weeks[w]));
    g.frames(1);
    ASSERT_EQ(GM::data_Life, life - 7);
    spent += 7;
    // Every day's report shows what that day added.
    int before[4], reports = 0;
    for (int s = 0; s < 4; ++s) before[s] = stat(s);
    size_t seen = 0;
    ASSERT_TRUE(g.until([&] {
      if (g.shown("EvtResultPop"))  // a phone event's reward is not a day's gain
        for (int s = 0; s < 4; ++s) before[s] = stat(s);
      for (; seen < talk().size(); ++seen) {
        const std::string& l = talk()[seen];
        if (l.empty() || l[0] == '\n') continue;
        for (int s = 0; s < 4; ++s) {
          const int shownGain = reported(l, keys[s]);
          if (shownGain) {
            EXPECT_EQ(shownGain, stat(s) - before[s]) << l;
          }
          before[s] = stat(s);
        }
        ++reports;
      }
      return g.shown("DayEndBtn") || g.shown("EndOutBtn");
    }, 60 * 90));
    // Seven days, or six and a phone event in place of the fourth.
    EXPECT_EQ(GM::data_Day, day - 7);
    std::vector<std::string> headers;
    for (auto& l : talk())
      if (!l.empty() && l[0] == '\n') headers.push_back(l.substr(l.rfind(' ') + 1));  // "\nDay 3"
    if (reports == 6) {
      ++events;
      EXPECT_EQ(headers, (std::vector<std::string>{"1", "2", "3", "5", "6", "7"}));
    } else {
      EXPECT_EQ(reports, 7);
      EXPECT_EQ(headers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    }
    if (w < 6) {
      ASSERT_TRUE(g.tap("DayEndBtn"));
      g.seconds(1.1);
      ASSERT_TRUE(ActionMgr::inhouseChk);
    }
  }
  EXPECT_EQ(GM::data_Day, 0);
  EXPECT_TRUE(g.shown("EndOutBtn"));
  EXPECT_FALSE(g.shown("DayEndBtn"));
  EXPECT_LE(GM::data_Life, 100 - spent + 3);  // what was paid (a few may have come back with time)
  EXPECT_GE(GM::data_Life, 100 - spent);
  // A planned generation grows its chosen stats well.
  EXPECT_GT(GM::data_Power, 100);
  EXPECT_GT(GM::data_Int, 150);
  EXPECT_GT(GM::data_Charm, 150);
  EXPECT_LE(std::max({GM::data_Hungry, GM::data_Stress, GM::data_Dirty}), 100);
  RecordProperty("phone_events", events);
}

}  // namespace
