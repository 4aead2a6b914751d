// The data folder as the game program meets it: one copy of the game at a time, saves no script
// replaces, a prefs.json that cannot be read, and a window with nowhere to save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <thread>

#include "platform/prefs/file_pref_store.h"
#include "platform/serialization/save_info.h"
#include "support/cli.h"

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::writeTemp;

namespace {

constexpr const char* kLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// A window that needs no display and no sound card.
constexpr const char* kWindow = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

std::string freshDir(const std::string& name) {
  const std::string dir = testing_support::tempPath(name);
  fs::remove_all(dir);
  return dir;
}

// A prefs.json holding a game in generation 11 on day 42.
std::string eleventhGeneration() {
  engine::SaveInfo s;
  s.save_firstChk = true;
  s.save_Gen = 11;
  s.save_Day = 42;
  s.save_Life = 64;
  return engine::formatPreferences({{"GameData", engine::encodeSaveInfo(s, kLibrary)}});
}

std::string writeSaves(const std::string& dir, const std::string& text) {
  fs::create_directories(dir);
  std::ofstream(dir + "/prefs.json", std::ios::binary) << text;
  return dir + "/prefs.json";
}

// The game record stored in a data folder.
std::optional<engine::SaveInfo> storedGame(const std::string& dir) {
  std::map<std::string, std::string> values;
  std::string error;
  if (!engine::parsePreferences(readFile(dir + "/prefs.json"), values, &error) || !values.count("GameData")) return std::nullopt;
  return engine::decodeSaveInfo(values["GameData"], &error);
}

// Whether some process holds the folder's lock now.
bool lockHeld(const std::string& dir) {
  const int fd = ::open((dir + "/littlecell.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysSoAndLeavesTheFirstsProgress) {
  const std::string dir = freshDir("two-copies");
  // The first window feeds the creature (life 100 → 95), saves, and stays open a while.
  const std::string first = writeTemp("first-copy.txt",
                                      "until screen == 4 within 10\n+0.3 tap FoodBtn\n"
                                      "until GamePlayMgr.ActionStat == 1 within 2\nuntil GamePlayMgr.ActionStat == 0 within 10\n"
                                      "until ActionMgr.actionChk == false within 5\ncall DataManager.SaveData\n+5 end\n");
  auto firstRun = std::async(std::launch::async, [&] {
    return runGame("--start-screen 4 --data-dir " + dir + " --script " + first, kWindow);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!lockHeld(dir) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(lockHeld(dir)) << "the first window never took the folder";

  // A second window would start a new game and, closing after the first, write it over the
  // first's: it says the game is open and goes, before it touches anything.
  const auto second = runGame("--start-screen 4 --frames 900 --data-dir " + dir, kWindow);
  EXPECT_EQ(second.code, 2) << second.out;
  EXPECT_NE(second.out.find("Little Cell is already open on the data folder " + dir + " (process "), std::string::npos)
      << second.out;
  // A headless run on that folder is a second copy as well; one without a folder is not.
  const auto headless = runGame("--headless --start-screen 4 --frames 30 --data-dir " + dir);
  EXPECT_EQ(headless.code, 2) << headless.out;
  EXPECT_NE(headless.out.find("already open"), std::string::npos) << headless.out;
  EXPECT_EQ(runGame("--headless --start-screen 4 --frames 30").code, 0);

  const auto firstDone = firstRun.get();
  ASSERT_EQ(firstDone.code, 0) << firstDone.out;
  const auto saved = storedGame(dir);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->save_Life, 95);
  EXPECT_TRUE(saved->save_firstChk);
  // Once the first has gone, the folder is free again.
  EXPECT_FALSE(lockHeld(dir));
  EXPECT_EQ(runGame("--headless --start-screen 4 --frames 30 --data-dir " + dir).code, 0);
}

// A script's save lines would replace the saves a run finds; only a store the run made takes
// them, and a refusal comes before anything is written.
TEST(DataFolder, AScriptsSaveLinesGoOnlyIntoAStoreTheRunMade) {
  engine::SaveInfo fresh;
  fresh.save_firstChk = true;
  fresh.save_Day = 49;
  fresh.save_Life = 100;
  const std::string script = writeTemp("with-saves.txt", "save GameData " + engine::encodeSaveInfo(fresh, kLibrary) +
                                                             "\nuntil screen == 4 within 10\n+0.5 call DataManager.SaveData\n+0.2 end\n");
  const std::string gen11 = eleventhGeneration();
  struct Case {
    std::string what, dir, args, env;
    bool hasSaves;  // the folder holds the player's generation 11 before the run
    int code;
  };
  const std::string players = freshDir("xdg-data");
  const std::string playersFolder = players + "/LittleCell/LittleCell";
  const Case cases[] = {
      {"headless, --data-dir holding saves", freshDir("script-saves-a"), "--headless --start-screen 4", "", true, 2},
      {"window on the player's folder", playersFolder, "--start-screen 4", std::string(kWindow) + " XDG_DATA_HOME=" + players, true, 2},
      {"window on the player's folder with no saves yet", playersFolder, "--start-screen 4",
       std::string(kWindow) + " XDG_DATA_HOME=" + players, false, 2},
      {"headless, --data-dir to a new folder", freshDir("script-saves-b"), "--headless --start-screen 4", "", false, 0},
      {"window, --data-dir to a new folder", freshDir("script-saves-c"), "--start-screen 4", kWindow, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(c.dir);
    if (c.hasSaves) writeSaves(c.dir, gen11);
    const bool own = c.dir == playersFolder;
    const auto r = runGame(c.args + (own ? std::string() : " --data-dir " + c.dir) + " --script " + script, c.env);
    EXPECT_EQ(r.code, c.code) << r.out;
    if (c.code == 2) {
      EXPECT_NE(r.out.find("its save lines would replace the saves in " + c.dir), std::string::npos) << r.out;
      if (c.hasSaves) EXPECT_EQ(readFile(c.dir + "/prefs.json"), gen11);
      else EXPECT_FALSE(fs::exists(c.dir + "/prefs.json"));
    } else {
      const auto saved = storedGame(c.dir);
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->save_Day, 49);
    }
  }
  // In memory, as a replay runs, they are taken.
  EXPECT_EQ(runGame("--headless --start-screen 4 --script " + script).code, 0);
}

// Run as someone the file shuts out (root reads anything, so root runs the game as nobody): the
// player is told (the script answers the notice), and the unreadable prefs.json is the same
// byte for byte after a run that played and saved.
TEST(DataFolder, APrefsFileThatCannotBeReadIsTheSameAfterARun) {
  std::string as;
  if (::geteuid() == 0) {
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0)
      GTEST_SKIP() << "running as root without setpriv: no way to be shut out of a file";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const std::string dir = freshDir("unreadable");
  const std::string file = writeSaves(dir, eleventhGeneration());
  fs::permissions(dir, fs::perms::all);
  fs::permissions(file, fs::perms::none);
  const std::string feed = writeTemp("feed.txt",
                                     "until screen == 4 within 10\nuntil shown SaveNoticePop within 2\ntap SaveNoticeOk\n"
                                     "+0.3 tap FoodBtn\nuntil GamePlayMgr.ActionStat == 1 within 2\n"
                                     "until GamePlayMgr.ActionStat == 0 within 10\n+0.5 end\n");
  // runGame puts `env` first; setpriv goes in front of the program through the shell instead.
  const std::string cmd = "LITTLECELL_NO_DIALOG=1 " + as + LITTLECELL_BIN + " --headless --start-screen 4 --log - --dump-state --data-dir " +
                          dir + " --script " + feed + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("cannot read " + file + " (Permission denied); it is left as it is"), std::string::npos) << out;
  EXPECT_NE(out.find("GM.data_Life=95"), std::string::npos) << "the run played on";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(file), eleventhGeneration());
  fs::remove_all(dir);
}

TEST(DataFolder, AWindowWithNowhereToSavePlaysAndSaysSo) {
  // The player's folder cannot be made (its parent is a file): the window plays, the saves
  // stay in memory, and the game tells the player (the notice's own test shows the notice).
  const std::string file = writeTemp("not-a-folder", "x");
  const auto r = runGame("--start-screen 4 --frames 60 --log - --dump-state", std::string(kWindow) + " XDG_DATA_HOME=" + file + "/data");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("no folder for saves; this run keeps them in memory only"), std::string::npos) << r.out;
  // A data folder that is a file, on the other hand, cannot be played: exit code 2 with the reason.
  const auto f = runGame("--start-screen 4 --frames 60 --data-dir " + file, kWindow);
  EXPECT_EQ(f.code, 2) << f.out;
  EXPECT_NE(f.out.find("cannot make the data folder " + file), std::string::npos) << f.out;
}

}  // namespace
