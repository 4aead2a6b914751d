// Saves made while an outdoor week runs. The week's days lower the day count and raise stats,
// and a restarted game starts at home: so such a save writes the record as it stood when the
// week began, with only the change that asked for it (sound, language, life won). The whole
// game runs on a data folder and is started again on it, as a player closing it would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/localization/localization.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/serialization/save_info.h"
#include "support/harness.h"

using engine::SaveInfo;
using testing_support::Game;
using testing_support::GameOptions;

namespace {

namespace fs = std::filesystem;

class WeekSaves : public testing::Test {
 protected:
  // Also a fresh start within a test: the game still running goes first.
  void SetUp() override {
    game_.reset();
    dir_ = fs::temp_directory_path() / ("week-saves-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    game_.reset();
    fs::remove_all(dir_);
  }

  // A run of the game on the folder (the one before goes away first, writing its time record).
  Game& start() {
    game_.reset();
    GameOptions o;
    o.dataDir = dir_.string();
    game_ = std::make_unique<Game>(o);
    EXPECT_TRUE(game_->boot());
    game_->frames(2);
    return *game_;
  }
  void quit() { game_.reset(); }
  void kill() { testing_support::killGame(game_, dir_.string()); }
  std::optional<SaveInfo> stored() {
    auto prefs = engine::openFilePreferenceStore(dir_.string(), nullptr);
    auto text = prefs->getString(DataManager::kGameKey);
    return text ? engine::decodeSaveInfo(*text) : std::nullopt;
  }
  void store(const SaveInfo& s) {
    auto prefs = engine::openFilePreferenceStore(dir_.string(), nullptr);
    prefs->setString(DataManager::kGameKey, engine::encodeSaveInfo(s, DataManager::kDefaultLibrary));
    ASSERT_TRUE(prefs->save());
  }

  // From home: out, and the gym week starts.
  void beginWeek(Game& g) {
    ASSERT_TRUE(g.tap("OuterBtn"));
    g.seconds(1.1);
    ASSERT_TRUE(g.tap("GymBtn"));
    g.frames(1);
  }
  // The week plays to its end (the day-end or the ending button), phone events answered.
  bool finishWeek(Game& g) {
    return g.until([&] { return g.shown("DayEndBtn") || g.shown("EndOutBtn"); }, 60 * 90);
  }

  fs::path dir_;
  std::unique_ptr<Game> game_;
};

// A game in progress at home on day 28, the week before the mini-game offer.
SaveInfo dayTwentyEight() {
  SaveInfo s;
  s.save_soundOnChk = true;
  s.save_firstChk = true;
  s.save_languageNum = 2;
  s.save_Gen = 3;
  s.save_Day = 28;
  s.save_Life = 60;
  s.save_Hungry = 40;
  s.save_Stress = 30;
  s.save_Dirty = 20;
  s.save_Power = 100;
  s.save_Charm = 90;
  s.save_Int = 80;
  s.save_Gamsu = 70;
  return s;
}

TEST_F(WeekSaves, ASaveDuringAWeekWritesTheWeeksStartWithOnlyItsOwnChange) {
  const SaveInfo before = dayTwentyEight();
  const struct {
    const char* what;
    int daysDone;  // outdoor days ended when the save is asked for
    std::function<void(Game&)> ask;
    std::function<void(SaveInfo&)> change;  // what the stored record shows besides the week's start
  } cases[] = {
      {"sound switched off on day 1", 0,
       [](Game& g) {
         g.tap("OptionBtn");
         g.frames(1);
         g.tap("SoundOnBtn");  // shows "on": the tap turns the sound off
         g.frames(1);
         g.tap("OptionClose");
       },
       [](SaveInfo& s) { s.save_soundOnChk = false; }},
      {"language chosen on day 3", 2,
       [](Game& g) {
         g.tap("OptionBtn");
         g.frames(1);
         g.tap("OptionLang");
         g.frames(1);
         g.tap("Language_ja_Btn");
         g.frames(1);
         g.tap("LangChangeYes");
         g.frames(1);
         g.tap("OptionClose");
       },
       [](SaveInfo& s) { s.save_languageNum = 3; }},
      {"free life reward on day 5", 4,
       [](Game&) {
         GM::data_Life += 5;  // as the rewarded video grants it
         DataManager::saveData = true;
       },
       [](SaveInfo& s) { s.save_Life += 5; }},
      {"countdown point on day 6", 5,
       [](Game&) {
         GM::data_Life = 12;  // below the limit: the countdown runs
         GM::lifeChargeChk = true;
         GM::freeLifeTimer = 100;  // ms
       },
       [](SaveInfo& s) { s.save_Life = 12 + 1 + 7; }},  // the point, and the week's cost back
      {"sound switched on the last day, after its report", 7,
       [](Game& g) {
         GM::soundOnChk = false;
         g.call("GamePlayMgr.SoundOnBtn");
       },
       [](SaveInfo& s) { s.save_soundOnChk = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    store(before);
    Game& g = start();
    beginWeek(g);
    ASSERT_EQ(GM::data_Life, before.save_Life - 7);
    // The save comes while the chosen day runs (after the seventh day's report, before its end).
    ASSERT_TRUE(g.until([&] {
      return c.daysDone == 7 ? GamePlayMgr::outActionCount == 7
                             : GamePlayMgr::outActionCount >= c.daysDone && GamePlayMgr::actionTimeChk;
    }));
    c.ask(g);
    g.seconds(0.5);
    ASSERT_FALSE(g.shown("DayEndBtn"));  // still within the week
    if (c.daysDone > 0) {
      ASSERT_LT(GM::data_Day, 28);
    }
    ASSERT_GT(GM::data_Power + GM::data_Charm, before.save_Power + before.save_Charm);
    quit();

    SaveInfo want = before;
    c.change(want);
    ASSERT_EQ(stored(), want);

    // Started again: at home on the week's first day, which plays again whole.
    Game& again = start();
    EXPECT_TRUE(ActionMgr::inhouseChk);
    EXPECT_EQ(GM::data_Day, 28);
    EXPECT_EQ(GM::data_Power, before.save_Power);
    EXPECT_EQ(GM::data_Charm, before.save_Charm);
    beginWeek(again);
    ASSERT_TRUE(finishWeek(again));
    EXPECT_EQ(GM::data_Day, 21);
    EXPECT_TRUE(again.shown("DayEndBtn"));
  }
}

// Saved mid-week at several points of a generation (the first case is the review's
// reproduction: the sound switched off on the second day of a new game), closed, started
// again and played on: whole weeks down to day 0, the offer on day 21, the ending.
TEST_F(WeekSaves, AGameSavedMidWeekRunsInWholeWeeksToTheOfferAndTheEnding) {
  const struct {
    int weekStart;  // the day at home when the week began
    int saveOn;     // the day count when the save is asked for
    bool minigamePlayed;
  } cases[] = {{49, 47, false}, {28, 23, false}, {21, 17, true}, {7, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("week from day " + std::to_string(c.weekStart) + ", saved on day " + std::to_string(c.saveOn));
    SetUp();
    SaveInfo at = dayTwentyEight();
    at.save_Day = c.weekStart;
    at.save_Life = 100;
    at.save_MinigameChk = c.minigamePlayed;
    if (c.weekStart != 49) store(at);
    {
      Game& g = start();  // day 49: a new game
      ASSERT_EQ(GM::data_Day, c.weekStart);
      ASSERT_FALSE(g.shown("MiniGamePop"));
      beginWeek(g);
      ASSERT_TRUE(g.until([&] { return GM::data_Day == c.saveOn; }));
      g.tap("OptionBtn");
      g.frames(1);
      g.tap("SoundOnBtn");
      g.frames(1);
      g.tap("OptionClose");
      g.frames(30);
      quit();
    }
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->save_Day, c.weekStart);
    EXPECT_FALSE(stored()->save_soundOnChk);

    Game& g = start();
    bool offered = false;
    for (int day = c.weekStart; day > 0; day -= 7) {
      SCOPED_TRACE("the week from day " + std::to_string(day));
      ASSERT_TRUE(ActionMgr::inhouseChk);
      ASSERT_EQ(GM::data_Day, day);
      if (GM::data_Day == 21 && !c.minigamePlayed) {
        ASSERT_TRUE(g.until([&] { return g.shown("MiniGamePop"); }, 10));
        offered = true;
        ASSERT_TRUE(g.tap("MiniGameChoice1"));
        ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 6; }, 60 * 3));
        ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 60 * 60));
        g.frames(2);
      }
      beginWeek(g);
      ASSERT_TRUE(finishWeek(g));
      ASSERT_EQ(GM::data_Day, day - 7);
      ASSERT_EQ(stored()->save_Day % 7, 0);
      if (GM::data_Day > 0) {
        ASSERT_TRUE(g.tap("DayEndBtn"));
        g.seconds(1.1);
      }
    }
    EXPECT_EQ(offered, !c.minigamePlayed);
    EXPECT_TRUE(g.shown("EndOutBtn"));
    ASSERT_TRUE(g.tap("EndOutBtn"));
    ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 5; }, 60 * 3));  // the ending
    g.frames(2);
    EXPECT_EQ(stored()->save_Day, 0);
  }
}

// The week is saved as its end buttons show: a game closed or killed there starts again at
// home on the next week (after the last week, with the ending button), the week's gains kept.
TEST_F(WeekSaves, AWeekWhoseWindowClosesAtItsEndButtonsRestartsAtTheNextWeek) {
  const struct {
    int weekStart;
    const char* button;  // what the week's end shows
    bool killed;
  } cases[] = {{28, "DayEndBtn", false}, {7, "EndOutBtn", false}, {28, "DayEndBtn", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.killed ? ", killed" : ", closed"));
    SetUp();
    SaveInfo at = dayTwentyEight();
    at.save_Day = c.weekStart;
    at.save_MinigameChk = true;
    store(at);
    Game& g = start();
    beginWeek(g);
    ASSERT_TRUE(finishWeek(g));
    ASSERT_TRUE(g.shown(c.button));
    g.frames(1);  // the window closes a frame after the buttons came
    const int power = GM::data_Power, charm = GM::data_Charm, life = GM::data_Life;
    ASSERT_GT(power + charm, at.save_Power + at.save_Charm);
    if (c.killed) kill();
    else quit();

    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->save_Day, c.weekStart - 7);
    Game& again = start();
    EXPECT_TRUE(ActionMgr::inhouseChk);
    EXPECT_EQ(GM::data_Day, c.weekStart - 7);
    EXPECT_EQ(GM::data_Power, power);
    EXPECT_EQ(GM::data_Charm, charm);
    EXPECT_EQ(GM::data_Life, life);
    EXPECT_EQ(again.shown("EndInBtn"), c.weekStart == 7);
  }
}

// A count already run past the end (a fault elsewhere, an older game's save) still ends the
// week with the ending button, and neither shows nor stores a day below 0.
TEST_F(WeekSaves, AWeekRunningPastDayZeroEndsAtTheEnding) {
  Game& g = start();
  GM::data_Day = 3;
  GamePlayMgr::statResetChk = true;
  beginWeek(g);
  ASSERT_TRUE(finishWeek(g));
  EXPECT_EQ(GM::data_Day, 0);
  EXPECT_TRUE(g.shown("EndOutBtn"));
  EXPECT_FALSE(g.shown("DayEndBtn"));
  g.call("GamePlayMgr.SoundOffBtn");  // a save now, the week over
  g.frames(1);
  EXPECT_EQ(stored()->save_Day, 0);
  GM::data_Day = -2;  // however the count got there
  DataManager::saveData = true;
  g.frames(1);
  EXPECT_EQ(stored()->save_Day, 0);
}

}  // namespace
