// Recordings and the script library, run through the game program: a session written down by
// --record replays to the same state, and the library's scripts play whole generations.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/app/options.h"
#include "platform/app/runtime.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "support/cli.h"

using testing_support::hasLine;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::writeTemp;

namespace {

std::string script(const std::string& name) { return std::string(GAME_SCRIPTS_DIR) + "/" + name; }

// Runs a session with --record, replays the recording and expects the same final state; returns
// the recording.
std::string recordAndReplay(const std::string& args, const std::string& name, const std::string& env = {}) {
  const std::string rec = testing_support::tempPath(name);
  std::remove(rec.c_str());
  auto played = runGame(args + " --record " + rec + " --dump-state", env, false);
  EXPECT_EQ(played.code, 0) << played.out;
  const std::string recording = readFile(rec);
  // The replay, recorded in turn, is the same recording: nothing of the session was left out.
  auto replayed = runGame("--headless --dump-state --script " + rec + " --record " + rec + ".again", {}, false);
  EXPECT_EQ(replayed.code, 0) << replayed.out;
  EXPECT_EQ(replayed.out, played.out) << recording;
  EXPECT_EQ(readFile(rec + ".again"), recording);
  return recording;
}

TEST(Replay, AHeadlessSessionOfTapsByCoordinatesReplaysToTheSameState) {
  // A player's taps, as a window would give them: points on the canvas.
  const std::string s = writeTemp("touches.txt",
                                  "start-screen 4\n"
                                  "until screen == 4\n"
                                  "+0.5 touch 105 1060\n"  // the feed button
                                  "until GamePlayMgr.ActionStat == 0 within 10\n"
                                  "until ActionMgr.actionChk == false\n"
                                  "+0.3 touch 360 940\n"   // between the rows: nothing there
                                  "+0.2 touch 270 1200\n"  // go out
                                  "+1.5 touch 105 1060\n"  // the gym
                                  "+9 key back\n"          // the quit dialog, in the middle of the week
                                  "+1 key back\n");
  const std::string rec = recordAndReplay("--headless --seed 11 --script " + s, "touches-rec.txt");
  // A tap that pressed a button is written as that button; one that pressed nothing, as its point.
  EXPECT_NE(rec.find(" tap FoodBtn\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find(" tap GymBtn\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find(" touch 360 940\n"), std::string::npos) << rec;
  EXPECT_NE(rec.find(" key back\n"), std::string::npos) << rec;
  EXPECT_TRUE(std::regex_search(rec, std::regex("\nseed 11\nstart-screen 4\n"))) << rec;
  EXPECT_TRUE(std::regex_search(rec, std::regex("\n[0-9.]+ end\n$"))) << rec;
}

TEST(Replay, ASwipeScrollsTheAlbumToItsLastRowOpeningNothingAndReplays) {
  // A finger swipes up over the album (21 endings, 7 rows; 3 show): the list glides to its end
  // and no ending opens (the album holds the input, 11). A tap then opens the middle entry of
  // the last row (17: the detail). The session, written as press, moves and release, replays.
  const std::string swiped = testing_support::tempPath("swiped.txt"), tapped = testing_support::tempPath("tapped.txt");
  const std::string s = writeTemp("swipe.txt",
                                  "start-screen 4\n"
                                  "until screen == 4 within 5\n"
                                  "until hidden FadeOutBlackTmpl#1 within 5\n"
                                  "tap AlbumBtn\n"
                                  "until shown AlbumPop within 5\n"
                                  "+0.5 drag 360 1000 360 300 0.25\n"
                                  "+2 dump " + swiped + "\n"
                                  "touch 360 915\n"
                                  "+1 dump " + tapped + "\n");
  const std::string rec = recordAndReplay("--headless --seed 3 --script " + s, "swipe-rec.txt");
  EXPECT_TRUE(hasLine(readFile(swiped), "GM.menuChk=11"));
  EXPECT_TRUE(hasLine(readFile(tapped), "GM.menuChk=17"));
  EXPECT_TRUE(hasLine(readFile(tapped), "AlbumMgr.selectedId=19"));  // the 20th ending: row 7
  EXPECT_TRUE(std::regex_search(rec, std::regex("\n[0-9.]+ press 360 1000\n[0-9.]+ move 360 953.33"))) << rec;
  EXPECT_TRUE(std::regex_search(rec, std::regex("\n([0-9.]+) move 360 300\n\\1 release 360 300\n"))) << rec;
  EXPECT_TRUE(std::regex_search(rec, std::regex(" tap AlbumEntry[A-Za-z]*#20\n"))) << rec;  // the 20th card's button
}

TEST(Replay, ARecordedCardGameReplays) {
  // The card game turns copies of one card template: the recording names each by its place.
  const std::string rec = recordAndReplay("--headless --seed 4 --script " + script("gen-play.txt"), "cards-rec.txt");
  for (int k : {1, 2, 15, 16}) EXPECT_NE(rec.find(" tap ArtCardTmpl#" + std::to_string(k) + "\n"), std::string::npos) << k;
  EXPECT_NE(rec.find(" tap ArtResultBtn\n"), std::string::npos);
}

TEST(Replay, AWindowSessionReplaysHeadless) {
  // The window applies its input at logic steps as the headless loop does: what a window
  // session recorded, a headless run plays to the same state.
  const std::string dir = testing_support::tempPath("window-data");
  std::filesystem::remove_all(dir);
  const std::string s = writeTemp("window.txt",
                                  "until screen == 4\n"
                                  "+0.2 tap FoodBtn\n"
                                  "+0.5 touch 360 940\n"
                                  "+0.2 key back\n"
                                  "+0.3 tap QuitNoBtn\n"
                                  "+0.5 end\n");
  recordAndReplay("--start-screen 4 --seed 5 --data-dir " + dir + " --script " + s, "window-rec.txt",
                  "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
}

TEST(Replay, ARecordingStartsFromTheSavesItFound) {
  // A second session on the same data: the recording carries the saves the first one left, so
  // the replay (in memory) starts where the player was.
  const std::string dir = testing_support::tempPath("saves-data");
  std::filesystem::remove_all(dir);
  const std::string first = writeTemp("first.txt", "until screen == 4\ntap FoodBtn\nuntil GamePlayMgr.ActionStat == 0\n"
                                                   "until ActionMgr.actionChk == false\ncall DataManager.SaveData\n");
  ASSERT_EQ(runGame("--headless --start-screen 4 --data-dir " + dir + " --script " + first).code, 0);
  const std::string rec = recordAndReplay(
      "--headless --start-screen 4 --seed 2 --data-dir " + dir + " --script " + writeTemp("second.txt", "until screen == 4\n+0.5 tap SleepBtn\n"),
      "saves-rec.txt");
  EXPECT_NE(rec.find("\nsave GameData "), std::string::npos) << rec;
}

TEST(Replay, AWaitThatNeverHoldsFailsWithItsLineNumber) {
  const std::string s = writeTemp("never.txt", "# day 21 does not come by itself\nuntil screen == 4\nuntil GM.data_Day == 21 within 2\n");
  auto r = runGame("--headless --start-screen 4 --script " + s);
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("never.txt: line 3: until GM.data_Day == 21 did not hold within 2 s"), std::string::npos) << r.out;
}

TEST(Replay, F9SavesABugReportWhoseRecordingReplaysToItsState) {
  const std::string dir = testing_support::tempPath("bug-data");
  std::filesystem::remove_all(dir);
  engine::RunOptions o;
  o.headless = true;
  o.seed = 9;
  o.startScreen = 4;
  o.dataDir = dir;
  o.record = testing_support::tempPath("bug-rec.txt");
  std::string where;
  {
    engine::Runtime rt(o);
    ASSERT_TRUE(rt.boot()) << rt.error();
    for (int i = 0; i < 30; ++i) rt.step();
    rt.engine().queueTapObject(rt.engine().find("WashBtn"));
    for (int i = 0; i < 100; ++i) rt.step();
    ASSERT_TRUE(rt.saveBugReport(&where));
    // The window says where it went.
    const std::string folder = std::filesystem::path(where).filename().string();
    EXPECT_NE(rt.toast().find(folder), std::string::npos) << rt.toast();
    EXPECT_NE(rt.toast().find("bug-reports/"), std::string::npos) << rt.toast();
  }
  for (const char* f : {"recording.txt", "state.txt", "screenshot.png", "log.txt"})
    EXPECT_TRUE(std::filesystem::exists(where + "/" + f)) << f;
  EXPECT_EQ(where.rfind(dir + "/bug-reports/", 0), 0u) << where;
  const std::string recording = readFile(where + "/recording.txt");
  EXPECT_NE(recording.find(" tap WashBtn\n"), std::string::npos) << recording;
  auto replayed = runGame("--headless --dump-state --script " + where + "/recording.txt", {}, false);
  ASSERT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.out, readFile(where + "/state.txt"));
}

TEST(Replay, ACodeTypedOnTheKeyboardIsRecordedAsTapsOnItsKeysAndReplays) {
  engine::resetClassFields();  // as a new program starts, whatever ran before in this one
  const std::string dir = testing_support::tempPath("typed-data");
  std::filesystem::remove_all(dir);
  engine::RunOptions o;
  o.headless = true;
  o.seed = 4;
  o.startScreen = 4;
  o.dataDir = dir;
  o.record = testing_support::tempPath("typed-rec.txt");
  std::string where;
  {
    engine::Runtime rt(o);
    ASSERT_TRUE(rt.boot()) << rt.error();
    for (const char* button : {"OptionBtn", "OptionMove", "MoveEnter"}) {
      for (int i = 0; i < 30; ++i) rt.step();
      rt.engine().queueTapObject(rt.engine().find(button));
    }
    for (int i = 0; i < 30; ++i) rt.step();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "1x2l");
    SDL_Event erase{}, enter{};
    erase.type = enter.type = SDL_KEYDOWN;
    erase.key.keysym.sym = SDLK_BACKSPACE;
    enter.key.keysym.sym = SDLK_RETURN;
    for (const SDL_Event& ev : {text, erase, enter}) {
      ASSERT_TRUE(rt.takeInput(ev, nullptr));
      for (int i = 0; i < 10; ++i) rt.step();
    }
    ASSERT_TRUE(rt.saveBugReport(&where));
  }
  const std::string recording = readFile(where + "/recording.txt");
  // The first key of a frame by its name, the ones after it where they are (a recording's rule).
  for (const char* tap : {" tap MoveKey_1\n", " tap MoveErase\n", " tap MoveCheck\n"})
    EXPECT_NE(recording.find(tap), std::string::npos) << tap << recording;
  const size_t from = recording.find(" tap MoveKey_1\n"), to = recording.find(" tap MoveErase\n");
  ASSERT_LT(from, to);
  const std::string keys = recording.substr(from, to - from);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), '\n'), 4) << recording;  // 1, x, 2 and l
  auto replayed = runGame("--headless --dump-state --script " + where + "/recording.txt", {}, false);
  ASSERT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.out, readFile(where + "/state.txt"));
}

// ---------------------------------------------------------------- the script library

TEST(ScriptLibrary, TheWholeGenerationReachesTheEndingOnTenSeeds) {
  // Every step waits for the game; phone calls are answered when they ring, by rules, not by
  // taps on a timer.
  const std::string text = readFile(script("gen-mixed.txt"));
  EXPECT_FALSE(std::regex_search(text, std::regex("\n[0-9.+]+ tap Evt"))) << "event buttons tapped on a timer";
  for (int seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto r = runGame("--headless --dump-state --seed " + std::to_string(seed) + " --script " + script("gen-mixed.txt"));
    ASSERT_EQ(r.code, 0) << r.out;
    // The ending came and went: generation 2 on day 49, the album's reward taken.
    EXPECT_TRUE(hasLine(r.out, "GM.generation=2"));
    EXPECT_TRUE(hasLine(r.out, "GM.data_Day=49"));
    EXPECT_TRUE(hasLine(r.out, "GM.menuChk=0"));
  }
}

TEST(ScriptLibrary, EveryActivityMixPlaysAGenerationAndItsMiniGame) {
  // Each script waits for its mini-game's result popup and for the ending's restart, so running
  // to its end is the check.
  for (const char* name : {"gen-gym.txt", "gen-study.txt", "gen-play.txt", "gen-culture.txt"}) {
    SCOPED_TRACE(name);
    auto r = runGame("--headless --dump-state --seed 3 --script " + script(name));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "GM.generation=2"));
  }
}

}  // namespace
