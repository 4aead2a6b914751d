// The ending screen: which ending the stats reach (unseen ones first), the timed sequence, the
// reward box, and the two restarts into the next generation.
#include <gtest/gtest.h>

#include <set>

#include "ads/GoogleAds.h"
#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "platform/ads/headless_ad_client.h"
#include "platform/animation/animator.h"
#include "platform/serialization/save_info.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/SoundMgr.h"
#include "support/harness.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

using engine::DevLog;
using testing_support::Game;
using testing_support::GameOptions;

namespace {

GameOptions endingScreen() {
  GameOptions o;
  o.startScreen = 5;
  return o;
}

struct Ending : ::testing::Test {
  Game g{endingScreen()};
  engine::HeadlessAdClient* ads = nullptr;
  void SetUp() override {
    auto c = std::make_unique<engine::HeadlessAdClient>();
    ads = c.get();
    g.rt->useAdClient(std::move(c));
    ASSERT_TRUE(g.boot());
    g.frames(2);
    ASSERT_EQ(g.engine().currentScreen(), 5);
    ASSERT_NE(mgr(), nullptr);
    ASSERT_EQ(GM::EndDB->size(), 21u);
  }
  EndMgr* mgr() { return g.engine().find<EndMgr>(); }
  EndingInfo& ending(int id) { return GM::EndDB->at(id); }
  void stats(int power, int charm, int intel, int gamsu) {
    GM::data_Power = power;
    GM::data_Charm = charm;
    GM::data_Int = intel;
    GM::data_Gamsu = gamsu;
  }
  // One choice as the cut-scene makes it, from an empty candidate list.
  int choose() {
    mgr()->EndingAbleID.clear();
    mgr()->EndingSetting();
    return GM::endingNum;
  }
  std::string label(const char* obj) { return g.find(obj)->get<engine::LabelWidget>()->key(); }
  // The ending panel with its restart buttons, as the end of the sequence leaves it.
  void restartButtons() {
    mgr()->EndSprStart();
    mgr()->BtnSet();
    g.frames(1);
    ASSERT_TRUE(g.shown("RestartBtn1"));
    ASSERT_TRUE(g.shown("RestartBtn2"));
  }
};

// ---------------------------------------------------------------- the choice

TEST_F(Ending, AnEndingQualifiesWhenEveryThresholdIsMetAlsoExactly) {
  struct Case {
    int power, charm, intel, gamsu;
    std::vector<int> candidates;
  } cases[] = {
      {0, 0, 0, 0, {0}},
      {249, 0, 0, 0, {0}},
      {250, 0, 0, 0, {0, 1}},
      {300, 300, 0, 0, {0, 1, 7, 13}},
      {299, 300, 0, 0, {0, 1, 7}},
      {300, 300, 300, 300, {0, 1, 4, 7, 10, 13, 14, 15, 16, 17, 18, 19}},
      {1000, 1000, 1000, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    stats(c.power, c.charm, c.intel, c.gamsu);
    const int chosen = choose();
    EXPECT_EQ(mgr()->EndingAbleID, c.candidates) << c.power << "," << c.charm << "," << c.intel << "," << c.gamsu;
    EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), chosen), c.candidates.end());
    for (auto& [id, e] : *GM::EndDB) ASSERT_EQ(e.END, 0) << "ending " << id << " after the choice";
  }
}

TEST_F(Ending, UnseenEndingsComeFirstThenAnySeenOneAgain) {
  stats(350, 350, 0, 0);  // qualifies for 0, 1, 7 and 13
  ending(0).AMOUNT = ending(1).AMOUNT = ending(7).AMOUNT = 1;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(choose(), 13);
  EXPECT_EQ(mgr()->EndingAbleID, (std::vector<int>{13}));
  // Every qualifying ending seen: all of them again, in ID order, and one is replayed.
  ending(13).AMOUNT = 1;
  std::set<int> chosen;
  for (int i = 0; i < 40; ++i) chosen.insert(choose());
  EXPECT_EQ(mgr()->EndingAbleID, (std::vector<int>{0, 1, 7, 13}));
  EXPECT_EQ(chosen, (std::set<int>{0, 1, 7, 13}));
}

TEST_F(Ending, TheAllZeroEndingIsTheFallbackOfEveryGeneration) {
  stats(0, 0, 0, 0);
  EXPECT_EQ(choose(), 0);
  ending(0).AMOUNT = 1;  // seen before: it comes again
  EXPECT_EQ(choose(), 0);
  EXPECT_EQ(mgr()->EndingAbleID, (std::vector<int>{0}));
}

TEST_F(Ending, TwoUnseenCandidatesAreChosenAboutEvenly) {
  stats(250, 0, 0, 0);  // 0 and 1
  int first = 0;
  for (int i = 0; i < 400; ++i) first += choose() == 0;
  EXPECT_GT(first, 150);
  EXPECT_LT(first, 250);
}

// Against the content rule nothing qualifies: the screen still shows an ending.
TEST_F(Ending, ATableWithoutAReachableEndingShowsItsFirstOne) {
  for (auto& [id, e] : *GM::EndDB) e.POWER = 900;
  stats(0, 0, 0, 0);
  GM::endingNum = 7;
  EXPECT_EQ(choose(), 0);
  EXPECT_TRUE(mgr()->EndingAbleID.empty());
  EXPECT_TRUE(DevLog::instance().contains("No ending meets its thresholds"));
}

// ---------------------------------------------------------------- the sequence

TEST_F(Ending, TheCutSceneRunsOnItsDelaysAndShowsTheChosenEnding) {
  stats(260, 0, 0, 0);
  ending(0).AMOUNT = 1;       // so ending 1 is the one
  ending(1).IMG = "icon_ending";  // a picture that exists, to see it made pixel-perfect
  EXPECT_TRUE(g.shown("BgPan"));
  EXPECT_FALSE(g.shown("EndCut"));
  EXPECT_TRUE(g.shown("FadeInBlack"));
  EXPECT_FALSE(g.shown("Cut1"));
  struct Step {
    double at;
    const char* shown;
  } steps[] = {{7, "TalkBox1"}, {9, "Cut2"}, {11, "TalkBox2"}, {13, "Cut3Cell1"},
               {15, "Cut3Cell2"}, {17, "TalkBox3"}, {19, "Cut4"}, {21, "TalkBox4"}, {26, "FadeOutWhite"},
               {34.1, "EndCut"}, {39.1, "EndNameText"}, {41.1, "EndText"}, {46.1, "BonusPop"}};
  // The screen's own clock: Cut1 comes up 5 s after the screen opened.
  ASSERT_TRUE(g.until([&] { return g.shown("Cut1"); }, 60 * 6));
  const double opened = g.engine().time() - 5;
  auto runTo = [&](double t) { g.until([&] { return g.engine().time() >= opened + t; }, 60 * 60); };
  for (const Step& s : steps) {
    runTo(s.at - 0.1);
    EXPECT_FALSE(g.shown(s.shown)) << s.shown << " before " << s.at;
    runTo(s.at + 0.1);
    EXPECT_TRUE(g.shown(s.shown)) << s.shown << " at " << s.at;
    if (s.at == 15) {
      EXPECT_FALSE(g.shown("Cut3Cell1"));
    }
    if (s.at == 26) {
      EXPECT_FALSE(g.shown("FadeInBlack"));
    }
    if (s.at == 34.1) {
      EXPECT_FALSE(g.shown("BgPan"));
      EXPECT_EQ(GM::endingNum, 1);
      EXPECT_EQ(ending(1).AMOUNT, 0);  // seen only once a restart is taken
      EXPECT_EQ(label("EndNameText"), "ending_1_name");
      EXPECT_EQ(label("EndText"), "ending_1_text");
      auto* spr = g.find("EndSpr")->get<engine::SpriteWidget>();
      EXPECT_EQ(spr->spriteName(), "icon_ending");
      int w = 0, h = 0;
      ASSERT_TRUE(engine::SpriteAtlas::instance().nativeSize("icon_ending", w, h));
      EXPECT_EQ(spr->width, w);  // made pixel-perfect
    }
  }
  EXPECT_TRUE(g.shown("BoxObj"));
  EXPECT_FALSE(g.shown("ItemObj"));
  EXPECT_FALSE(g.shown("RestartBtn1"));
  EXPECT_FALSE(g.shown("RestartBtn2"));
  EXPECT_TRUE(g.find("BonusPop")->get<engine::AnimatorWidget>()->GetBool("idle"));
  // The screen waits for the tap.
  g.seconds(20);
  EXPECT_TRUE(g.shown("BoxObj"));
  EXPECT_FALSE(g.shown("RestartBtn1"));
}

TEST_F(Ending, TheBoxOpensOnceAndShowsItsItemThenTheRestartButtons) {
  mgr()->BonusPopOpen();
  g.frames(1);
  (*GM::HouseItemDB)[0].AMOUNT = 1;
  for (auto& [id, h] : *GM::HouseItemDB) h.IMG = "icon_heart";  // whichever comes out, it has a picture
  const size_t pending = g.engine().pendingCalls();
  ASSERT_TRUE(g.tap("BoxObj"));
  g.frames(1);
  const int item = mgr()->ItemNum;
  EXPECT_GE(item, 0);
  EXPECT_LT(item, static_cast<int>(GM::HouseItemDB->size()));
  EXPECT_TRUE(mgr()->boxChk);
  ASSERT_TRUE(g.tap("BoxObj"));  // a second tap draws nothing and schedules nothing
  g.frames(1);
  EXPECT_EQ(mgr()->ItemNum, item);
  EXPECT_EQ(g.engine().pendingCalls(), pending + 1);  // one BoxOpened
  g.seconds(3);
  EXPECT_FALSE(g.shown("BoxObj"));
  EXPECT_TRUE(g.shown("ItemObj"));
  EXPECT_EQ(label("ItemName"), GM::HouseItemDB->at(item).NAME);
  auto* img = g.find("ItemImg")->get<engine::SpriteWidget>();
  EXPECT_EQ(img->spriteName(), "icon_heart");
  EXPECT_EQ(img->width, 456);  // the popup's size, not the picture's own
  EXPECT_EQ(g.find("ItemIcon")->get<engine::SpriteWidget>()->spriteName(), GM::HouseItemDB->at(item).ICON);
  EXPECT_TRUE(g.find("BonusPop")->get<engine::AnimatorWidget>()->GetBool("eft"));
  EXPECT_FALSE(g.find("BonusPop")->get<engine::AnimatorWidget>()->GetBool("idle"));
  // The box does not change the collection: only the restart does.
  for (auto& [id, h] : *GM::HouseItemDB)
    if (id != 0) {
      EXPECT_EQ(h.AMOUNT, id <= 5 ? 1 : 0) << id;
    }
  mgr()->EndSprStart();  // the ending panel the buttons sit on, as the sequence shows it
  g.seconds(5.1);
  EXPECT_FALSE(g.shown("BonusPop"));
  EXPECT_TRUE(g.shown("RestartBtn1"));
  EXPECT_TRUE(g.shown("RestartBtn2"));
}

// The box may give an item the player owns already; then it is not "New item!".
TEST_F(Ending, TheItemsTitleSaysWhetherTheItemIsNewOrInTheRoomAlready) {
  for (const int owned : {0, 1}) {
    mgr()->BonusPopOpen();
    g.frames(1);
    (*GM::HouseItemDB)[12].AMOUNT = owned;
    mgr()->ItemNum = 12;
    mgr()->BoxOpened();
    EXPECT_EQ(label("ItemTitle"), owned ? "end_owned_item" : "end_new_item") << owned;
  }
}

// ---------------------------------------------------------------- the restarts

struct RestartCase {
  const char* name;
  bool video;
  int stats[4];
  int kept[4];
  friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }
};

class Restart : public Ending, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, StartsTheNextGenerationAndRecordsTheCollection) {
  const RestartCase& c = GetParam();
  stats(c.stats[0], c.stats[1], c.stats[2], c.stats[3]);
  GM::data_Life = 3;
  GM::data_Day = 0;
  GM::generation = 4;
  GM::firstChk = true;
  GM::minigameChk = true;
  GM::startLifeChk = false;
  GM::data_Hungry = 40;
  GamePlayMgr::day_Hungry = 80;
  GamePlayMgr::day_Stress = 120;
  GamePlayMgr::day_Dirty = 10;
  GM::endingNum = 7;
  mgr()->ItemNum = 12;
  mgr()->EndingAbleID = {0, 7};
  ASSERT_EQ(ending(7).AMOUNT, 0);
  ASSERT_EQ(GM::HouseItemDB->at(12).AMOUNT, 0);
  restartButtons();
  if (c.video) {
    ASSERT_TRUE(g.tap("RestartBtn2"));
    g.frames(2);
    EXPECT_EQ(GoogleAds::AdsNum, 3);
    EXPECT_EQ(g.engine().currentScreen(), 5);  // nothing changes until the video is watched
    EXPECT_EQ(GM::generation, 4);
    ASSERT_TRUE(ads->lastAd() && ads->lastAd()->shown);
    ads->report(ads->lastAd(), engine::AdEvent::Paid);
    ads->report(ads->lastAd(), engine::AdEvent::FullScreenContentClosed);
  } else {
    ASSERT_TRUE(g.tap("RestartBtn1"));
  }
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 10));
  EXPECT_EQ(GM::data_Day, 49);
  EXPECT_EQ(GM::data_Life, 53);  // no cap here
  EXPECT_EQ(GM::generation, 5);
  EXPECT_EQ((std::vector<int>{GM::data_Power, GM::data_Charm, GM::data_Int, GM::data_Gamsu}),
            (std::vector<int>(std::begin(c.kept), std::end(c.kept))));
  EXPECT_EQ((std::vector<int>{GM::data_Hungry, GM::data_Stress, GM::data_Dirty}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ((std::vector<int>{GamePlayMgr::day_Hungry, GamePlayMgr::day_Stress, GamePlayMgr::day_Dirty}),
            (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(GM::minigameChk);
  EXPECT_EQ(ending(7).AMOUNT, 1);
  EXPECT_EQ(GM::HouseItemDB->at(12).AMOUNT, 1);
  EXPECT_EQ(DevLog::instance().count("2"), c.video ? 1u : 0u);
  // The game record and both collection tables were written before the play screen asked for
  // the collection back, so the load finds the new values.
  g.frames(2);
  EXPECT_EQ(ending(7).AMOUNT, 1);
  EXPECT_EQ(GM::HouseItemDB->at(12).AMOUNT, 1);
  auto stored = EndDBMgr::Decode(*g.prefs->getString("EndData"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at(7).AMOUNT, 1);
  auto items = HouseItemDBMgr::Decode(*g.prefs->getString("HouseItem"));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->at(12).AMOUNT, 1);
  auto record = engine::decodeSaveInfo(*g.prefs->getString("GameData"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->save_Gen, 5);
  EXPECT_EQ(record->save_Day, 49);
  EXPECT_EQ(record->save_Life, 53);
  EXPECT_EQ(record->save_Power, c.kept[0]);
  EXPECT_FALSE(record->save_MinigameChk);
  // The play screen shows the new generation.
  EXPECT_EQ(g.find("GenText")->get<engine::LabelWidget>()->text(), "5");
  EXPECT_EQ(g.find("DayText")->get<engine::LabelWidget>()->text(), "49");
}

INSTANTIATE_TEST_SUITE_P(Ending, Restart,
                         ::testing::Values(RestartCase{"Normal", false, {7, 8, 9, 10}, {2, 2, 3, 3}},
                                           RestartCase{"Video", true, {7, 8, 9, 10}, {3, 4, 4, 5}},
                                           RestartCase{"NormalLarge", false, {1000, 999, 0, 301}, {333, 333, 0, 100}},
                                           RestartCase{"VideoLarge", true, {1000, 999, 0, 301}, {500, 499, 0, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ending, ARestartMarksTheEndingSeenAlsoWhenItWasSeenBefore) {
  GM::endingNum = 3;
  ending(3).AMOUNT = 1;
  mgr()->ItemNum = 0;  // already owned: nothing changes for it
  mgr()->NormalRestartBtn();
  EXPECT_EQ(ending(3).AMOUNT, 1);
  EXPECT_EQ(GM::HouseItemDB->at(0).AMOUNT, 1);
  EXPECT_TRUE(mgr()->EndingAbleID.empty());
  EXPECT_TRUE(EftSoundMgr::clickSound);
  EXPECT_TRUE(DataManager::saveData);
  EXPECT_TRUE(EndDBMgr::saveData);
  EXPECT_TRUE(HouseItemDBMgr::saveData);
  EXPECT_TRUE(GM::startLifeChk);
}

// A video that cannot be shown changes nothing; the plain restart still works.
TEST_F(Ending, AVideoThatIsNotReadyLeavesTheNormalRestart) {
  ads->lastAd()->ready = false;
  stats(9, 9, 9, 9);
  restartButtons();
  ASSERT_TRUE(g.tap("RestartBtn2"));
  g.seconds(1);
  EXPECT_EQ(g.engine().currentScreen(), 5);
  EXPECT_TRUE(DevLog::instance().contains("Rewarded ad is not ready yet."));
  EXPECT_EQ(GM::data_Power, 9);
  ASSERT_TRUE(g.tap("RestartBtn1"));
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 10));
  EXPECT_EQ(GM::data_Power, 3);
}

// A double tap, or the video's reward arriving in the frame the plain restart already asked
// for the play screen, starts the next generation once.
TEST_F(Ending, OneVisitRestartsOnce) {
  stats(90, 90, 90, 90);
  GM::data_Life = 30;  // above the recharge limit: nothing comes back meanwhile
  GM::generation = 1;
  restartButtons();
  ASSERT_TRUE(g.tap("RestartBtn1"));
  ASSERT_TRUE(g.tap("RestartBtn1"));
  EndMgr::AdsChk = true;
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 10));
  EXPECT_EQ(GM::generation, 2);
  EXPECT_EQ(GM::data_Life, 80);
  EXPECT_EQ(GM::data_Power, 30);
}

// A reward reported after the last visit's restart counts for nothing on the next visit.
TEST_F(Ending, ALateRewardDoesNotRestartTheNextVisit) {
  mgr()->NormalRestartBtn();
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 10));
  const int generation = GM::generation;
  EndMgr::AdsChk = true;
  g.engine().LoadScreen(5);
  g.frames(3);
  ASSERT_EQ(g.engine().currentScreen(), 5);
  EXPECT_FALSE(EndMgr::AdsChk);
  EXPECT_EQ(GM::generation, generation);
  EXPECT_TRUE(mgr()->EndingAbleID.empty());
  EXPECT_FALSE(mgr()->boxChk);
}

TEST_F(Ending, TheScreenAsksForTheEndingMusic) {
  SoundMgr::endBgmOn = false;
  mgr()->FadeInBlack();
  EXPECT_TRUE(SoundMgr::endBgmOn);
}

}  // namespace
