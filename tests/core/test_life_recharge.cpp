// The life recharge countdown, the catch-up for the time the game was away, "Full" and the clock
// text, run by GM's per-frame step. A bare engine with only GM lets each frame be stepped with
// the frame time a case needs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"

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
  // Away for `seconds` with `life` points and a saved countdown of `timer`, then the first frame.
  GM* startAfterAway(double seconds, int life, float timer, float dt = 1.0f / 60) {
    GM::lastPlayTime = DateTime{kNow.ticks - static_cast<int64_t>(seconds * DateTime::kTicksPerSecond)};
    GM::data_Life = life;
    GM::freeLifeTimer = timer;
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
  GM::freeLifeTimer = 0.5f;
  GM::lifeChargeChk = true;

  frame(0.6f);
  EXPECT_NEAR(GM::freeLifeTimer, -0.1f, 1e-5);
  EXPECT_EQ(GM::timeText, "00 : 00");
  EXPECT_EQ(GM::data_Life, 19);

  GamePlayMgr::statResetChk = false;
  frame(0.6f);
  EXPECT_EQ(GM::data_Life, 20);
  EXPECT_EQ(GM::freeLifeTimer, 180);
  EXPECT_TRUE(GamePlayMgr::statResetChk);
  EXPECT_TRUE(GM::lifeChargeChk);

  frame(0.6f);
  EXPECT_EQ(GM::timeText, "Full");
  EXPECT_FALSE(GM::lifeChargeChk);
  EXPECT_EQ(GM::freeLifeTimer, 180);  // the countdown stopped
}

TEST_F(Recharge, ClockTextShowsMinutesAndSecondsOfTheCountdown) {
  startAfterAway(0, 25, 0);
  const struct {
    float timer;
    const char* text;
  } cases[] = {{125.5f, "02 : 05"}, {180.0f, "02 : 59"}, {59.99f, "00 : 59"}, {0.9f, "00 : 00"}, {3725.5f, "02 : 05"}};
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
  GM::freeLifeTimer = 90;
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
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(GM::data_Life, 8);
  EXPECT_EQ(gm->passedTimeSecond, 100);
  EXPECT_FALSE(GM::lifeChargeChk);
  EXPECT_FALSE(DataManager::saveData);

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
  EXPECT_EQ(GM::freeLifeTimer, 180);
  EXPECT_TRUE(GM::startLifeChk);  // stays set; only reaching 20 ends it
}

TEST_F(Recharge, AShortAbsenceOvershootingTheCountdownIsNotCarriedOver) {
  startAfterAway(170, 5, 10);
  EXPECT_EQ(GM::data_Life, 5);
  EXPECT_EQ(GM::freeLifeTimer, -160);
  EXPECT_TRUE(GM::lifeChargeChk);
  frame();
  EXPECT_EQ(GM::data_Life, 6);
  EXPECT_EQ(GM::freeLifeTimer, 180);
}

TEST_F(Recharge, ClockSetBackGrantsNothingAndLengthensTheCountdown) {
  startAfterAway(-500, 5, 100);
  EXPECT_EQ(GM::data_Life, 5);
  EXPECT_EQ(GM::freeLifeTimer, 600);
  EXPECT_TRUE(GM::lifeChargeChk);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(GM::data_Life, 5);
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
  EXPECT_EQ(GM::freeLifeTimer, 42);
  EXPECT_EQ(GM::data_Life, 20);
}

}  // namespace
