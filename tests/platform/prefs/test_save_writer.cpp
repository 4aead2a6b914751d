#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/save_writer.h"

namespace fs = std::filesystem;
using engine::FilePreferenceStore;
using engine::SaveWriter;

namespace {

class SaveWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("save-writer-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // What the folder holds now: what a game killed at this moment would find at its next start.
  std::optional<std::string> onDisk(const std::string& key) const {
    return FilePreferenceStore::open(dir_.string(), nullptr)->getString(key);
  }
  std::unique_ptr<FilePreferenceStore> background() {
    auto store = FilePreferenceStore::open(dir_.string(), nullptr);
    store->writeInBackground();
    return store;
  }
  fs::path dir_;
};

// Saves made in a row, faster than the disk takes them: once the writer has had its turn the
// file holds the last of them, whether the game is then killed or closes at once.
TEST_F(SaveWriterTest, TheLastSaveIsOnDiskOnceTheWriterHadItsTurnAndAtExit) {
  for (const bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closes at once" : "killed after the writer's turn");
    fs::remove_all(dir_);
    auto store = background();
    for (int i = 0; i < 40; ++i) {
      store->setString("GameData", "day " + std::to_string(i));
      ASSERT_TRUE(store->save());
    }
    if (closes) store.reset();
    else store->flush();
    EXPECT_EQ(onDisk("GameData"), "day 39");
  }
}

// The writer skips only texts already overtaken: what reaches the file comes in the order the
// saves were made, and the last one always does.
TEST_F(SaveWriterTest, WritesKeepTheirOrderAndTheLatestWins) {
  std::mutex m;
  std::vector<int> written;
  {
    SaveWriter writer([&](const std::string&, const std::string& text, std::string&) {
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      std::lock_guard<std::mutex> lock(m);
      written.push_back(std::stoi(text));
      return true;
    });
    for (int i = 0; i < 200; ++i) writer.hand("p", std::to_string(i));
  }
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), 199);
  for (size_t i = 1; i < written.size(); ++i) EXPECT_LT(written[i - 1], written[i]);
}

// A write that fails on the writer's thread is told on the game's: once per failed write, with
// its reason; the saves after it fail at once until one reaches the disk again, and the old
// file stays whole meanwhile.
TEST_F(SaveWriterTest, AFailedWriteIsToldLaterAndTheSavesAfterItFailUntilOneIsWritten) {
  auto store = background();
  store->setString("k", "old");
  ASSERT_TRUE(store->save());
  store->flush();
  EXPECT_FALSE(store->takeLaterFailure());
  // A folder put where the file should be: the rename cannot replace it.
  fs::rename(dir_ / "prefs.json", dir_ / "kept.json");
  fs::create_directories(dir_ / "prefs.json" / "x");
  store->setString("k", "new");
  EXPECT_TRUE(store->save());  // handed over; the disk has not said no yet
  store->flush();
  EXPECT_TRUE(store->takeLaterFailure());
  EXPECT_NE(store->lastError().find("cannot replace"), std::string::npos) << store->lastError();
  EXPECT_FALSE(store->takeLaterFailure());  // told once
  store->setString("k", "newer");
  EXPECT_FALSE(store->save());
  EXPECT_NE(store->lastError().find("cannot replace"), std::string::npos) << store->lastError();
  store->flush();
  EXPECT_TRUE(store->takeLaterFailure());  // it was tried again, and failed again
  fs::remove_all(dir_ / "prefs.json");
  fs::rename(dir_ / "kept.json", dir_ / "prefs.json");
  EXPECT_EQ(onDisk("k"), "old");
  store->setString("k", "newest");
  EXPECT_FALSE(store->save());  // the last write that finished had failed: not known kept yet
  store->flush();
  EXPECT_FALSE(store->takeLaterFailure());
  EXPECT_EQ(onDisk("k"), "newest");
  store->setString("k", "last");
  EXPECT_TRUE(store->save());
  EXPECT_TRUE(store->lastError().empty());
}

// A copy kept aside is of the file as the last save left it, not of one the writer still holds.
TEST_F(SaveWriterTest, ACopyKeptAsideWaitsForTheWriter) {
  auto store = background();
  store->setString("GameData", "damaged");
  ASSERT_TRUE(store->save());
  const std::string aside = store->keepAside("GameData-unreadable");
  ASSERT_FALSE(aside.empty());
  std::ifstream in(aside);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("damaged"), std::string::npos) << text.str();
}

}  // namespace
