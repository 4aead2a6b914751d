// The save records: the game record written on request and read on enable, the time record
// written when the game goes away, and what damaged stored values do. Most cases run on a bare
// engine holding only the save component; the last ones run the whole game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/nrbf.h"
#include "platform/serialization/save_info.h"
#include "platform/ui/widgets.h"
#include "platform/services/clock.h"
#include "platform/services/devlog.h"
#include "support/harness.h"

using engine::DateTime;
using engine::DevLog;
using engine::SaveInfo;

namespace {

const DateTime kNow = DateTime::fromUnixSeconds(1'800'000'000);

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(SHARED_FIXTURES_DIR) + "/nrbf/" + name + ".b64");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

class Saves : public testing::Test {
 protected:
  // Also a fresh start within a test: the old engine goes (writing its time record), then the
  // store is emptied and the state reset.
  void SetUp() override {
    eng_.reset();
    prefs_ = engine::MemoryPreferenceStore();
    engine::resetClassFields();
    // The language table (read with the texts) says which stored language numbers are known.
    engine::Localization::instance().loadFile(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv");
    DevLog::instance().setSink(nullptr);
    DevLog::instance().clear();
    engine::Services s;
    s.clock = &clock_;
    s.prefs = &prefs_;
    eng_ = std::make_unique<engine::Engine>(s);
  }
  void TearDown() override { eng_.reset(); }

  // The save component as the intro screen creates it: enabled at once, so both records are
  // read before anything starts.
  DataManager* enable() {
    engine::Object* o = eng_->persistentRoot()->addChild("SaveManager");
    return static_cast<DataManager*>(eng_->attach(o, std::make_unique<DataManager>(), {}));
  }
  std::optional<SaveInfo> stored(const char* key) {
    auto text = prefs_.getString(key);
    return text ? engine::decodeSaveInfo(*text) : std::nullopt;
  }
  std::string encode(const SaveInfo& s) { return engine::encodeSaveInfo(s, DataManager::kDefaultLibrary); }

  engine::FixedClock clock_{kNow};
  engine::MemoryPreferenceStore prefs_;
  std::unique_ptr<engine::Engine> eng_;
};

TEST_F(Saves, FirstRunLogsNotLoadedAndKeepsTheDefaults) {
  enable();
  EXPECT_EQ(DevLog::instance().count("Not loaded"), 1u);
  EXPECT_FALSE(DevLog::instance().contains("load\n"));
  EXPECT_TRUE(GM::soundOnChk);
  EXPECT_EQ(GM::languageNum, 0);
  EXPECT_EQ(GM::generation, 1);
  EXPECT_FALSE(GM::firstChk);
  EXPECT_EQ(GM::lastPlayTime, DateTime::minValue());
  EXPECT_EQ(GM::freeLifeTimer, 0);
  EXPECT_TRUE(prefs_.values().empty());  // reading writes nothing
}

TEST_F(Saves, GameRecordIsWrittenOnRequestAndReadBackWhole) {
  enable();
  GM::soundOnChk = false;
  GM::firstChk = true;
  GM::languageNum = 3;
  GM::minigameChk = true;
  GM::generation = 4;
  GM::data_Day = 28;
  GM::data_Life = 53;
  GamePlayMgr::day_Hungry = 131;
  GamePlayMgr::day_Stress = 200;
  GamePlayMgr::day_Dirty = 1;
  GM::data_Power = 999;
  GM::data_Charm = 12;
  GM::data_Int = 1000;
  GM::data_Gamsu = 15;
  GM::data_Hungry = 65;  // shown needs are not stored
  GM::lastPlayTime = kNow;
  GM::freeLifeTimer = 77'000;
  DataManager::saveData = true;
  const int writes = prefs_.saveCount();
  eng_->frame(1.0f / 60);
  EXPECT_FALSE(DataManager::saveData);
  auto s = stored(DataManager::kGameKey);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->save_lastPlayTime, 0u);  // a game record carries no time
  EXPECT_EQ(s->save_freeLifeTimer, 0);
  EXPECT_EQ(s->save_Hungry, 131);
  // The time record goes with it, in the same write to storage.
  auto time = stored(DataManager::kTimeKey);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->save_lastPlayTime, engine::nrbf::dateTimeRaw(kNow, engine::nrbf::DateTimeKind::Utc));
  EXPECT_EQ(time->save_freeLifeTimer, 77);
  EXPECT_EQ(prefs_.saveCount(), writes + 1);

  // Next run: the same values come back.
  std::string text = *prefs_.getString(DataManager::kGameKey);
  eng_.reset();
  SetUp();
  prefs_.setString(DataManager::kGameKey, text);
  enable();
  EXPECT_EQ(DevLog::instance().count("load"), 1u);
  EXPECT_FALSE(GM::soundOnChk);
  EXPECT_TRUE(GM::firstChk);
  EXPECT_EQ(GM::languageNum, 3);
  EXPECT_TRUE(GM::minigameChk);
  EXPECT_EQ(GM::generation, 4);
  EXPECT_EQ(GM::data_Day, 28);
  EXPECT_EQ(GM::data_Life, 53);
  EXPECT_EQ(GamePlayMgr::day_Hungry, 131);
  EXPECT_EQ(GamePlayMgr::day_Stress, 200);
  EXPECT_EQ(GamePlayMgr::day_Dirty, 1);
  EXPECT_EQ(GM::data_Power, 999);
  EXPECT_EQ(GM::data_Charm, 12);
  EXPECT_EQ(GM::data_Int, 1000);
  EXPECT_EQ(GM::data_Gamsu, 15);
  EXPECT_EQ(GM::data_Hungry, 0);
  EXPECT_EQ(GM::lastPlayTime, DateTime::minValue());
  EXPECT_FALSE(DevLog::instance().contains("out of range"));  // the edges of each range are kept
}

TEST_F(Saves, StoredTextIsTheWholeBufferInStepsOf256) {
  enable();
  DataManager::saveData = true;
  eng_->frame(1.0f / 60);
  auto bytes = engine::base64Decode(*prefs_.getString(DataManager::kGameKey));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 256, 0u);
  EXPECT_EQ(bytes->back(), 0);
}

TEST_F(Saves, RequestsInOneFrameGiveOneWrite) {
  enable();
  eng_->frame(1.0f / 60);
  const int before = prefs_.saveCount();
  DataManager::saveData = true;
  DataManager::saveData = true;
  eng_->frame(1.0f / 60);
  EXPECT_EQ(prefs_.saveCount(), before + 1);
  eng_->frame(1.0f / 60);
  EXPECT_EQ(prefs_.saveCount(), before + 1);
}

TEST_F(Saves, TimeRecordIsWrittenWhenTheGameGoesAway) {
  enable();
  GM::freeLifeTimer = 12'700;
  GM::data_Day = 30;  // not part of the time record
  eng_->shutdown();
  auto s = stored(DataManager::kTimeKey);
  ASSERT_TRUE(s);
  SaveInfo want;
  want.save_lastPlayTime = engine::nrbf::dateTimeRaw(kNow, engine::nrbf::DateTimeKind::Utc);
  want.save_freeLifeTimer = 12;
  EXPECT_EQ(*s, want);
  EXPECT_FALSE(prefs_.hasKey(DataManager::kGameKey));
}

TEST_F(Saves, CountdownIsStoredAsWholeSecondsTowardZero) {
  // The countdown runs in milliseconds.
  const std::pair<int, int32_t> cases[] = {{12'700, 12}, {-500, 0},     {179'990, 179}, {-3'700, -3},
                                           {0, 0},       {180'000, 180}, {-180'000, -180}};
  for (auto [timer, whole] : cases) EXPECT_EQ(DataManager::WholeSeconds(timer), whole) << timer;
}

TEST_F(Saves, ASaveAskedForInTheLastFrameIsWrittenWhenTheGameGoesAway) {
  enable();
  eng_->frame(1.0f / 60);
  GM::data_Day = 12;
  DataManager::saveData = true;  // raised after the save component's step
  eng_->shutdown();
  auto s = stored(DataManager::kGameKey);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->save_Day, 12);
  EXPECT_TRUE(prefs_.hasKey(DataManager::kTimeKey));
}

TEST_F(Saves, GoingToTheBackgroundWritesBothRecordsAndTheGameGoesOn) {
  // A hidden tab or an app the system may end: what going away writes is written now.
  enable();
  eng_->frame(1.0f / 60);
  GM::freeLifeTimer = 40'200;
  GM::data_Day = 42;
  DataManager::saveData = true;
  eng_->applicationPause(true);
  auto time = stored(DataManager::kTimeKey);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->save_lastPlayTime, engine::nrbf::dateTimeRaw(kNow, engine::nrbf::DateTimeKind::Utc));
  EXPECT_EQ(time->save_freeLifeTimer, 40);
  auto game = stored(DataManager::kGameKey);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->save_Day, 42);
  EXPECT_FALSE(DataManager::saveData);
  // Back again: nothing is written, and the game still saves on request.
  prefs_.setString(DataManager::kGameKey, "untouched");
  eng_->applicationPause(false);
  EXPECT_EQ(prefs_.getString(DataManager::kGameKey), "untouched");
  DataManager::saveData = true;
  eng_->frame(1.0f / 60);
  EXPECT_TRUE(stored(DataManager::kGameKey));
}

TEST_F(Saves, OnlyTheTimeRecordSetsTheTime) {
  SaveInfo game;
  game.save_Day = 14;
  game.save_lastPlayTime = engine::nrbf::dateTimeRaw(kNow, engine::nrbf::DateTimeKind::Utc);  // ignored
  game.save_freeLifeTimer = 99;                                                                 // ignored
  prefs_.setString(DataManager::kGameKey, encode(game));
  enable();
  EXPECT_EQ(GM::data_Day, 14);
  EXPECT_EQ(GM::lastPlayTime, DateTime::minValue());
  EXPECT_EQ(GM::freeLifeTimer, 0);

  SetUp();
  SaveInfo time;
  time.save_lastPlayTime = engine::nrbf::dateTimeRaw(DateTime{kNow.ticks - 1000}, engine::nrbf::DateTimeKind::Utc);
  time.save_freeLifeTimer = 50;
  time.save_Day = 77;  // a time record's other members are not read
  prefs_.setString(DataManager::kGameKey, encode(game));
  prefs_.setString(DataManager::kTimeKey, encode(time));
  enable();
  EXPECT_EQ(GM::data_Day, 14);
  EXPECT_EQ(GM::lastPlayTime, DateTime{kNow.ticks - 1000});
  EXPECT_EQ(GM::freeLifeTimer, 50'000);
}

TEST_F(Saves, ReadsTheRecordsTheDotNetPeerWrote) {
  prefs_.setString(DataManager::kGameKey, fixtureText("save-game"));
  prefs_.setString(DataManager::kTimeKey, fixtureText("save-time"));
  enable();
  EXPECT_EQ(GM::languageNum, 12);
  EXPECT_EQ(GM::data_Day, 35);  // saved two days into a week: that week starts again
  EXPECT_EQ(GamePlayMgr::day_Hungry, 131);
  EXPECT_EQ(GM::lastPlayTime.ticks, 639335646000000000);
  EXPECT_EQ(GM::freeLifeTimer, 12'000);
}

// A damaged game record changes nothing, stops the time record from being read, is logged, and
// stays in the store as it was until the game saves anew.
TEST_F(Saves, DamagedGameRecordKeepsTheDefaultsAndTheStoredText) {
  SaveInfo good;
  good.save_Day = 30;
  good.save_Life = 5;
  good.save_firstChk = true;
  const std::string text = encode(good);
  std::string flipped = text;
  flipped[0x5c * 4 / 3] = flipped[0x5c * 4 / 3] == 'A' ? 'B' : 'A';  // inside the class name
  const std::pair<const char*, std::string> cases[] = {
      {"not Base64", "*** not base64 ***"},
      {"truncated", text.substr(0, 200)},
      {"another type", fixtureText("endings")},
      {"bit flip", flipped},
      {"empty", ""},
  };
  for (const auto& [what, bad] : cases) {
    SetUp();
    prefs_.setString(DataManager::kGameKey, bad);
    prefs_.setString(DataManager::kTimeKey, fixtureText("save-time"));
    enable();
    EXPECT_TRUE(DevLog::instance().contains("GameData unreadable")) << what;
    EXPECT_EQ(DevLog::instance().count("load"), 0u) << what;
    EXPECT_EQ(GM::data_Day, 0) << what;
    EXPECT_FALSE(GM::firstChk) << what;
    EXPECT_EQ(GM::lastPlayTime, DateTime::minValue()) << what;  // the time record was not read
    eng_->frame(1.0f / 60);
    EXPECT_EQ(prefs_.getString(DataManager::kGameKey), bad) << what;
    // A copy is kept before anything can write over it.
    ASSERT_EQ(prefs_.asides().size(), 1u) << what;
    EXPECT_EQ(prefs_.asides()[0].first, "GameData-unreadable") << what;
    EXPECT_EQ(prefs_.asides()[0].second.at(DataManager::kGameKey), bad) << what;
    EXPECT_TRUE(DevLog::instance().contains("kept in memory:GameData-unreadable")) << what;
  }
}

// A damaged or edited record must not be played as it stands: each value outside what play
// reaches is held to the nearest end of its range, and the log says which.
TEST_F(Saves, RestoredValuesOutsideWhatPlayReachesAreHeldAndLogged) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const struct {
    const char* member;
    int32_t SaveInfo::*field;
    int32_t stored;
    int* restored;
    int want;
  } cases[] = {
      {"save_Day", &SaveInfo::save_Day, 201, &GM::data_Day, 49},
      {"save_Day", &SaveInfo::save_Day, -2, &GM::data_Day, 0},
      {"save_Day", &SaveInfo::save_Day, 40, &GM::data_Day, 42},  // inside a week: it starts again
      {"save_Day", &SaveInfo::save_Day, 1, &GM::data_Day, 7},
      {"save_Day", &SaveInfo::save_Day, 48, &GM::data_Day, 49},
      {"save_Life", &SaveInfo::save_Life, -45, &GM::data_Life, 0},
      {"save_Life", &SaveInfo::save_Life, kMax, &GM::data_Life, DataManager::kMaxLife},
      {"save_Gen", &SaveInfo::save_Gen, -1, &GM::generation, 1},
      {"save_Gen", &SaveInfo::save_Gen, 0, &GM::generation, 1},
      {"save_Gen", &SaveInfo::save_Gen, kMax, &GM::generation, DataManager::kMaxGeneration},
      {"save_Hungry", &SaveInfo::save_Hungry, 201, &GamePlayMgr::day_Hungry, 200},
      {"save_Stress", &SaveInfo::save_Stress, -1, &GamePlayMgr::day_Stress, 0},
      {"save_Dirty", &SaveInfo::save_Dirty, kMin, &GamePlayMgr::day_Dirty, 0},
      {"save_Power", &SaveInfo::save_Power, 1001, &GM::data_Power, 1000},
      {"save_Charm", &SaveInfo::save_Charm, -7, &GM::data_Charm, 0},
      {"save_Int", &SaveInfo::save_Int, kMax, &GM::data_Int, 1000},
      {"save_Gamsu", &SaveInfo::save_Gamsu, kMin, &GM::data_Gamsu, 0},
      {"save_languageNum", &SaveInfo::save_languageNum, 99, &GM::languageNum, 0},
      {"save_languageNum", &SaveInfo::save_languageNum, -1, &GM::languageNum, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    SaveInfo s;
    s.save_Gen = 1;
    s.*c.field = c.stored;
    prefs_.setString(DataManager::kGameKey, encode(s));
    enable();
    EXPECT_EQ(*c.restored, c.want) << c.member << " " << c.stored;
    EXPECT_TRUE(DevLog::instance().contains(std::string("GameData: ") + c.member + " " + std::to_string(c.stored)))
        << c.member << " " << c.stored;
    EXPECT_EQ(DevLog::instance().count("load"), 1u) << c.member;  // the rest of the record is taken
  }

  // The countdown of the time record, beyond one interval either way.
  for (auto [stored, want] : {std::pair{kMax, 180}, {kMin, -180}, {-181, -180}, {180, 180}, {-180, -180}}) {
    SetUp();
    SaveInfo time;
    time.save_freeLifeTimer = stored;
    prefs_.setString(DataManager::kTimeKey, encode(time));
    enable();
    EXPECT_EQ(GM::freeLifeTimer, want * 1000) << stored;
    EXPECT_EQ(DevLog::instance().contains("TimeData: save_freeLifeTimer"), stored != want) << stored;
  }
}

TEST_F(Saves, DamagedTimeRecordAloneIsLoggedAndSkipped) {
  prefs_.setString(DataManager::kGameKey, fixtureText("save-game"));
  prefs_.setString(DataManager::kTimeKey, "AAAA");
  enable();
  EXPECT_EQ(GM::data_Day, 35);
  EXPECT_TRUE(DevLog::instance().contains("TimeData unreadable"));
  EXPECT_EQ(GM::lastPlayTime, DateTime::minValue());
}

TEST_F(Saves, FailedWriteToStorageIsLogged) {
  struct FailingStore : engine::MemoryPreferenceStore {
    bool save() override { return false; }
  } failing;
  eng_.reset();
  engine::Services s;
  s.clock = &clock_;
  s.prefs = &failing;
  eng_ = std::make_unique<engine::Engine>(s);
  enable();
  DataManager::saveData = true;
  eng_->frame(1.0f / 60);
  EXPECT_TRUE(DevLog::instance().contains("GameData not written to storage"));
  eng_.reset();  // it goes away (writing the time record) while the failing store still exists
}

// The whole game: the shipped intro screen holds the save component, and the library name
// comes from the settings file.
TEST(SavesInGame, HungerAccumulatorComesBackAndThePlayScreenShowsHalf) {
  testing_support::Game g;
  SaveInfo s;
  s.save_firstChk = true;
  s.save_soundOnChk = true;
  s.save_Gen = 1;
  s.save_Day = 28;
  s.save_Life = 40;
  s.save_Hungry = 131;
  g.prefs->setString(DataManager::kGameKey, engine::encodeSaveInfo(s, DataManager::kDefaultLibrary));
  ASSERT_TRUE(g.boot());
  g.frames(5);
  EXPECT_EQ(GamePlayMgr::day_Hungry, 131);
  EXPECT_EQ(GM::data_Hungry, 65);
  EXPECT_EQ(GM::data_Day, 28);
}

TEST(SavesInGame, APlayedGameContinuesAfterClosingAndEachDataDirIsItsOwn) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("saves-run-" + std::to_string(::getpid()));
  fs::remove_all(base);
  auto runWith = [&](const fs::path& dir, auto&& body) {
    testing_support::GameOptions o;
    o.dataDir = dir.string();
    testing_support::Game g(o);
    ASSERT_TRUE(g.boot());
    body(g);
  };  // the game goes away here: the runtime shuts the engine down

  runWith(base / "a", [](testing_support::Game& g) {
    GM::data_Day = 28;
    GM::data_Life = 31;
    GM::data_Power = 321;
    GM::generation = 2;
    GM::languageNum = 3;
    GM::soundOnChk = false;
    GM::firstChk = true;
    GM::freeLifeTimer = 42'900;
    DataManager::saveData = true;
    g.frames(1);
  });
  runWith(base / "a", [](testing_support::Game&) {
    EXPECT_EQ(GM::data_Day, 28);
    EXPECT_EQ(GM::data_Power, 321);
    EXPECT_EQ(GM::generation, 2);
    EXPECT_EQ(GM::languageNum, 3);
    EXPECT_FALSE(GM::soundOnChk);
    EXPECT_TRUE(GM::firstChk);
    EXPECT_GE(GM::data_Life, 31);  // the catch-up may only add
    EXPECT_NE(GM::lastPlayTime, DateTime::minValue());
  });
  runWith(base / "b", [](testing_support::Game&) {
    EXPECT_TRUE(DevLog::instance().contains("Not loaded"));
    EXPECT_EQ(GM::generation, 1);
  });
  fs::remove_all(base);
}

// The records of a hostile save play as a sound game: texts instead of keys, a generation that
// can go on, a countdown the clock text can show.
TEST(SavesInGame, OutOfRangeRecordsGiveLogLinesAndARunningGame) {
  testing_support::Game g;
  SaveInfo s;
  s.save_firstChk = true;
  s.save_languageNum = 99;
  s.save_Gen = std::numeric_limits<int32_t>::max();
  s.save_Day = 201;
  s.save_Life = -45;
  SaveInfo time;
  time.save_lastPlayTime = engine::nrbf::dateTimeRaw(kNow, engine::nrbf::DateTimeKind::Utc);
  time.save_freeLifeTimer = std::numeric_limits<int32_t>::max();
  g.prefs->setString(DataManager::kGameKey, engine::encodeSaveInfo(s, DataManager::kDefaultLibrary));
  g.prefs->setString(DataManager::kTimeKey, engine::encodeSaveInfo(time, DataManager::kDefaultLibrary));
  ASSERT_TRUE(g.boot());
  g.seconds(1);
  EXPECT_EQ(GM::languageNum, 2);  // the system language, English
  EXPECT_EQ(engine::Localization::instance().text("btn_food"), "Feed");
  EXPECT_EQ(GM::data_Day, 49);
  EXPECT_EQ(GM::generation, DataManager::kMaxGeneration);
  EXPECT_EQ(GM::data_Life, 0);
  EXPECT_EQ(GM::timeText, "02 : 59");
  for (const char* m : {"save_languageNum 99", "save_Gen 2147483647", "save_Day 201", "save_Life -45",
                        "save_freeLifeTimer 2147483647"})
    EXPECT_TRUE(DevLog::instance().contains(m)) << m;
}

// What the player is told about their saves: the notice above every screen, in their language.
namespace fs = std::filesystem;

class SaveNotice : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("save-notice-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string told(testing_support::Game& g) {
    if (!g.shown("SaveNoticePop")) return "";
    return g.find("SaveNoticeText")->get<engine::LabelWidget>()->text();
  }
  static std::string text(const char* key) { return engine::Localization::instance().text(key); }
  static size_t logged(const std::string& start) {
    size_t n = 0;
    for (const auto& l : DevLog::instance().lines()) n += l.rfind(start, 0) == 0;
    return n;
  }
  std::vector<fs::path> kept() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.json.GameData-unreadable-", 0) == 0) out.push_back(e.path());
    return out;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  testing_support::GameOptions korean() {
    testing_support::GameOptions o;
    o.systemLanguage = "Korean";
    o.dataDir = dir_.string();
    return o;
  }
  fs::path dir_;
};

TEST_F(SaveNotice, ADamagedRecordIsKeptBesideTheStoreAndThePlayerIsToldOnce) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "prefs.json") << "{\n  \"GameData\": \"AAAAdamaged\"\n}\n";
  {
    testing_support::Game g(korean());
    ASSERT_TRUE(g.boot());
    g.frames(30);  // the new game saves meanwhile, over the damaged record
    EXPECT_EQ(told(g), text("save_unreadable"));
    EXPECT_NE(text("save_unreadable"), "save_unreadable");
    // It says what it is about: an icon and a title over its text.
    EXPECT_EQ(g.find("SaveNoticeTitle")->get<engine::LabelWidget>()->text(), text("notice_save_title"));
    EXPECT_NE(text("notice_save_title"), "notice_save_title");
    EXPECT_TRUE(g.shown("SaveNoticeIcon"));
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_NE(read(kept()[0]).find("AAAAdamaged"), std::string::npos);
    EXPECT_EQ(read(dir_ / "prefs.json").find("AAAAdamaged"), std::string::npos);
    ASSERT_TRUE(g.tap("SaveNoticeOk"));
    g.frames(2);
    EXPECT_EQ(told(g), "");
  }
  testing_support::Game g(korean());  // the next run reads the new game: nothing to tell
  ASSERT_TRUE(g.boot());
  g.frames(30);
  EXPECT_EQ(told(g), "");
  EXPECT_EQ(kept().size(), 1u);
  EXPECT_TRUE(DevLog::instance().contains("load"));
}

TEST_F(SaveNotice, APreferenceFileThatDoesNotParseIsToldAsWell) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "prefs.json") << "{\"GameData\": \"cut sho";
  testing_support::Game g(korean());
  ASSERT_TRUE(g.boot());
  g.frames(2);
  EXPECT_EQ(told(g), text("save_unreadable"));
  EXPECT_TRUE(DevLog::instance().contains("moved aside to"));
}

TEST_F(SaveNotice, SavesThatFailAreToldOnceARunAndPlayGoesOn) {
  std::ofstream(dir_) << "a file where the data folder should be";
  testing_support::Game g(korean());
  ASSERT_TRUE(g.boot());
  ASSERT_TRUE(g.until([&] { return !told(g).empty(); }, 120));
  EXPECT_EQ(told(g), text("save_failed"));
  ASSERT_TRUE(g.tap("SaveNoticeOk"));
  g.frames(2);
  const size_t failures = logged("GameData not written to storage");
  EXPECT_GE(failures, 1u);
  // A home action ends with a save: it fails again, is logged again, and nobody is told twice.
  ASSERT_TRUE(g.tap("FoodBtn"));
  g.frames(1);
  ASSERT_EQ(GamePlayMgr::ActionStat, 1);
  ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 0; }, 60 * 6));
  g.frames(2);
  EXPECT_GT(logged("GameData not written to storage"), failures);
  EXPECT_EQ(told(g), "");
  EXPECT_EQ(GM::data_Life, 95);  // the game went on
}

// A preference file that is there but cannot be read (a disk error, no permission) is not a
// first run: the player is told, the file stays byte for byte as it was, and the new game that
// starts meanwhile saves nothing over it, however much is played.
TEST_F(SaveNotice, AnUnreadableStoreIsLeftAsItWasAndThePlayerIsTold) {
  fs::create_directories(dir_);
  SaveInfo s;
  s.save_firstChk = true;
  s.save_Gen = 11;
  s.save_Day = 42;
  s.save_Life = 37;
  const std::string stored = engine::formatPreferences({{DataManager::kGameKey, engine::encodeSaveInfo(s, DataManager::kDefaultLibrary)}});
  std::ofstream(dir_ / "prefs.json", std::ios::binary) << stored;
  auto failingDisk = [](const std::string&, std::string&, std::string& error) {
    error = "Input/output error";
    return false;
  };
  {
    testing_support::Game g(korean());
    std::string warning;
    g.rt->usePreferences(engine::FilePreferenceStore::open(dir_.string(), &warning, failingDisk));
    ASSERT_TRUE(g.boot());
    g.frames(30);
    EXPECT_EQ(told(g), text("save_store_unreadable"));
    EXPECT_NE(text("save_store_unreadable"), "save_store_unreadable");
    EXPECT_EQ(GM::generation, 1);  // a new game meanwhile
    ASSERT_TRUE(g.tap("SaveNoticeOk"));
    g.frames(2);
    // A home action ends with a save: refused, logged, and not told again as a failed save.
    ASSERT_TRUE(g.tap("FoodBtn"));
    ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 1; }, 10));
    ASSERT_TRUE(g.until([] { return GamePlayMgr::ActionStat == 0; }, 60 * 6));
    g.frames(2);
    EXPECT_EQ(told(g), "");
    EXPECT_GE(logged("GameData not written to storage"), 1u);
  }  // the run ends: the time record is refused too
  EXPECT_EQ(read(dir_ / "prefs.json"), stored);
  EXPECT_TRUE(kept().empty());
  // Once the disk reads again, the game is there as it was.
  testing_support::Game g(korean());
  ASSERT_TRUE(g.boot());
  g.frames(2);
  EXPECT_EQ(GM::generation, 11);
  EXPECT_EQ(told(g), "");
}

TEST_F(SaveNotice, AWindowWithNoFolderForSavesTellsThePlayer) {
  testing_support::Game g(korean());
  g.rt->usePreferences(std::make_unique<engine::MemoryPreferenceStore>(engine::StoreTrouble::NoPlace));
  ASSERT_TRUE(g.boot());
  g.frames(2);
  EXPECT_EQ(told(g), text("save_nowhere"));
  EXPECT_NE(text("save_nowhere"), "save_nowhere");
}

// A store whose writes finish after save() returned (the page's) says later that one failed: the
// player is told as for a save that failed at once, once a run.
TEST_F(SaveNotice, AWriteThatFailsAfterItsSaveReturnedIsToldOnce) {
  struct LateStore : engine::MemoryPreferenceStore {
    int failures = 0;
    bool takeLaterFailure() override {
      if (failures == 0) return false;
      --failures;
      return true;
    }
  };
  testing_support::Game g;
  auto store = std::make_unique<LateStore>();
  LateStore* late = store.get();
  g.rt->usePreferences(std::move(store));
  ASSERT_TRUE(g.boot());
  g.frames(30);
  EXPECT_EQ(told(g), "");
  late->failures = 1;
  g.frames(1);
  EXPECT_EQ(told(g), text("save_failed"));
  EXPECT_EQ(logged("a save did not reach storage after all"), 1u);
  ASSERT_TRUE(g.tap("SaveNoticeOk"));
  g.frames(1);
  late->failures = 1;
  g.frames(2);
  EXPECT_EQ(told(g), "");
  EXPECT_EQ(logged("a save did not reach storage after all"), 2u);
}

TEST_F(SaveNotice, TwoNoticesComeOneAfterTheOther) {
  struct FailingStore : engine::MemoryPreferenceStore {
    bool save() override { return false; }
  };
  testing_support::Game g;
  auto store = std::make_unique<FailingStore>();
  store->setString(DataManager::kGameKey, "not a record");
  g.rt->usePreferences(std::move(store));
  ASSERT_TRUE(g.boot());
  g.frames(30);
  EXPECT_EQ(told(g), text("save_unreadable"));
  ASSERT_TRUE(g.tap("SaveNoticeOk"));
  g.frames(1);
  EXPECT_EQ(told(g), text("save_failed"));
  ASSERT_TRUE(g.tap("SaveNoticeOk"));
  g.frames(1);
  EXPECT_EQ(told(g), "");
}

}  // namespace
