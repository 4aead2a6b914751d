// The desktop stand-in: the overlay shows while a "video" plays, then the reward arrives as a
// network would report it; the rest and the free life work from the play screen's buttons.
#include <gtest/gtest.h>

#include "ads/GoogleAds.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/ads/desktop_ad_client.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

using engine::DesktopAdClient;
using engine::DevLog;
using testing_support::Game;

namespace {

struct Desktop : ::testing::Test {
  Game g;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  float progress() { return g.find(DesktopAdClient::kProgressBar)->get<engine::SliderWidget>()->value; }
};

TEST_F(Desktop, TheOverlayIsHiddenUntilAVideoPlays) {
  EXPECT_FALSE(g.shown(DesktopAdClient::kOverlay));
  EXPECT_TRUE(DevLog::instance().contains("Rewarded ad loaded with response : desktop stand-in"));
}

TEST_F(Desktop, RestShowsTheStandInThenRests) {
  GM::data_Hungry = 40;
  GamePlayMgr::day_Hungry = 80;
  ASSERT_TRUE(g.tap("RestBtn"));
  g.frames(2);
  EXPECT_TRUE(g.shown(DesktopAdClient::kOverlay));
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);  // nothing is granted while the video plays
  g.seconds(1.5);
  EXPECT_TRUE(g.shown(DesktopAdClient::kOverlay));
  EXPECT_GT(progress(), 0.3f);
  EXPECT_LT(progress(), 0.7f);
  ASSERT_TRUE(g.until([&] { return !g.shown(DesktopAdClient::kOverlay); }, 60 * 3));
  g.frames(2);
  EXPECT_EQ(GamePlayMgr::ActionStat, 4);
  EXPECT_EQ(DevLog::instance().count("Rewarded ad granted a reward: 1 Reward"), 1u);
  ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 0; }, 60 * 10));
  EXPECT_LT(GamePlayMgr::day_Hungry, 80);
}

TEST_F(Desktop, TheFreeLifeVideoGivesFivePoints) {
  const int life = GM::data_Life;
  ASSERT_TRUE(g.call("GamePlayMgr.FreeLifeBtn"));
  g.frames(1);
  EXPECT_TRUE(g.shown(DesktopAdClient::kOverlay));
  g.frames(30);
  // A second request while the video plays is not ready: the shown ad cannot show again.
  ASSERT_TRUE(g.call("GamePlayMgr.FreeLifeBtn"));
  g.frames(1);
  EXPECT_EQ(DevLog::instance().count("Rewarded ad is not ready yet."), 1u);
  ASSERT_TRUE(g.until([&] { return !g.shown(DesktopAdClient::kOverlay); }, 60 * 4));
  g.frames(3);
  EXPECT_EQ(GM::data_Life, life + 5);
  // The life popup says what the video gave, until its OK closes it.
  EXPECT_TRUE(g.shown("LifeSuccessPop"));
  EXPECT_EQ(g.find("LifePopGain")->get<engine::LabelWidget>()->text(), "+5 life");
  ASSERT_TRUE(g.tap("LifeSuccessOk"));
  g.frames(1);
  EXPECT_FALSE(g.shown("LifeSuccessPop"));
  EXPECT_FALSE(g.shown("LifeChargePop"));
  EXPECT_EQ(GM::menuChk, 0);
  g.frames(2);  // the next video is ready again
  ASSERT_TRUE(g.call("GamePlayMgr.FreeLifeBtn"));
  g.frames(1);
  EXPECT_TRUE(g.shown(DesktopAdClient::kOverlay));
}

TEST_F(Desktop, TheOverlayTakesTheTapsMeantForTheScreen) {
  ASSERT_TRUE(g.tap("RestBtn"));
  g.frames(2);
  const int life = GM::data_Life;
  engine::Object* feed = g.find("FoodBtn");
  ASSERT_NE(feed, nullptr);
  g.engine().queueTap(360 - 255, 640 + 420);  // where the feed button is
  g.frames(1);
  EXPECT_EQ(GM::data_Life, life);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);
}

TEST(DesktopAdClient, AnEmptyAdUnitFailsToLoadAndAScreenWithoutOverlayFailsToShow) {
  DesktopAdClient c;
  c.RaiseAdEventsOnMainThread(true);
  std::string error;
  std::shared_ptr<engine::RewardedAd> ad;
  c.LoadRewardedAd("", {}, [&](std::shared_ptr<engine::RewardedAd> a, const engine::AdError* e) {
    ad = a;
    if (e) error = e->message;
  });
  EXPECT_TRUE(error.empty());  // delivered by Poll only
  c.Poll();
  EXPECT_EQ(ad, nullptr);
  EXPECT_NE(error.find("rewardedAdUnit"), std::string::npos);

  c.LoadRewardedAd("unit", {}, [&](std::shared_ptr<engine::RewardedAd> a, const engine::AdError*) { ad = a; });
  c.Poll();
  ASSERT_NE(ad, nullptr);
  std::string failed;
  ad->OnAdFullScreenContentFailed = [&](const engine::AdError& e) { failed = e.message; };
  ad->Show([](const engine::AdReward&) {});  // no engine, no screen: nowhere to show it
  c.Poll();
  EXPECT_FALSE(failed.empty());
  EXPECT_TRUE(ad->CanShowAd());
}

}  // namespace

namespace {

TEST(DesktopEnding, TheRestartVideoKeepsHalfOfEachStat) {
  testing_support::GameOptions o;
  o.startScreen = 5;
  Game g(o);
  ASSERT_TRUE(g.boot());
  g.frames(2);
  GM::data_Power = 101;
  ASSERT_TRUE(g.call("EndMgr.AdsRestartBtn"));
  g.frames(2);
  EXPECT_TRUE(g.shown(DesktopAdClient::kOverlay));
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 6));
  EXPECT_EQ(GM::data_Power, 50);
}

}  // namespace
