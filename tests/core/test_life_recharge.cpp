// The life recharge countdown, the catch-up for the time the game was away, "Full" and the clock
// text, run by GM's per-frame step. A bare engine with only GM lets each frame be stepped with
// the frame time a case needs; the last cases run the whole game twice on one data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/save_info.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "support/harness.h"

using engine::DateTime;

namespace {

const DateTime kNow = DateTime::fromUnixSeconds(1'800'000'000);

class Recharge : public testing::Test {
 protected:
  void SetUp() override {
    engine::resetClassFields();
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    engine::Services s;
    s.clock = &clock_;
    s.device = &device_;
    s.prefs = &prefs_;
    eng_ = std::make_unique<engine::Engine>(s);
  }
  void TearDown() override { eng_.reset(); }

  // GM as the intro screen has it; its start runs in the first frame.
  GM* addGM() {
    engine::Object* o = eng_->persistentRoot()->addChild("GameManager");
    engine::Object* quit = o->addChild("QuitPop");
    auto* gm = static_cast<GM*>(eng_->attach(o, std::make_unique<GM>(), {{"_QuitPop", quit}}));
    EXPECT_NE(gm, nullptr);
    return gm;
  }
  // Away for `seconds` with `life` points and a saved countdown of `timer` seconds, then the
  // first frame.
  GM* startAfterAway(double seconds, int life, int timer, float dt = 1.0f / 60) {
    GM::lastPlayTime = DateTime{kNow.ticks - static_cast<int64_t>(seconds * DateTime::kTicksPerSecond)};
    GM::data_Life = life;
    GM::freeLifeTimer = timer * 1000;
    GM* gm = addGM();
    frame(dt);
    return gm;
  }
  void frame(float dt = 1.0f / 60) { eng_->frame(dt); }

  engine::FixedClock clock_{kNow};
  engine::DesktopDevice device_{"English"};
  engine::MemoryPreferenceStore prefs_;
  std::unique_ptr<engine::Engine> eng_;
};

TEST_F(Recharge, CountdownPassingZeroAddsThePointNextFrameAndFullAfter) {
  startAfterAway(0, 25, 0);  // no catch-up left: it ends with "Full" at once
  ASSERT_FALSE(GM::startLifeChk);
  GM::data_Life = 19;
  GM::freeLifeTimer = 500;  // ms
  GM::lifeChargeChk = true;

  frame(0.6f);
  EXPECT_EQ(GM::freeLifeTimer, -100);
  EXPECT_EQ(GM::timeText, "00 : 00");
  EXPECT_EQ(GM::data_Life, 19);

  GamePlayMgr::statResetChk = false;
  DataManager::saveData = false;
  frame(0.6f);
  EXPECT_EQ(GM::data_Life, 20);
  EXPECT_EQ(GM::freeLifeTimer, GM::kRechargeMs);
  EXPECT_TRUE(GamePlayMgr::statResetChk);
  EXPECT_TRUE(DataManager::saveData);  // the point is saved
  EXPECT_TRUE(GM::lifeChargeChk);

  frame(0.6f);
  EXPECT_EQ(GM::timeText, "Full");
  EXPECT_FALSE(GM::lifeChargeChk);
  EXPECT_EQ(GM::freeLifeTimer, GM::kRechargeMs);  // the countdown stopped
}

TEST_F(Recharge, ClockTextShowsMinutesAndSecondsOfTheCountdown) {
  startAfterAway(0, 25, 0);
  const struct {
    int timer;  // ms
    const char* text;
  } cases[] = {{125'500, "02 : 05"}, {180'000, "02 : 59"}, {59'990, "00 : 59"}, {900, "00 : 00"},
               {3'725'500, "03 : 00"}};  // a countdown beyond one interval is held to it as it changes
  for (const auto& c : cases) {
    GM::data_Life = 10;
    GM::lifeChargeChk = true;
    GM::freeLifeTimer = c.timer;
    frame(0.001f);
    EXPECT_EQ(GM::timeText, c.text) << c.timer;
  }
}

TEST_F(Recharge, LifeAboveTheLimitEndsTheCountdownNextFrame) {
  startAfterAway(0, 25, 0);
  GM::data_Life = 10;
  GM::lifeChargeChk = true;
  GM::freeLifeTimer = 90'000;
  frame();
  EXPECT_TRUE(GM::lifeChargeChk);
  GM::data_Life = 25;  // a reward
  frame();
  EXPECT_FALSE(GM::lifeChargeChk);
  EXPECT_EQ(GM::timeText, "Full");
  EXPECT_EQ(GM::data_Life, 25);
}

TEST_F(Recharge, ThousandSecondsAwayGiveFivePointsAndTheRestComesOffTheCountdown) {
  GM* gm = startAfterAway(1000, 3, 100);
  EXPECT_EQ(GM::data_Life, 4);
  EXPECT_TRUE(DataManager::saveData);  // every point is saved as it comes
  for (int i = 0; i < 4; ++i) {
    DataManager::saveData = false;
    frame();
    EXPECT_TRUE(DataManager::saveData) << i;
  }
  EXPECT_EQ(GM::data_Life, 8);
  EXPECT_EQ(gm->passedTimeSecond, 100);
  EXPECT_FALSE(GM::lifeChargeChk);

  DataManager::saveData = false;
  frame();  // the remainder goes to the countdown, and a save is asked for
  EXPECT_EQ(GM::freeLifeTimer, 0);
  EXPECT_TRUE(GM::lifeChargeChk);
  EXPECT_TRUE(gm->firstTimeChk);
  EXPECT_TRUE(DataManager::saveData);
  EXPECT_EQ(GM::data_Life, 8);

  frame();  // below zero
  EXPECT_LT(GM::freeLifeTimer, 0);
  EXPECT_EQ(GM::data_Life, 8);
  frame();  // the ninth point
  EXPECT_EQ(GM::data_Life, 9);
  EXPECT_EQ(GM::freeLifeTimer, GM::kRechargeMs);
  EXPECT_TRUE(GM::startLifeChk);  // stays set; only reaching 20 ends it
}

TEST_F(Recharge, AShortAbsenceOvershootingTheCountdownIsNotCarriedOver) {
  startAfterAway(170, 5, 10);
  EXPECT_EQ(GM::data_Life, 5);
  EXPECT_EQ(GM::freeLifeTimer, -160'000);
  EXPECT_TRUE(GM::lifeChargeChk);
  frame();
  EXPECT_EQ(GM::data_Life, 6);
  EXPECT_EQ(GM::freeLifeTimer, GM::kRechargeMs);
}

// A clock set back grants nothing and lengthens the countdown by the difference, but only up to
// one interval: however far back the clock went, the countdown shows within 00 : 00 to 03 : 00,
// counts down a second a second, and the next point comes when it runs out.
TEST_F(Recharge, AClockSetBackGivesACountdownWithinOneIntervalThatCountsDown) {
  const struct {
    const char* what;
    double away;  // seconds, negative: the clock is behind the last play time
    int saved;    // the time record's countdown, s
    int countdown;  // after the catch-up, ms
    const char* textAfterASecond;
  } cases[] = {{"a minute back", -60, 100, 160'000, "02 : 39"},
               {"a day back", -86'400, 98, 180'000, "02 : 59"},
               {"ten days back", -864'000, 98, 180'000, "02 : 59"},
               {"beyond what the count of seconds holds", -2e11, 98, 180'000, "02 : 59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    startAfterAway(c.away, 5, c.saved);
    EXPECT_EQ(GM::data_Life, 5);
    EXPECT_TRUE(GM::lifeChargeChk);
    EXPECT_EQ(GM::freeLifeTimer, c.countdown);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(GM::freeLifeTimer, c.countdown - 1000);
    EXPECT_EQ(GM::timeText, c.textAfterASecond);
    const int framesLeft = (c.countdown - 1000) * 60 / 1000;
    for (int i = 0; i < framesLeft; ++i) {
      frame();
      ASSERT_GE(GM::freeLifeTimer, -20);  // within the interval the whole way down
      ASSERT_LE(GM::freeLifeTimer, GM::kRechargeMs);
    }
    EXPECT_EQ(GM::data_Life, 5);
    frame();
    frame();
    EXPECT_EQ(GM::data_Life, 6);
    EXPECT_EQ(GM::freeLifeTimer, GM::kRechargeMs);
  }
}

TEST_F(Recharge, FirstRunFillsToTwentyThenTheFirstCountdownPointComesWithinTwoFrames) {
  GM::data_Life = 0;
  GM* gm = addGM();  // no time record: the last play time is the minimum
  frame();
  EXPECT_EQ(gm->passedTimeSecond, std::numeric_limits<int>::max() - 180);
  for (int i = 0; i < 19; ++i) frame();
  EXPECT_EQ(GM::data_Life, 20);
  EXPECT_TRUE(GM::startLifeChk);
  frame();
  EXPECT_FALSE(GM::startLifeChk);
  EXPECT_EQ(GM::timeText, "Full");

  GM::data_Life = 13;  // an action took 7, and starts the countdown
  GM::lifeChargeChk = true;
  frame();
  frame();
  EXPECT_EQ(GM::data_Life, 14);
}

TEST_F(Recharge, RestartWithFiftyMorePointsEndsTheCatchUpAtOnce) {
  startAfterAway(0, 25, 0);
  for (int passed : {0, 100, 5000}) {
    GM::data_Life = 12 + 50;
    GM::startLifeChk = true;
    GM::timeText.clear();
    GM::instance()->passedTimeSecond = passed;
    frame();
    EXPECT_FALSE(GM::startLifeChk) << passed;
    EXPECT_EQ(GM::timeText, "Full");
    EXPECT_EQ(GM::data_Life, 62);
  }
}

TEST_F(Recharge, CatchUpAtTheLimitEndsWithFullWithoutTouchingTheCountdown) {
  startAfterAway(100000, 20, 42);
  EXPECT_FALSE(GM::startLifeChk);
  EXPECT_EQ(GM::timeText, "Full");
  EXPECT_EQ(GM::freeLifeTimer, 42'000);
  EXPECT_EQ(GM::data_Life, 20);
}

}  // namespace

// The whole game on a data folder: life won while playing survives closing and starting again.
namespace {

namespace fs = std::filesystem;

class RechargeInGame : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("recharge-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // One run of the game on the folder; `body` plays it, then the game goes away.
  template <class F>
  void run(F&& body) {
    testing_support::GameOptions o;
    o.dataDir = dir_.string();
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    body(g);
  }
  void store(const engine::SaveInfo& game, const engine::SaveInfo& time) {
    std::string warning;
    auto prefs = engine::openFilePreferenceStore(dir_.string(), &warning);
    prefs->setString(DataManager::kGameKey, engine::encodeSaveInfo(game, DataManager::kDefaultLibrary));
    prefs->setString(DataManager::kTimeKey, engine::encodeSaveInfo(time, DataManager::kDefaultLibrary));
    ASSERT_TRUE(prefs->save());
  }
  static engine::SaveInfo gameAt(int life) {
    engine::SaveInfo s;
    s.save_firstChk = s.save_soundOnChk = true;
    s.save_languageNum = 2;
    s.save_Gen = 1;
    s.save_Day = 49;
    s.save_Life = life;
    return s;
  }
  // The harness's clock stands still at kNow, so the second run finds no time away.
  static engine::SaveInfo timeAt(double secondsAgo, int countdown) {
    engine::SaveInfo s;
    s.save_lastPlayTime = engine::nrbf::dateTimeRaw(
        DateTime{kNow.ticks - static_cast<int64_t>(secondsAgo * DateTime::kTicksPerSecond)},
        engine::nrbf::DateTimeKind::Utc);
    s.save_freeLifeTimer = countdown;
    return s;
  }

  fs::path dir_;
};

TEST_F(RechargeInGame, PointsOfTheCatchUpAndOfTheCountdownSurviveARestart) {
  const struct {
    const char* what;
    double away;
    int countdown;
    int life, lifeAfter;
  } cases[] = {
      {"catch-up ending at Full", 100000, 0, 3, 20},
      {"catch-up handing over to the countdown", 1000, 150, 3, 8},
      {"a countdown point", 0, 1, 10, 11},
  };
  for (const auto& c : cases) {
    SetUp();
    store(gameAt(c.life), timeAt(c.away, c.countdown));
    run([&](testing_support::Game& g) {
      g.seconds(2.5);  // at most one countdown point comes in this time
      EXPECT_EQ(GM::data_Life, c.lifeAfter) << c.what;
    });
    run([&](testing_support::Game& g) {
      g.frames(2);
      EXPECT_EQ(GM::data_Life, c.lifeAfter) << c.what << ": the life won was lost";
    });
  }
}

}  // namespace

// A game killed (no closing save) and started again pays each second away once: every save of
// the catch-up and of the countdown writes the time record with the game record, dated back by
// the time away not yet paid for.
namespace {

TEST_F(RechargeInGame, AKillAfterACatchUpFollowedByAStartGivesTheTimeAwayOnce) {
  const struct {
    const char* what;
    int killAtLife;      // the kill comes once this point is on storage
    double startsLater;  // seconds after the kill
    int lifeAfter;       // when the second run's catch-up is through
    int countdownAfter;  // s, whole
  } cases[] = {
      // 1000 s away with 3 points and 100 s on the countdown: 5 points, the rest (100 s) off
      // the countdown, which then gives the ninth point at once.
      {"killed after two points of the catch-up", 5, 0, 8, 0},
      {"killed after the catch-up and a countdown point", 9, 400, 11, 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    store(gameAt(3), timeAt(1000, 100));
    testing_support::GameOptions o;
    o.dataDir = dir_.string();
    auto first = std::make_unique<testing_support::Game>(o);
    ASSERT_TRUE(first->boot());
    ASSERT_TRUE(first->until([&] { return GM::data_Life == c.killAtLife; }, 60));
    first->frames(1);  // the save component writes it in the next frame
    testing_support::killGame(first, dir_.string());

    testing_support::Game again(o);
    again.clock->advanceSeconds(c.startsLater);
    ASSERT_TRUE(again.boot());
    ASSERT_TRUE(again.until([&] { return GM::instance()->firstTimeChk; }, 60));
    EXPECT_EQ(GM::data_Life, c.lifeAfter);
    EXPECT_EQ(GM::freeLifeTimer / 1000, c.countdownAfter);
  }
}

}  // namespace
