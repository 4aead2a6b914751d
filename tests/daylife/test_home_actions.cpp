// Actions at home: costs and refusals, the busy lock, week flags, the result popups and the
// creature's look.
#include <gtest/gtest.h>

#include <vector>

#include "ads/GoogleAds.h"
#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

struct Home : ::testing::Test {
  Game g;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  std::string sprite(const char* obj) { return g.find(obj)->get<engine::SpriteWidget>()->spriteName(); }
  std::string text(const char* obj) { return g.find(obj)->get<engine::LabelWidget>()->text(); }
  bool actionDone() {
    return g.until([] { return GamePlayMgr::ActionStat == 0 && !ActionMgr::actionChk; }, 60 * 10);
  }
};

TEST_F(Home, CostLabelsShowTheStartUpCosts) {
  for (const char* l : {"UseLife1", "UseLife2", "UseLife3"}) EXPECT_EQ(text(l), "- 5");
  for (const char* l : {"UseLife11", "UseLife22", "UseLife33", "UseLife44"}) EXPECT_EQ(text(l), "- 7");
}

TEST_F(Home, FeedingCostsFiveAndShortLifeOnlyAsksForThePopup) {
  struct Case {
    int life, after;
    bool starts, recharge;
  } cases[] = {{5, 0, true, true}, {20, 15, true, true}, {26, 21, true, false}, {4, 4, false, false}};
  for (auto& c : cases) {
    GM::data_Life = c.life;
    GM::lifeChargeChk = false;
    GamePlayMgr::foodActChk = false;
    GamePlayMgr::lifeChargeChk = false;
    EftSoundMgr::clickSound = false;
    ASSERT_TRUE(g.call("ActionMgr.FoodBtnPress"));
    EXPECT_EQ(GM::data_Life, c.after) << c.life;
    EXPECT_EQ(GamePlayMgr::ActionStat == 1, c.starts) << c.life;
    EXPECT_EQ(GM::lifeChargeChk, c.recharge) << c.life;
    EXPECT_EQ(GamePlayMgr::lifeChargeChk, !c.starts) << c.life;
    EXPECT_TRUE(EftSoundMgr::clickSound);
    if (c.starts) {
      ASSERT_TRUE(actionDone());
    }
  }
  g.frames(1);
  EXPECT_TRUE(g.shown("LifeChargePop"));  // the last refusal showed the life popup
}

TEST_F(Home, TheBusyLockAndTheWeekFlagsRefuseWhatIsNotAllowed) {
  ASSERT_TRUE(g.tap("FoodBtn"));
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 1);
  EXPECT_TRUE(g.shown("FoodDone"));
  const int life = GM::data_Life;
  ASSERT_TRUE(g.tap("SleepBtn"));  // while feeding: only the click
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 1);
  EXPECT_EQ(GM::data_Life, life);
  ASSERT_TRUE(actionDone());
  EXPECT_TRUE(g.shown("RePop1"));  // the result is up: sleeping may start now
  ASSERT_TRUE(g.tap("SleepBtn"));
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 2);
  ASSERT_TRUE(actionDone());
  ASSERT_TRUE(g.tap("FoodBtn"));  // feeding twice in a week is refused even after it ended
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);
  EXPECT_EQ(GM::data_Life, life - 5);
}

// Help, the album and the room opened and closed while a home action runs leave its busy lock
// alone: a second paid action cannot cut into the first.
TEST_F(Home, ClosingAPanelDuringAnActionKeepsTheActionsLock) {
  struct Case {
    const char* panel;
    std::vector<const char*> open, close;
  } cases[] = {
      {"help", {"GamePlayMgr.OptionPopOpen", "GamePlayMgr.HelpPopOpen"},
       {"GamePlayMgr.HelpPopClose", "GamePlayMgr.OptionPopClose"}},
      {"album", {"GamePlayMgr.AlbumBtn"}, {"AlbumMgr.CloseBtnPress"}},
      {"room", {"BgMgr.HouseBtnPrees"}, {"BgMgr.CloseBtnPress"}},
  };
  for (const Case& c : cases) {
    GamePlayMgr::foodActChk = GamePlayMgr::sleepActChk = false;
    ASSERT_TRUE(g.call("ActionMgr.FoodBtnPress"));
    g.frames(1);
    ASSERT_EQ(GamePlayMgr::ActionStat, 1);
    for (const char* op : c.open) {
      ASSERT_TRUE(g.call(op)) << op;
      g.frames(1);
    }
    for (const char* op : c.close) {
      ASSERT_TRUE(g.call(op)) << op;
      g.frames(1);
    }
    EXPECT_EQ(GM::menuChk, 0) << c.panel;
    EXPECT_TRUE(ActionMgr::actionChk) << c.panel;
    const int life = GM::data_Life;
    ASSERT_TRUE(g.call("ActionMgr.SleepBtnPress"));
    g.frames(1);
    EXPECT_EQ(GM::data_Life, life) << c.panel;
    EXPECT_EQ(GamePlayMgr::ActionStat, 1) << c.panel;
    EXPECT_FALSE(GamePlayMgr::sleepActChk) << c.panel;
    ASSERT_TRUE(actionDone()) << c.panel;
  }
  // A panel opened with nothing running holds the lock until it closes, and then frees it.
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  EXPECT_TRUE(ActionMgr::actionChk);
  ASSERT_TRUE(g.call("BgMgr.CloseBtnPress"));
  EXPECT_FALSE(ActionMgr::actionChk);
}

// The home hint says what to do; on the last day (no days left) it says the ending waits. It
// stays: it sits in a band of its own, not over the room.
TEST_F(Home, TheHintOnTheLastDayPointsToTheEndingAndStays) {
  auto hint = [&] { return g.find("ExpText")->get<engine::LabelWidget>()->key(); };
  auto alpha = [&] { return g.find("ExpPan")->alpha; };
  g.frames(1);
  EXPECT_EQ(hint(), "exp_home");
  g.seconds(20);
  EXPECT_TRUE(g.shown("ExpPan"));
  EXPECT_FLOAT_EQ(alpha(), 1);
  GM::data_Day = 0;
  g.frames(1);
  EXPECT_EQ(hint(), "exp_last_day");
  EXPECT_FLOAT_EQ(alpha(), 1);
}

// The hint's box, at home and outdoors, covers nothing of the stage (the room, its photo frame
// and the photo hung in it, the meadow) and no control: not the actions, their costs nor the
// buttons below.
TEST_F(Home, TheHintCoversNeitherTheStageNorAnyControl) {
  struct Box {
    float x0, y0, x1, y1;
  };
  // A drawing's box on the canvas: its rect (with the border), else its button's area.
  auto box = [&](engine::Object* o) {
    float cx = 0, cy = 0, x = 0, y = 0, sx = 1, sy = 1;
    g.engine().canvasCentreOf(o, cx, cy);
    engine::worldOf(o, x, y, sx, sy);
    float w = 0, h = 0;
    if (auto* r = o->get<engine::RectWidget>()) w = r->width * sx + 2 * r->borderWidth, h = r->height * sy + 2 * r->borderWidth;
    else if (auto* b = o->get<engine::ButtonWidget>()) w = b->hitWidth() * sx, h = b->hitHeight() * sy;
    return Box{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
  };
  auto apart = [](const Box& a, const Box& b) { return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0; };
  const char* home[] = {"StageFrame", "RoomPhotoHolder", "FoodBtn", "SleepBtn", "WashBtn", "RestBtn", "UseLife1",
                        "UseLife2", "UseLife3", "OuterBtn", "AlbumBtn", "RoomBtn"};
  const char* outdoors[] = {"StageFrame", "GymBtn", "StudyBtn", "PlayBtn", "CultureBtn", "UseLife11", "UseLife22",
                            "UseLife33", "UseLife44", "EnterBtn"};
  for (bool out : {false, true}) {
    SCOPED_TRACE(out ? "outdoors" : "at home");
    if (out) {
      ASSERT_TRUE(g.tap("OuterBtn"));
      g.seconds(1.8);
    }
    ASSERT_TRUE(g.shown("ExpPan"));
    const Box hint = box(g.find("ExpPan"));
    EXPECT_GT(hint.x1 - hint.x0, 600);
    for (const char* name : out ? std::vector<const char*>(std::begin(outdoors), std::end(outdoors))
                                : std::vector<const char*>(std::begin(home), std::end(home))) {
      engine::Object* o = g.find(name);
      ASSERT_NE(o, nullptr) << name;
      const Box b = box(o);
      EXPECT_TRUE(apart(hint, b)) << name << " (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1
                                  << ") under the hint (" << hint.x0 << "," << hint.y0 << ")-(" << hint.x1 << ","
                                  << hint.y1 << ")";
    }
  }
}

// Help is read in three pages, each a heading and its text; the arrows turn them, hide at
// either end, and help opens again on its first page.
TEST_F(Home, HelpTurnsItsPagesWithTheArrows) {
  auto key = [&](const char* name) { return g.find(name)->get<engine::LabelWidget>()->key(); };
  ASSERT_TRUE(g.call("GamePlayMgr.OptionPopOpen"));
  ASSERT_TRUE(g.call("GamePlayMgr.HelpPopOpen"));
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(key("HelpHead"), "help_head_" + std::to_string(page));
    EXPECT_EQ(key("HelpText"), "help_page_" + std::to_string(page));
    EXPECT_EQ(g.find("HelpPageNo")->get<engine::LabelWidget>()->text(), std::to_string(page) + " / 3");
    EXPECT_EQ(g.shown("HelpPrev"), page > 1);
    EXPECT_EQ(g.shown("HelpNext"), page < 3);
    if (page < 3) {
      ASSERT_TRUE(g.tap("HelpNext"));
    }
    g.frames(1);
  }
  ASSERT_TRUE(g.call("GamePlayMgr.HelpPageNext"));  // past the last page: it stays
  EXPECT_EQ(key("HelpHead"), "help_head_3");
  ASSERT_TRUE(g.tap("HelpPrev"));
  g.frames(1);
  EXPECT_EQ(key("HelpText"), "help_page_2");
  ASSERT_TRUE(g.call("GamePlayMgr.HelpPopClose"));
  ASSERT_TRUE(g.call("GamePlayMgr.HelpPopOpen"));
  EXPECT_EQ(key("HelpText"), "help_page_1");
  EXPECT_FALSE(g.shown("HelpPrev"));
}

TEST_F(Home, AnActionLowersItsNeedAndEndsWithAResultPopup) {
  GamePlayMgr::day_Hungry = 200;
  g.engine().find<GamePlayMgr>()->StatChange();
  DataManager::saveData = false;
  ASSERT_TRUE(g.tap("FoodBtn"));
  g.frames(1);
  EXPECT_EQ(sprite("Body1"), "cell2_1");
  EXPECT_EQ(sprite("Body2"), "cell2_2");
  ASSERT_TRUE(actionDone());
  const int lowered = 100 - GM::data_Hungry;
  EXPECT_GE(lowered, 35);  // about 40 ticks of a 4 s action
  EXPECT_EQ(text("ResultText1"), "- " + std::to_string(lowered));
  EXPECT_TRUE(g.shown("RePop1"));
  EXPECT_FALSE(g.shown("RePop2"));
  EXPECT_EQ(sprite("ResultIcon"), "ui_1_2");
  EXPECT_TRUE(DataManager::saveData);
  g.seconds(2.1);
  EXPECT_FALSE(g.shown("RePop1"));
  EXPECT_EQ(GamePlayMgr::reduce_Hyungry, 0.0f);
}

// A home action begun while the last one's result is still up reports its own fall: the last
// result's delayed close neither zeroes its figures mid-way nor closes its popup early.
TEST_F(Home, AnActionBegunDuringTheLastResultShowsItsOwnFigures) {
  struct Case {
    const char* first;
    const char* second;  // nullptr: rest, started by its video's reward
    std::vector<std::pair<const char*, int*>> labels;  // result label, need accumulator
    const char* popup;
  } cases[] = {
      {"ActionMgr.FoodBtnPress", "ActionMgr.SleepBtnPress", {{"ResultText1", &GamePlayMgr::day_Stress}}, "RePop1"},
      {"ActionMgr.WashBtnPress",
       nullptr,
       {{"ResultText2", &GamePlayMgr::day_Hungry},
        {"ResultText3", &GamePlayMgr::day_Stress},
        {"ResultText4", &GamePlayMgr::day_Dirty}},
       "RePop2"},
  };
  for (const Case& c : cases) {
    GamePlayMgr::foodActChk = GamePlayMgr::sleepActChk = GamePlayMgr::washActChk = GamePlayMgr::restActChk = false;
    GamePlayMgr::day_Hungry = GamePlayMgr::day_Stress = GamePlayMgr::day_Dirty = 200;
    g.engine().find<GamePlayMgr>()->StatChange();
    ASSERT_TRUE(g.call(c.first));
    ASSERT_TRUE(actionDone());
    ASSERT_TRUE(g.shown("RePop1") || g.shown("RePop2"));
    g.seconds(0.5);  // the first result is up for another 1.5 s
    std::vector<int> before;
    for (auto& [label, need] : c.labels) before.push_back(*need);
    if (c.second) ASSERT_TRUE(g.call(c.second));
    else ActionMgr::restChk = true;
    g.frames(1);
    EXPECT_FALSE(g.shown("RePop1") || g.shown("RePop2")) << c.first;  // the earlier figures go
    ASSERT_TRUE(actionDone());
    ASSERT_TRUE(g.shown(c.popup));
    for (size_t i = 0; i < c.labels.size(); ++i) {
      const int fall = before[i] - *c.labels[i].second;  // accumulator steps
      ASSERT_GE(fall, 30) << c.labels[i].first;          // the action ran its whole 4 s
      EXPECT_EQ(text(c.labels[i].first), "- " + std::to_string(fall / 2)) << c.labels[i].first;
    }
    g.seconds(2.1);
    EXPECT_FALSE(g.shown(c.popup));
    EXPECT_EQ(GamePlayMgr::reduce_Hyungry + GamePlayMgr::reduce_Stress + GamePlayMgr::reduce_Dirty, 0.0f);
  }
}

TEST_F(Home, EachResultPopupStaysItsTwoSecondsWhenTheyFollowClosely) {
  // Two home actions ending a second apart (as shorter animations would make them): the first
  // result's close does not cut the second's short.
  GamePlayMgr::ActionStat = 1;
  ASSERT_TRUE(g.call("CellMgr.CellActionEnd"));
  g.seconds(1.0);
  GamePlayMgr::ActionStat = 2;
  ASSERT_TRUE(g.call("CellMgr.CellActionEnd"));
  g.seconds(1.5);
  EXPECT_TRUE(g.shown("RePop1"));
  g.seconds(0.6);
  EXPECT_FALSE(g.shown("RePop1"));
}

TEST_F(Home, TheCreatureLooksTiredWhenANeedIsAbove80) {
  for (int shown : {80, 81}) {
    GamePlayMgr::washActChk = false;
    GamePlayMgr::day_Stress = shown * 2;
    GamePlayMgr::day_Dirty = 200;  // washing will bring it down
    g.engine().find<GamePlayMgr>()->StatChange();
    ASSERT_TRUE(g.call("ActionMgr.WashBtnPress"));
    ASSERT_TRUE(actionDone());
    EXPECT_EQ(sprite("Body1"), shown == 80 ? "cell1_1" : "cell7_1") << shown;
    EXPECT_EQ(sprite("Body2"), shown == 80 ? "cell1_2" : "cell7_2") << shown;
  }
}

TEST_F(Home, RestIsFreeAndAVideoReportedTwiceRestsOnce) {
  ASSERT_TRUE(g.call("ActionMgr.RestBtnPress"));
  EXPECT_EQ(GoogleAds::AdsNum, 2);
  EXPECT_TRUE(GoogleAds::googleRewardVideoShow);
  const int life = GM::data_Life;
  ActionMgr::restChk = true;
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 4);
  EXPECT_EQ(GM::data_Life, life);
  EXPECT_TRUE(g.shown("RestDone"));
  ActionMgr::restChk = true;  // the second report of the same video
  g.frames(1);
  ASSERT_TRUE(actionDone());
  EXPECT_TRUE(g.shown("RePop2"));
  EXPECT_FALSE(g.shown("RePop1"));
  ActionMgr::restChk = true;
  g.frames(2);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);  // once a week
  // Pressing rest again this week asks for no video.
  GoogleAds::googleRewardVideoShow = false;
  ASSERT_TRUE(g.call("ActionMgr.RestBtnPress"));
  EXPECT_FALSE(GoogleAds::googleRewardVideoShow);
}

}  // namespace

// A saved game with a need above 80 opens with the tired look from its first frame, before any
// action has recomputed the shown needs.
TEST(HomeLook, FollowsTheSavedNeedsFromTheFirstFrame) {
  std::string saved;
  {
    Game first;
    ASSERT_TRUE(first.boot());
    first.frames(2);
    GamePlayMgr::day_Hungry = 162;  // shown 81
    DataManager::saveData = true;
    first.frames(2);
    saved = first.prefs->getString("GameData").value_or("");
  }
  ASSERT_FALSE(saved.empty());
  Game reopened;
  reopened.prefs->setString("GameData", saved);
  ASSERT_TRUE(reopened.boot());
  // The first frame of the play screen.
  while (!reopened.find("Body1")) reopened.frames(1);
  reopened.frames(1);
  EXPECT_EQ(reopened.find("Body1")->get<engine::SpriteWidget>()->spriteName(), "cell7_1");
  EXPECT_EQ(reopened.find("Body2")->get<engine::SpriteWidget>()->spriteName(), "cell7_2");
  EXPECT_EQ(GM::data_Hungry, 81);
}
