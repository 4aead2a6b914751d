// Rewarded videos through the headless ad client: start-up, videos that are not ready, what each
// purpose grants, a video reported twice, failures, and delivery on the main thread only.
#include <gtest/gtest.h>

#include "ads/GoogleAds.h"
#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "platform/ads/headless_ad_client.h"
#include "support/harness.h"

using engine::AdEvent;
using engine::DevLog;
using engine::HeadlessAdClient;
using engine::HeadlessRewardedAd;
using testing_support::Game;

namespace {

// The tests tell a video that was shown from a request that was turned down by counting these two
// texts in the log, so they must follow the wording GoogleAds logs.
constexpr const char* kNotReady = "Rewarded ad is not ready yet.";
constexpr const char* kShowing = "Showing rewarded ad.";

size_t logged(const std::string& line) { return DevLog::instance().count(line); }

// A play screen whose GoogleAds talks to a headless client the test scripts.
struct AdGame {
  Game g;
  // Borrowed, not owned: the constructor moves the client into the runtime, so this pointer is
  // good only as long as g keeps that client.
  HeadlessAdClient* ads;
  AdGame() {
    // The client has to be in place before boot(), because the start of GoogleAds already
    // initialises it and asks for the first ad. Tests set their holds and scripted answers between
    // this constructor and boot() for the same reason.
    auto c = std::make_unique<HeadlessAdClient>();
    ads = c.get();
    g.rt->useAdClient(std::move(c));
  }
  bool boot() {
    if (!g.boot()) return false;
    // Load answers are delivered by a poll in a frame, so without these frames the first request
    // would find no ad.
    g.frames(2);
    return true;
  }
  // A caller's request, as the buttons make it; the next frame's step takes it.
  void request(int purpose) {
    GoogleAds::AdsNum = purpose;
    GoogleAds::googleRewardVideoShow = true;
    g.frames(1);
  }
  // Reports events of an ad and delivers them at once, as the next frame's step would, so that
  // the flags a grant raises can be read before their owners take them.
  void report(const std::shared_ptr<HeadlessRewardedAd>& ad, std::initializer_list<AdEvent> events) {
    for (AdEvent e : events) ads->report(ad, e);
    ads->Poll();
  }
};

TEST(GoogleAds, StartAsksForMainThreadDeliveryInitialisesAndLoadsAtOnce) {
  AdGame a;
  // Holding the answer keeps the state between begun and finished open long enough to be read. The
  // field has three states: none before a start or after a failure, false while running, true once
  // complete.
  a.ads->holdInitializations = true;
  ASSERT_TRUE(a.boot());
  EXPECT_TRUE(a.ads->raisesAdEventsOnMainThread());
  EXPECT_EQ(a.ads->initializeCalls, 1);
  EXPECT_EQ(GoogleAds::_isInitialized, std::optional<bool>(false));  // begun, not finished
  ASSERT_EQ(a.ads->loadedAdUnits.size(), 1u);                        // loaded without waiting
  EXPECT_EQ(a.ads->loadedAdUnits[0], "littlecell-rewarded-video");  // the setting
  EXPECT_EQ(logged("Rewarded ad loaded with response : headless test network"), 1u);
  EXPECT_EQ(GoogleAds::AdsNum, 0);

  // The status must be set before the held initialisation is finished. Each adapter in it gives
  // one log line of its own, ready or not.
  a.ads->initStatus = engine::InitializationStatus{{{"AdapterA", "Ready"}, {"AdapterB", "NotReady"}}};
  a.ads->finishInitializations();
  a.g.frames(1);
  EXPECT_EQ(GoogleAds::_isInitialized, std::optional<bool>(true));
  EXPECT_EQ(logged("Initializing the ad service."), 1u);
  EXPECT_EQ(logged("Adapter AdapterA is Ready"), 1u);
  EXPECT_EQ(logged("Adapter AdapterB is NotReady"), 1u);
  EXPECT_EQ(logged("Ad service initialization complete."), 1u);

  // The state outlives the screen, so the new start finds it true and leaves the client alone:
  // initializeCalls stays at 1. The ad belongs to the screen's own GoogleAds, so the load count
  // still goes from 1 to 2.
  a.g.engine().LoadScreen(4);  // a later start does not initialise again
  a.g.frames(2);
  EXPECT_EQ(a.ads->initializeCalls, 1);
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 2u);
}

TEST(GoogleAds, AFailedInitialisationIsLoggedAndTriedAgainAtTheNextStart) {
  AdGame a;
  // With no status at all the client reports a failure. The field then goes back to none rather
  // than staying false, and the next start tries again.
  a.ads->initStatus.reset();
  ASSERT_TRUE(a.boot());
  EXPECT_EQ(logged("Ad service initialization failed."), 1u);
  EXPECT_FALSE(GoogleAds::_isInitialized.has_value());
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 1u);  // loading is asked for regardless
  a.request(1);
  EXPECT_EQ(logged(kShowing), 1u);              // and an ad that loaded can still be shown

  // A status that lists no adapters still counts as a success.
  a.ads->initStatus = engine::InitializationStatus{};
  a.g.engine().LoadScreen(4);
  a.g.frames(2);
  EXPECT_EQ(a.ads->initializeCalls, 2);
  EXPECT_EQ(GoogleAds::_isInitialized, std::optional<bool>(true));
}

TEST(GoogleAds, WithoutAReadyVideoARequestOnlyLogsNotReady) {
  using Kind = HeadlessAdClient::LoadAnswer::Kind;
  struct Case {
    const char* name;
    bool holdLoads;
    Kind kind;
    bool ready;
    // Null where the load leaves no line for the test to look for.
    const char* loadLog;
  } cases[] = {
      {"still loading", true, Kind::Ad, true, nullptr},
      {"load error", false, Kind::Error, true, "Rewarded ad failed to load an ad with error : No fill."},
      {"neither ad nor error", false, Kind::Empty, true,
       "Unexpected error: Rewarded load event fired with null ad and null error."},
      {"the network says it cannot be shown", false, Kind::Ad, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new game, since the counts of exactly 1 below need a log without the lines
    // of the case before.
    AdGame a;
    a.ads->holdLoads = c.holdLoads;
    HeadlessAdClient::LoadAnswer answer;
    answer.kind = c.kind;
    answer.ready = c.ready;
    // Queued before boot, because the load made at the start is the one that must take this
    // answer.
    a.ads->loadAnswers.push_back(answer);
    ASSERT_TRUE(a.boot());
    if (c.loadLog) {
      EXPECT_EQ(logged(c.loadLog), 1u);
    }
    const int life = GM::data_Life;
    a.request(1);
    EXPECT_EQ(logged(kNotReady), 1u);
    EXPECT_EQ(logged(kShowing), 0u);
    EXPECT_EQ(a.ads->showCalls, 0);
    EXPECT_FALSE(GoogleAds::googleRewardVideoShow);  // the request is consumed
    EXPECT_EQ(GoogleAds::AdsNum, 1);                 // and the purpose stays as the caller set it
    a.g.frames(3);
    EXPECT_EQ(GM::data_Life, life);
    EXPECT_EQ(a.ads->loadedAdUnits.size(), 1u);  // no retry until the next start
  }
}

TEST(GoogleAds, ARequestRightAfterAVideoClosedWaitsForTheNextAd) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(2);
  // The test's own shared pointer lets it ask destroyed() after GoogleAds has let the ad go.
  auto first = a.ads->lastAd();
  ASSERT_TRUE(first && first->shown);
  // Closing asks for the next ad at once. Holding that load keeps the gap between two ads open, so
  // the second request falls into it.
  a.ads->holdLoads = true;
  a.report(first, {AdEvent::FullScreenContentOpened, AdEvent::FullScreenContentClosed});
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 2u);
  // The first video was a rest and has just raised this flag. Left up, it would look as if the
  // refused request had been granted.
  ActionMgr::restChk = false;
  a.request(2);
  EXPECT_EQ(logged(kNotReady), 1u);
  EXPECT_FALSE(ActionMgr::restChk);
  a.ads->finishLoads();
  a.g.frames(1);
  a.request(2);
  // Two showings for three requests: the first and the last, with the middle one turned down.
  EXPECT_EQ(logged(kShowing), 2u);
}

TEST(GoogleAds, EachPurposeGrantsItsReward) {
  struct Case {
    int purpose;
    int life;
    bool statReset, save, rest, restart;
  } cases[] = {
      {1, 5, true, true, false, false},   // free life: 5 points, redisplay, save
      {2, 0, false, false, true, false},  // the rest at home
      {3, 0, false, false, false, true},  // the restart with a bonus
      {0, 0, false, false, false, false},
      {7, 0, false, false, false, false},
  };
  AdGame a;
  ASSERT_TRUE(a.boot());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    a.request(c.purpose);
    auto ad = a.ads->lastAd();
    ASSERT_TRUE(ad && ad->shown);
    // Cleared after the request's frame and before the report, so any flag found up afterwards was
    // raised by this grant.
    GamePlayMgr::statResetChk = DataManager::saveData = ActionMgr::restChk = EndMgr::AdsChk = false;
    const int life = GM::data_Life;
    DevLog::instance().clear();
    a.report(ad, {AdEvent::FullScreenContentOpened, AdEvent::FullScreenContentClosed});
    EXPECT_EQ(GM::data_Life, life + c.life);
    EXPECT_EQ(GamePlayMgr::statResetChk, c.statReset);
    EXPECT_EQ(DataManager::saveData, c.save);
    EXPECT_EQ(ActionMgr::restChk, c.rest);
    EXPECT_EQ(EndMgr::AdsChk, c.restart);
    EndMgr::AdsChk = false;
    EXPECT_EQ(GoogleAds::AdsNum, c.purpose);  // a grant keeps the purpose
    // All cases share one game and each uses up its ad, so the next request would be turned down
    // if the new load were not answered first.
    a.g.frames(2);                            // the fresh ad loads
  }
}

TEST(GoogleAds, FreeLifeHasNoCapHere) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  // 19 + 5 gives 24, so a cap anywhere from 19 to 23 would fail here.
  GM::data_Life = 19;
  a.request(1);
  a.report(a.ads->lastAd(), {AdEvent::FullScreenContentClosed});
  EXPECT_EQ(GM::data_Life, 24);
}

// The network reports a watched video twice (paid, closed): one video, one reward.
TEST(GoogleAds, AVideoReportedTwiceGrantsOnce) {
  struct Case {
    const char* name;
    std::vector<AdEvent> events;
    int life;
    size_t loads;  // load requests in all, the one at start included
  } cases[] = {
      {"paid and closed", {AdEvent::FullScreenContentOpened, AdEvent::Paid, AdEvent::FullScreenContentClosed}, 5, 2},
      {"closed and paid", {AdEvent::FullScreenContentOpened, AdEvent::FullScreenContentClosed, AdEvent::Paid}, 5, 2},
      {"closed only", {AdEvent::FullScreenContentOpened, AdEvent::FullScreenContentClosed}, 5, 2},
      {"closed twice", {AdEvent::FullScreenContentClosed, AdEvent::FullScreenContentClosed}, 5, 2},
      {"paid only, nothing on screen", {AdEvent::Paid}, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame a;
    ASSERT_TRUE(a.boot());
    GM::data_Life = 10;
    a.request(1);
    auto ad = a.ads->lastAd();
    // All events are queued before the single Poll, so the second report is already waiting while
    // the first is handled. Life must still end at 15, not 20, and loads at 2, not 3.
    for (AdEvent e : c.events) a.ads->report(ad, e);
    a.ads->Poll();
    EXPECT_EQ(GM::data_Life, 10 + c.life);
    EXPECT_EQ(a.ads->loadedAdUnits.size(), c.loads);
    EXPECT_TRUE(ad->destroyed());
  }
}

TEST(GoogleAds, TheVideoOnScreenIsKeptUntilItCloses) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(1);
  auto ad = a.ads->lastAd();
  // Life starts at 100, so 105 is one grant. The close that follows must add nothing and only then
  // replace the ad, taking the loads from 1 to 2.
  a.report(ad, {AdEvent::FullScreenContentOpened, AdEvent::ImpressionRecorded, AdEvent::Clicked, AdEvent::Paid});
  EXPECT_EQ(GM::data_Life, 105);  // paid grants
  EXPECT_FALSE(ad->destroyed());  // but the ad on screen stays
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 1u);
  a.report(ad, {AdEvent::FullScreenContentClosed});
  EXPECT_EQ(GM::data_Life, 105);
  EXPECT_TRUE(ad->destroyed());
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 2u);
  for (const char* l : {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                        "Rewarded ad was clicked.", "Rewarded ad full screen content closed.",
                        "Rewarded ad reported again; its reward was already granted.", "Destroying rewarded ad."})
    EXPECT_EQ(logged(l), 1u) << l;
}

TEST(GoogleAds, ARestVideoReportedTwiceRestsOnce) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  // Goes through the real button instead of request(), so the purpose of 2 is set by the game
  // itself.
  ASSERT_TRUE(a.g.tap("RestBtn"));
  a.g.frames(2);
  EXPECT_EQ(GoogleAds::AdsNum, 2);
  auto ad = a.ads->lastAd();
  ASSERT_TRUE(ad && ad->shown);
  for (AdEvent e : {AdEvent::FullScreenContentOpened, AdEvent::Paid, AdEvent::FullScreenContentClosed})
    a.ads->report(ad, e);
  // Whole frames instead of a bare Poll, because the play screen has to take the raised flag and
  // begin the rest.
  a.g.frames(2);
  EXPECT_EQ(GamePlayMgr::ActionStat, 4);
  EXPECT_TRUE(GamePlayMgr::restActChk);
  ASSERT_TRUE(a.g.until([] { return GamePlayMgr::ActionStat == 0 && !ActionMgr::actionChk; }, 60 * 10));
  // Time for a leftover second grant to start another rest, which would show as a changed
  // ActionStat.
  a.g.frames(10);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);  // no second rest
}

TEST(GoogleAds, AFailureToShowIsLoggedReloadsAndGrantsNothing) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(1);
  auto ad = a.ads->lastAd();
  // A failure lets the ad go and loads another just as a close does, but without the grant: life
  // stays at 100, although purpose 1 would have made it 105.
  a.ads->report(ad, AdEvent::FullScreenContentFailed, "The screen is busy.");
  a.ads->Poll();
  EXPECT_EQ(logged("Rewarded ad failed to open full screen content with error : The screen is busy."), 1u);
  EXPECT_EQ(GM::data_Life, 100);
  EXPECT_TRUE(ad->destroyed());
  EXPECT_EQ(a.ads->loadedAdUnits.size(), 2u);
}

TEST(GoogleAds, TheEarnedRewardCallbackOnlyLogs) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(1);
  // The amount and type reach only the log. What a video gives depends on the purpose and comes
  // with the paid or closed event.
  a.ads->earnReward(a.ads->lastAd(), {2.5, "coins"});
  a.ads->Poll();
  EXPECT_EQ(logged("Rewarded ad granted a reward: 2.5 coins"), 1u);
  EXPECT_EQ(GM::data_Life, 100);
}

TEST(GoogleAds, EventsArriveOnlyInTheFrameStep) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(1);
  // Reported on the client directly, since the fixture's report() would poll at once and hide the
  // wait.
  a.ads->report(a.ads->lastAd(), AdEvent::FullScreenContentClosed);
  EXPECT_EQ(a.ads->pendingEvents(), 1u);
  EXPECT_EQ(GM::data_Life, 100);  // queued, not run where it was reported
  a.g.frames(1);
  EXPECT_EQ(a.ads->pendingEvents(), 1u);  // delivered; the fresh ad's load answer waits a frame
  EXPECT_EQ(GM::data_Life, 105);
}

TEST(GoogleAds, EventsOfAVideoWhoseScreenWentAwayAreDropped) {
  AdGame a;
  ASSERT_TRUE(a.boot());
  a.request(1);
  // Held here so that the network can still report on the ad after its screen has gone.
  auto ad = a.ads->lastAd();
  a.g.engine().LoadScreen(4);
  a.g.frames(2);
  EXPECT_TRUE(ad->destroyed());
  a.ads->report(ad, AdEvent::FullScreenContentClosed);
  a.g.frames(2);
  EXPECT_EQ(GM::data_Life, 100);
  // Not even the log line appears, so the late event did not reach the handler at all.
  EXPECT_EQ(logged("Rewarded ad full screen content closed."), 0u);
}

TEST(GoogleAds, TheInitialisationStateIsAClassWideField) {
  // Set to true first, so that the reset has something to undo. If the value survived, a later
  // game in the same process would skip its initialisation.
  GoogleAds::_isInitialized = true;
  engine::resetClassFields();
  EXPECT_FALSE(GoogleAds::_isInitialized.has_value());
  bool listed = false;
  // An empty optional is listed as none, and the field must appear under its class name.
  for (auto& l : engine::ClassFields::instance().dump()) listed |= l == "GoogleAds._isInitialized=none";
  EXPECT_TRUE(listed);
}

}  // namespace
