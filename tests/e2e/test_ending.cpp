// A whole generation played headless, then on from day 0: the ending button, the cut-scene, the
// ending the stats reached, the reward box and the restart into generation 2 on the play screen;
// then the program starts again and the collection is still there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

struct DataDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("littlecell-ending-" + std::to_string(getpid()));
  DataDir() { std::filesystem::remove_all(path); }
  ~DataDir() { std::filesystem::remove_all(path); }
};

// A game whose saves go to a folder, so that a second run finds them.
std::unique_ptr<Game> gameIn(const DataDir& dir) {
  auto g = std::make_unique<Game>();
  std::string warning;
  g->rt->usePreferences(engine::openFilePreferenceStore(dir.path.string(), &warning));
  return g;
}

// Seven outdoor weeks from a new game, looking after the highest need at home while life allows,
// down to day 0 with the ending button up.
void playAGeneration(Game& g) {
  const char* weeks[7] = {"GymBtn", "StudyBtn", "PlayBtn", "CultureBtn", "GymBtn", "PlayBtn", "CultureBtn"};
  for (int w = 0; w < 7; ++w) {
    SCOPED_TRACE("week " + std::to_string(w + 1));
    if (GM::data_Day == 21 && !GM::minigameChk) {
      g.frames(2);
      ASSERT_TRUE(g.tap("MiniGameChoice1"));
      ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 6; }, 60 * 3));
      ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 60));
      g.frames(2);
    }
    struct Need {
      int shown;
      const char* button;
    } needs[3] = {{GM::data_Hungry, "FoodBtn"}, {GM::data_Stress, "SleepBtn"}, {GM::data_Dirty, "WashBtn"}};
    std::sort(std::begin(needs), std::end(needs), [](auto& a, auto& b) { return a.shown > b.shown; });
    for (auto& n : needs)
      if (n.shown >= 30 && GM::data_Life - 5 >= 7 * (7 - w)) {
        ASSERT_TRUE(g.tap(n.button));
        g.frames(1);
        ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 0 && !ActionMgr::actionChk; }, 60 * 10));
      }
    ASSERT_TRUE(g.tap("OuterBtn"));
    g.seconds(1.1);
    ASSERT_TRUE(g.tap(weeks[w]));
    ASSERT_TRUE(g.until([&] { return g.shown("DayEndBtn") || g.shown("EndOutBtn"); }, 60 * 90));
    if (w < 6) {
      ASSERT_TRUE(g.tap("DayEndBtn"));
      g.seconds(1.1);
    }
  }
}

TEST(EndingEndToEnd, FromDayZeroThroughTheEndingToGenerationTwoAndBackAfterARestart) {
  DataDir dir;
  int endingId = -1, itemId = -1;
  int kept[4] = {};
  {
    auto g = gameIn(dir);
    ASSERT_TRUE(g->boot());
    g->frames(2);
    ASSERT_EQ(g->engine().currentScreen(), 4);
    ASSERT_NO_FATAL_FAILURE(playAGeneration(*g));
    ASSERT_EQ(GM::data_Day, 0);
    ASSERT_TRUE(g->shown("EndOutBtn"));
    const int stats[4] = {GM::data_Power, GM::data_Charm, GM::data_Int, GM::data_Gamsu};
    EXPECT_GT(stats[0] + stats[1] + stats[2] + stats[3], 400);  // the weeks were really played
    for (int s = 0; s < 4; ++s) kept[s] = stats[s] / 3;
    const int life = GM::data_Life;
    // The endings these stats reach, and whether any of them was seen.
    std::vector<int> reachable;
    for (auto& [id, e] : *GM::EndDB)
      if (stats[0] >= e.POWER && stats[1] >= e.CHARM && stats[2] >= e.INT && stats[3] >= e.GAMSU) reachable.push_back(id);
    ASSERT_FALSE(reachable.empty());
    ASSERT_EQ(reachable.front(), 0);

    ASSERT_TRUE(g->tap("EndOutBtn"));
    ASSERT_TRUE(g->until([&] { return g->engine().currentScreen() == 5; }, 10));
    ASSERT_TRUE(g->until([&] { return g->shown("Cut1"); }, 60 * 6));
    ASSERT_TRUE(g->until([&] { return g->shown("TalkBox4"); }, 60 * 20));
    ASSERT_TRUE(g->until([&] { return g->shown("EndCut"); }, 60 * 15));
    EXPECT_FALSE(g->shown("BgPan"));
    endingId = GM::endingNum;
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), endingId), reachable.end()) << endingId;
    EXPECT_EQ(g->find("EndNameText")->get<engine::LabelWidget>()->key(), GM::EndDB->at(endingId).NAME);
    ASSERT_TRUE(g->until([&] { return g->shown("BoxObj"); }, 60 * 15));
    g->seconds(1);  // the box has landed
    ASSERT_TRUE(g->tap("BoxObj"));
    ASSERT_TRUE(g->until([&] { return g->shown("ItemObj"); }, 60 * 4));
    itemId = g->engine().find<EndMgr>()->ItemNum;
    EXPECT_EQ(g->find("ItemName")->get<engine::LabelWidget>()->key(), GM::HouseItemDB->at(itemId).NAME);
    ASSERT_TRUE(g->until([&] { return g->shown("RestartBtn1"); }, 60 * 6));
    RecordProperty("ending", endingId);
    RecordProperty("item", itemId);
    EXPECT_EQ(GM::EndDB->at(endingId).AMOUNT, 0);  // nothing is recorded before the restart

    ASSERT_TRUE(g->tap("RestartBtn1"));
    ASSERT_TRUE(g->until([&] { return g->engine().currentScreen() == 4; }, 10));
    g->frames(3);
    EXPECT_EQ(GM::generation, 2);
    EXPECT_EQ(GM::data_Day, 49);
    EXPECT_EQ(GM::data_Life, life + 50);
    EXPECT_EQ((std::vector<int>{GM::data_Power, GM::data_Charm, GM::data_Int, GM::data_Gamsu}),
              (std::vector<int>(std::begin(kept), std::end(kept))));
    EXPECT_FALSE(GM::minigameChk);
    EXPECT_EQ(GM::EndDB->at(endingId).AMOUNT, 1);  // still seen after the play screen's load
    EXPECT_EQ(GM::HouseItemDB->at(itemId).AMOUNT, 1);
    EXPECT_TRUE(ActionMgr::inhouseChk);
    EXPECT_TRUE(g->shown("EnterBtnPan"));
    EXPECT_EQ(g->find("GenText")->get<engine::LabelWidget>()->text(), "2");
    EXPECT_EQ(g->find("DayText")->get<engine::LabelWidget>()->text(), "49");
  }
  {
    // The program starts again: the game goes on at generation 2 with the collection kept.
    auto g = gameIn(dir);
    ASSERT_TRUE(g->boot());
    g->frames(2);
    EXPECT_EQ(GM::generation, 2);
    EXPECT_EQ(GM::data_Day, 49);
    EXPECT_EQ(GM::data_Power, kept[0]);
    EXPECT_EQ(GM::EndDB->at(endingId).AMOUNT, 1);
    EXPECT_EQ(GM::HouseItemDB->at(itemId).AMOUNT, 1);
  }
}

}  // namespace
