#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/prefs/file_pref_store.h"

namespace fs = std::filesystem;
using engine::FilePreferenceStore;

namespace {

class FilePrefs : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left; a missing folder is no error here. The folder is
    // not created again, so open has to cope with its absence.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file() const { return (dir_ / "prefs.json").string(); }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(FilePrefs, FirstRunIsEmptyAndCreatesTheFolder) {
  // Starts non-empty so that the check below proves open clears it when there is nothing to
  // report.
  std::string warning = "x";
  auto store = FilePreferenceStore::open(dir_.string(), &warning);
  EXPECT_TRUE(warning.empty());
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_FALSE(store->hasKey("GameData"));
  EXPECT_FALSE(store->getString("GameData"));
}

TEST_F(FilePrefs, ValuesSurviveReopeningOnlyAfterSave) {
  {
    auto store = FilePreferenceStore::open(dir_.string(), nullptr);
    store->setString("GameData", "AAEAAAD/////");
    // Puts a quote, a backslash, a line break and non-ASCII text through the escaping, in the key
    // as well as the value.
    store->setString("quote\"and\\slash", "line\nbreak 한국어");
    ASSERT_TRUE(store->save()) << store->lastError();
    // Set after the save, so it is lost with the store at the end of the block: destroying a store
    // does not write it.
    store->setString("unsaved", "1");
  }
  auto again = FilePreferenceStore::open(dir_.string(), nullptr);
  EXPECT_EQ(again->getString("GameData"), "AAEAAAD/////");
  EXPECT_EQ(again->getString("quote\"and\\slash"), "line\nbreak 한국어");
  EXPECT_FALSE(again->hasKey("unsaved"));
  // Only the file itself is left: no temporary file.
  EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePrefs, SaveReplacesTheFileByRename) {
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  store->setString("k", "1");
  ASSERT_TRUE(store->save());
  // The inode number tells the two ways of saving apart: writing in place would keep it, while a
  // second file renamed over the first brings its own.
  struct stat before {};
  ::stat(file().c_str(), &before);
  store->setString("k", "2");
  ASSERT_TRUE(store->save());
  struct stat after {};
  ::stat(file().c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the old one's place
  EXPECT_EQ(slurp(file()), "{\n  \"k\": \"2\"\n}\n");
}

// A value the game cannot read is kept beside the store, byte for byte, before it is written
// over; copies made within one second get names of their own.
TEST_F(FilePrefs, KeepAsideCopiesTheFileUnderNamesNoCopyReuses) {
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  // The copy is taken from the file on disk, so without one the result is an empty name and
  // lastError gives the reason.
  EXPECT_EQ(store->keepAside("GameData-unreadable"), "");  // nothing on disk yet
  EXPECT_FALSE(store->lastError().empty());
  store->setString("GameData", "damaged");
  ASSERT_TRUE(store->save());
  const std::string onDisk = slurp(file());
  const std::string first = store->keepAside("GameData-unreadable");
  const std::string second = store->keepAside("GameData-unreadable");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  // A backward search from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the name free.
  EXPECT_EQ(fs::path(first).filename().string().rfind("prefs.json.GameData-unreadable-", 0), 0u) << first;
  EXPECT_EQ(slurp(first), onDisk);
  EXPECT_EQ(slurp(second), onDisk);
  store->setString("GameData", "new game");
  ASSERT_TRUE(store->save());
  EXPECT_EQ(slurp(first), onDisk);  // the copy stays as it was
}

TEST_F(FilePrefs, DamagedFileIsMovedAsideAndReported) {
  // In order: cut off inside a string, no JSON at all, an array at the top, a number as value, and
  // an empty file. The third and fourth are valid JSON but count as damaged too, because the store
  // accepts only an object whose values are strings.
  const char* damaged[] = {"{\"GameData\": \"abc", "not json", "[\"a\"]", "{\"a\": 1}", ""};
  for (const char* text : damaged) {
    // The kept copy and the fresh save of the previous round would upset the file counts below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(file(), std::ios::binary) << text;
    std::string warning;
    auto store = FilePreferenceStore::open(dir_.string(), &warning);
    EXPECT_NE(warning.find("does not parse"), std::string::npos) << text << ": " << warning;
    EXPECT_NE(warning.find("moved aside"), std::string::npos) << warning;
    EXPECT_TRUE(store->values().empty());
    auto names = listing();
    ASSERT_EQ(names.size(), 1u) << text;
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
    EXPECT_EQ(slurp(dir_ / names[0]), text);  // kept as it was
    EXPECT_EQ(fs::path(store->movedAsideOnOpen()).filename(), names[0]);
    // The next save writes a fresh file beside the kept one.
    store->setString("a", "b");
    ASSERT_TRUE(store->save());
    EXPECT_EQ(listing().size(), 2u);
  }
}

TEST_F(FilePrefs, SecondDamagedFileGetsItsOwnName) {
  fs::create_directories(dir_);
  for (int i = 0; i < 2; ++i) {
    std::ofstream(file(), std::ios::binary) << "broken " << i;
    std::string warning;
    // The returned store is dropped at once, as moving the file aside is done by open itself. That
    // leaves the name free for the next round's file.
    FilePreferenceStore::open(dir_.string(), &warning);
    EXPECT_FALSE(warning.empty());
  }
  EXPECT_EQ(listing().size(), 2u);
}

TEST_F(FilePrefs, StaleTemporaryFileOfAKilledSaveIsRemoved) {
  fs::create_directories(dir_);
  // A temporary file carries the process id of its writer. This number is above what Linux hands
  // out, so no running process can own the file.
  std::ofstream(dir_ / "prefs.json.tmp-999999999") << "{\"half";
  std::ofstream(file()) << "{\"k\": \"v\"}";
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  EXPECT_EQ(store->getString("k"), "v");
  EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePrefs, SaveIntoAFolderThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere; permission failure cannot be shown";
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  store->setString("k", "old");
  ASSERT_TRUE(store->save());
  // Without write permission on the folder no file can be created or renamed in it, while the old
  // one stays readable.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  store->setString("k", "new");
  EXPECT_FALSE(store->save());
  EXPECT_FALSE(store->lastError().empty());
  // Restored before the reopen, and needed by TearDown to delete the file.
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(FilePreferenceStore::open(dir_.string(), nullptr)->getString("k"), "old");
}

TEST_F(FilePrefs, SaveOverADirectoryInTheWayFails) {
  // A folder put where the file should be: the rename cannot replace it, and save says so.
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  // Made after open, so that only save meets the obstacle.
  fs::create_directories(dir_ / "prefs.json" / "x");
  store->setString("k", "v");
  EXPECT_FALSE(store->save());
  EXPECT_NE(store->lastError().find("cannot replace"), std::string::npos) << store->lastError();
  // A failed save also has to remove its own temporary file.
  EXPECT_FALSE(fs::exists(dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()))));
}

// A prefs.json that is there but cannot be read is the player's saves all the same: the store
// starts empty, leaves the file as it is, and refuses every save (a first save would have
// replaced it with a new game).
TEST_F(FilePrefs, AFileThatCannotBeReadIsLeftAloneAndNoSaveGoesOverIt) {
  fs::create_directories(dir_);
  const std::string saved = "{\n  \"GameData\": \"day 30\"\n}\n";
  std::ofstream(file(), std::ios::binary) << saved;
  auto failing = [](const std::string&, std::string&, std::string& error) {
    error = "Input/output error";
    return false;
  };
  std::string warning;
  auto store = FilePreferenceStore::open(dir_.string(), &warning, failing);
  EXPECT_NE(warning.find("cannot read " + file() + " (Input/output error)"), std::string::npos) << warning;
  EXPECT_NE(warning.find("nothing is saved over it"), std::string::npos) << warning;
  EXPECT_EQ(store->trouble(), engine::StoreTrouble::Unreadable);
  EXPECT_FALSE(store->foundNothing());
  EXPECT_TRUE(store->values().empty());
  store->setString("GameData", "new game");
  EXPECT_FALSE(store->save());
  EXPECT_NE(store->lastError().find("could not be read when the game started"), std::string::npos);
  EXPECT_TRUE(store->keepAside("GameData-unreadable").empty());
  EXPECT_EQ(slurp(file()), saved);
  EXPECT_EQ(listing(), std::vector<std::string>{"prefs.json"});
  // Once it reads again, so does the store.
  auto later = FilePreferenceStore::open(dir_.string(), &warning);
  EXPECT_EQ(later->getString("GameData"), "day 30");
  EXPECT_EQ(later->trouble(), engine::StoreTrouble::None);
}

TEST_F(FilePrefs, AFolderNamedLikeTheFileIsUnreadableAndAMissingFileIsNot) {
  fs::create_directories(dir_ / "prefs.json");
  std::string warning;
  auto store = FilePreferenceStore::open(dir_.string(), &warning);
  EXPECT_EQ(store->trouble(), engine::StoreTrouble::Unreadable);
  EXPECT_NE(warning.find("Is a directory"), std::string::npos) << warning;
  fs::remove_all(dir_);
  auto first = FilePreferenceStore::open(dir_.string(), &warning);
  EXPECT_EQ(first->trouble(), engine::StoreTrouble::None);
  EXPECT_TRUE(first->foundNothing());
  EXPECT_TRUE(warning.empty());
}

// A child saves in a loop, growing and shrinking the values; it is killed at a random moment.
// Whatever moment that was, prefs.json loads without a warning and holds one whole save.
TEST_F(FilePrefs, KilledInTheMiddleOfSavesTheFileAlwaysLoads) {
  // The fixed seed repeats the same delays, though how far the child gets in each still depends on
  // scheduling.
  std::mt19937 rng(12345);
  const int kRounds = 150;
  int sawFile = 0;
  for (int round = 0; round < kRounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = FilePreferenceStore::open(dir_.string(), nullptr);
      // The loop has no exit: only the signal ends the child, so it never returns into the test
      // framework as a second copy of the run.
      for (int i = 0;; ++i) {
        // Lengths jump about below 60000: 0, 7919, 15838 and so on up to 55433, then 63352 wraps
        // to 3352. A short save after a long one would reveal old bytes left at the end of the
        // file.
        std::string big((static_cast<size_t>(i) * 7919) % 60000, static_cast<char>('A' + i % 26));
        store->setString("GameData", big);
        store->setString("n", std::to_string(i));
        store->setString("check", std::to_string(big.size()));
        store->save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone before the file is opened, so no save can run
    // during the checks.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string warning;
    // The folder is not emptied between rounds, so this open also meets any temporary file the
    // killed child left behind.
    auto store = FilePreferenceStore::open(dir_.string(), &warning);
    ASSERT_TRUE(warning.empty()) << "round " << round << ": " << warning;
    // A kill in the early rounds may come before any save has finished; then there is no value to
    // check.
    if (store->hasKey("n")) {
      ++sawFile;
      // The values belong to one save: the size written beside the text matches it.
      EXPECT_EQ(std::to_string(store->getString("GameData")->size()), store->getString("check"));
    }
  }
  // Keeps the test from passing without proof: more than 75 of the 150 rounds must have found a
  // finished save.
  EXPECT_GT(sawFile, kRounds / 2);
}

}  // namespace

// A damaged value is kept once: every later start that finds the same value again points at the
// copy made the first time, instead of filling the folder with copies of prefs.json.
TEST_F(FilePrefs, TheSameDamagedValueIsKeptOnceAcrossStarts) {
  {
    auto store = FilePreferenceStore::open(dir_.string(), nullptr);
    store->setString("EndData", "damaged");
    ASSERT_TRUE(store->save());
  }
  std::string first;
  for (int start = 0; start < 3; ++start) {
    auto store = FilePreferenceStore::open(dir_.string(), nullptr);
    bool made = false;
    const std::string where = store->keepAside("EndData-unreadable", "damaged", &made);
    ASSERT_FALSE(where.empty()) << store->lastError();
    EXPECT_EQ(made, start == 0) << start;
    if (start == 0) first = where;
    EXPECT_EQ(where, first);
    ASSERT_TRUE(store->save());
  }
  // Another damage is another copy.
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  bool made = false;
  EXPECT_NE(store->keepAside("EndData-unreadable", "damaged differently", &made), first);
  EXPECT_TRUE(made);
  size_t copies = 0;
  for (const std::string& n : listing()) copies += n.rfind("prefs.json.EndData-unreadable-", 0) == 0;
  EXPECT_EQ(copies, 2u);
}

// What is in the file's place when the game starts: each is read within bounds or refused as
// unreadable (left alone), never read without end or waited on.
TEST_F(FilePrefs, WhatIsInTheFilesPlaceIsReadWithinBounds) {
  fs::create_directories(dir_);
  struct Case {
    const char* what;
    std::function<void()> make;
    bool loads;
    std::string warning;
  } cases[] = {
      {"a byte-order mark", [&] { std::ofstream(file()) << "\xEF\xBB\xBF{\"GameData\": \"x\"}"; }, true, ""},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file()); }, false, "not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); }, false, "not a regular file"},
      {"a sparse file past the cap",
       [&] {
         std::ofstream(file()) << "{";
         fs::resize_file(file(), (64u << 20) + 4096);
       },
       false, "does not parse"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make();
    std::string warning;
    auto store = FilePreferenceStore::open(dir_.string(), &warning);
    ASSERT_TRUE(store) << c.what;
    EXPECT_EQ(store->hasKey("GameData"), c.loads) << c.what << ": " << warning;
    if (c.warning.empty()) EXPECT_EQ(warning, "") << c.what;
    else EXPECT_NE(warning.find(c.warning), std::string::npos) << c.what << ": " << warning;
  }
}

// A prefs.json that is a link stays a link: saves go to the file it points at.
TEST_F(FilePrefs, ASaveWritesThroughALinkToItsTarget) {
  fs::create_directories(dir_ / "synced");
  const fs::path target = dir_ / "synced" / "saves.json";
  std::ofstream(target) << "{\"GameData\": \"old\"}";
  fs::create_symlink(fs::path("synced") / "saves.json", file());
  auto store = FilePreferenceStore::open(dir_.string(), nullptr);
  ASSERT_EQ(store->getString("GameData").value_or(""), "old");
  store->setString("GameData", "new");
  ASSERT_TRUE(store->save()) << store->lastError();
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_NE(slurp(target).find("\"new\""), std::string::npos);
}
