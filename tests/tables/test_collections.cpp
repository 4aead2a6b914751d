// The collection saves: the ending and house item tables in their stored form (byte for byte
// what a .NET peer writes), the restore rules of each table, damaged stored values, the request
// flags, and the collection surviving a restart of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/stored_value.h"
#include "platform/services/devlog.h"
#include "support/harness.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"
#include "tables/TableObjects.h"

namespace nrbf = engine::nrbf;
using engine::DevLog;

namespace {

// The library name that goes into the stored records. It is part of the bytes compared with the
// fixtures, and the last check of the save test holds the game's own saves to it, so it cannot be
// changed alone.
const std::string kLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Gives an empty text when the file cannot be opened, so a missing fixture shows up as a failed
// comparison in the test that uses it.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The comparisons are exact, so the line end that closes the fixture file is removed. It is not
// part of the stored value.
std::string storedText(const std::string& name) {
  std::string s = readFile(std::string(SHARED_FIXTURES_DIR) + "/nrbf/" + name + ".b64");
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The rows of a fixture table (.txt): tab-separated, "#" lines skipped.
std::vector<std::vector<std::string>> rows(const std::string& name) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(readFile(std::string(SHARED_FIXTURES_DIR) + "/nrbf/" + name + ".txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    // Splitting this way keeps an empty column between two tabs but yields none for an empty text
    // after the last tab. A row's last column therefore has to hold something.
    std::stringstream ls(line);
    std::string c;
    while (std::getline(ls, c, '\t')) cols.push_back(c);
    out.push_back(cols);
  }
  return out;
}

// Column 0 is the key in the dictionary and column 1 the ID inside the record, which are separate
// values in the stored form. The columns follow the order of the fields in EndingInfo, because the
// record is filled by position. A number that cannot be read throws and fails the test.
std::map<int, EndingInfo> fixtureEndings() {
  std::map<int, EndingInfo> t;
  for (auto& r : rows("endings")) {
    EndingInfo e{std::stoi(r[1]), std::stoi(r[2]), r[3],         std::stoi(r[4]), std::stoi(r[5]),
                 std::stoi(r[6]), std::stoi(r[7]), std::stoi(r[8]), std::stoi(r[9]), r[10],
                 std::stoi(r[11]), r[12]};
    t.emplace(std::stoi(r[0]), e);
  }
  return t;
}

std::map<int, HouseItemInfo> fixtureItems() {
  std::map<int, HouseItemInfo> t;
  for (auto& r : rows("items")) {
    // The mark \N stands for a null string in the peer's table. It becomes an empty text here,
    // which is also what decoding must make of a stored null.
    HouseItemInfo h{std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4]),
                    r[5],            r[6],            r[7] == "\\N" ? "" : r[7]};
    t.emplace(std::stoi(r[0]), h);
  }
  return t;
}

// ---------------------------------------------------------------- the stored form

TEST(CollectionBytes, OurEndingTableIsThePeersBytes) {
  // Compares the encoded text as a whole, so member order, types and the library name all have to
  // agree, not just the values.
  EXPECT_EQ(EndDBMgr::Encode(fixtureEndings(), kLibrary), storedText("endings"));
}

// The peer's item table holds one null string, which a table read from XML never has: our
// graph with that one value made null must give the peer's bytes (names, types, order).
TEST(CollectionBytes, OurHouseItemTableIsThePeersBytes) {
  nrbf::Graph g;
  // Works on the graph and not through Encode, because one value has to be changed between
  // building and encoding.
  nrbf::Object* root = HouseItemDBMgr::ToGraph(fixtureItems(), g, kLibrary);
  auto entries = engine::readIntDictionary(*root);
  ASSERT_TRUE(entries);
  // Guards the index 2 used next.
  ASSERT_EQ(entries->size(), 4u);
  // The reader hands out pointers to const records, but the record belongs to the local graph, so
  // changing it through the cast is allowed.
  const_cast<nrbf::Object*>((*entries)[2].second)->member("m_nICON")[0] = nrbf::Value::null();
  EXPECT_EQ(engine::encodeStoredValue(*root), storedText("items.props"));
}

// Each table is stored in two forms that differ in their member names. Decoding has to accept both
// and give the same rows, although encoding writes just one of them: "endings" for endings and
// "items.props" for items.
TEST(CollectionBytes, EveryMemberSpellingOfThePeerReadsBack) {
  for (const char* f : {"endings", "endings.props"}) {
    auto t = EndDBMgr::Decode(storedText(f));
    ASSERT_TRUE(t) << f;
    EXPECT_EQ(*t, fixtureEndings()) << f;
  }
  for (const char* f : {"items", "items.props"}) {
    auto t = HouseItemDBMgr::Decode(storedText(f));
    ASSERT_TRUE(t) << f;
    EXPECT_EQ(*t, fixtureItems()) << f;
  }
}

TEST(CollectionBytes, ShippedTablesRoundTrip) {
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  // Two empty tables would also compare equal after a round trip, so the tables must hold rows for
  // the checks below to mean anything.
  ASSERT_GT(GM::EndDB->size(), 0u);
  ASSERT_GT(GM::HouseItemDB->size(), 0u);
  EXPECT_EQ(*EndDBMgr::Decode(EndDBMgr::Encode(*GM::EndDB, kLibrary)), *GM::EndDB);
  EXPECT_EQ(*HouseItemDBMgr::Decode(HouseItemDBMgr::Encode(*GM::HouseItemDB, kLibrary)), *GM::HouseItemDB);
}

// ---------------------------------------------------------------- restore rules

TEST(CollectionRestore, EndingValuesAreCopiedAlsoWhenZero) {
  std::map<int, EndingInfo> live, stored;
  // The live rows start with marks that differ from the stored ones in both directions: row 0 has
  // to go from 1 to 0 and row 1 from 0 to 1.
  live[0] = {0, 1, "ending_0_name", 1, 1, 0, 0, 0, 0, "end_home", 0, "ending_0_text"};
  live[1] = {1, 0, "new_name", 0, 0, 250, 0, 0, 0, "new_img", 0, "new_text"};
  live[2] = {2, 1, "n", 1, 0, 0, 0, 0, 0, "", 0, ""};  // a row the stored table does not have
  stored[0] = {0, 0, "old", 0, 0, 9, 9, 9, 9, "old", 3, "old"};
  stored[1] = {1, 1, "old", 1, 1, 999, 9, 9, 9, "old", 3, "old"};
  // The result counts the live rows that found a stored one: 0 and 1, but not 2, which keeps its
  // marks.
  EXPECT_EQ(EndDBMgr::Restore(live, stored), 2);
  EXPECT_EQ((std::tuple{live[0].AMOUNT, live[0].EVT, live[0].PHOTO}), (std::tuple{0, 0, 0}));
  EXPECT_EQ((std::tuple{live[1].AMOUNT, live[1].EVT, live[1].PHOTO}), (std::tuple{1, 1, 1}));
  EXPECT_EQ((std::tuple{live[2].AMOUNT, live[2].EVT, live[2].PHOTO}), (std::tuple{1, 1, 0}));
  // What the table file says for everything else wins over the stored copy.
  EXPECT_EQ(live[1].NAME, "new_name");
  // Damaged marks are held to 0 or 1, each with a log line.
  DevLog::instance().clear();
  // The live rows are already restored at this point, so the second call also shows that restoring
  // again works on the current values. 7 and 2 are held to 1, and -3 to 0.
  stored[1].AMOUNT = 7, stored[1].EVT = -3, stored[1].PHOTO = 2;
  EndDBMgr::Restore(live, stored);
  EXPECT_EQ((std::tuple{live[1].AMOUNT, live[1].EVT, live[1].PHOTO}), (std::tuple{1, 0, 1}));
  EXPECT_TRUE(DevLog::instance().contains("stored ending 1: AMOUNT 7 is out of range, held to 1"));
  EXPECT_TRUE(DevLog::instance().contains("stored ending 1: EVT -3 is out of range, held to 0"));
  // The stored copy says 999 here and 3 for END. Only AMOUNT, EVT and PHOTO are taken from it, so
  // a changed threshold in the table file reaches players who already have a save.
  EXPECT_EQ(live[1].POWER, 250);
  EXPECT_EQ(live[1].END, 0);
}

// Unlike the endings, items keep the larger of the two values after the stored one is held to 0 or
// 1. In the last case the stored -1 becomes 0, and the live USE of 1 stays.
TEST(CollectionRestore, AStoredItemZeroNeverTakesAwayAFileOne) {
  struct Case {
    int liveAmount, liveUse, storedAmount, storedUse, amount, use;
  } cases[] = {
      {1, 1, 0, 0, 1, 1},  // the file's start set stays
      {0, 0, 1, 1, 1, 1},  // owned and in use come back
      {0, 0, 1, 0, 1, 0},
      {1, 0, 2, 2, 1, 1},  // a damaged value above 1 is held to 1, as the game record's are
      {0, 1, -1, -1, 0, 1},
  };
  for (const Case& c : cases) {
    // A single item is alone in its type, so the rule of one item in use per type cannot affect
    // the outcome.
    std::map<int, HouseItemInfo> live{{5, {5, 6, c.liveAmount, c.liveUse, "item_5_name", "room", "icon"}}};
    std::map<int, HouseItemInfo> stored{{5, {5, 6, c.storedAmount, c.storedUse, "old", "old", "old"}}};
    HouseItemDBMgr::Restore(live, stored);
    EXPECT_EQ(live[5].AMOUNT, c.amount) << c.liveAmount << c.storedAmount;
    EXPECT_EQ(live[5].USE, c.use) << c.liveUse << c.storedUse;
    EXPECT_EQ(live[5].NAME, "item_5_name");
  }
}

// USE is settled per type, not per item. If the stored table has an item of the type in use, that
// one wins and the others are turned off. If it has none, the live choice stays. With two stored
// in use, 4 and 20, the one with the last key is kept and a line is logged.
TEST(CollectionRestore, TheStoredChoiceIsTheOneItemInUseOfItsType) {
  // Desks (type 5): 4 is the starting desk, 12 and 20 come later; 3 is the starting bed (type 4).
  struct Case {
    const char* what;
    std::map<int, int> liveUse, storedUse;  // key → USE; a key missing from stored: a new row
    std::map<int, int> use;
    bool logged;
  } cases[] = {
      {"the starting desk replaced", {{3, 1}, {4, 1}, {12, 0}, {20, 0}}, {{3, 1}, {4, 0}, {12, 1}, {20, 0}},
       {{3, 1}, {4, 0}, {12, 1}, {20, 0}}, false},
      {"the starting desk chosen again", {{3, 1}, {4, 0}, {12, 1}, {20, 0}}, {{3, 1}, {4, 1}, {12, 0}, {20, 0}},
       {{3, 1}, {4, 1}, {12, 0}, {20, 0}}, false},
      {"saved beside the start by an earlier build", {{3, 1}, {4, 1}, {12, 0}, {20, 0}},
       {{3, 1}, {4, 1}, {12, 0}, {20, 1}}, {{3, 1}, {4, 0}, {12, 0}, {20, 1}}, true},
      {"no desk chosen in the store", {{3, 1}, {4, 1}, {12, 0}, {20, 0}}, {{3, 0}, {4, 0}, {12, 0}, {20, 0}},
       {{3, 1}, {4, 1}, {12, 0}, {20, 0}}, false},
      {"a row the table file gained", {{3, 1}, {4, 0}, {12, 1}, {20, 1}}, {{3, 1}, {4, 0}, {12, 1}},
       {{3, 1}, {4, 0}, {12, 1}, {20, 0}}, false},
  };
  // Item 3 is the only one of type 4. It must come through each case unchanged, whatever happens
  // among the three of type 5.
  const std::map<int, int> type{{3, 4}, {4, 5}, {12, 5}, {20, 5}};
  for (const Case& c : cases) {
    DevLog::instance().clear();
    std::map<int, HouseItemInfo> live, stored;
    // All items are owned on both sides, so ownership cannot be what decides about USE.
    for (auto [k, u] : c.liveUse) live[k] = {k, type.at(k), 1, u, "item_name", "room", "icon"};
    for (auto [k, u] : c.storedUse) stored[k] = {k, type.at(k), 1, u, "old", "old", "old"};
    HouseItemDBMgr::Restore(live, stored);
    for (auto [k, u] : c.use) EXPECT_EQ(live[k].USE, u) << c.what << ", item " << k;
    // Checks both ways: the line must appear in the one case with two stored choices and stay away
    // in the others.
    EXPECT_EQ(DevLog::instance().contains("the last, 20, is kept"), c.logged) << c.what;
  }
}

// ---------------------------------------------------------------- the components on an engine

class CollectionFlags : public testing::Test {
 protected:
  // Puts both components on a real engine with a preference store in memory. Requests are raised
  // through the static flags and carried out in the next frame.
  void SetUp() override {
    // The request flags are static and outlive an engine, so the reset comes before anything else
    // is made.
    engine::resetClassFields();
    DevLog::instance().setSink(nullptr);
    DevLog::instance().clear();
    engine::Services s;
    s.prefs = &prefs_;
    eng_ = std::make_unique<engine::Engine>(s);
    // Taken only after the engine exists, since the table objects live on it. The pointers lead
    // straight to the live tables that the components save and restore.
    ends_ = &EndingDataManager::INSTANCE()->m_dicData;
    items_ = &HouseItemDataManager::INSTANCE()->m_dicData;
    ends_->clear();
    items_->clear();
    // Three unseen endings, and three items of the types 1, 2 and 3 of which only item 0 is owned
    // and in use.
    for (int i = 0; i < 3; ++i) (*ends_)[i] = {i, 0, "ending_name", 0, 0, 0, 0, 0, 0, "end_home", 0, "ending_text"};
    for (int i = 0; i < 3; ++i) (*items_)[i] = {i, i + 1, i == 0, i == 0, "item_name", "room", "icon"};
    engine::Object* o = eng_->persistentRoot()->addChild("CollectionManagers");
    // The engine takes ownership of the component and returns a pointer to it, kept here so that a
    // test can look at its saved table. It must not be used after the engine is gone.
    endMgr_ = static_cast<EndDBMgr*>(eng_->attach(o, std::make_unique<EndDBMgr>(), {}));
    itemMgr_ = static_cast<HouseItemDBMgr*>(eng_->attach(o, std::make_unique<HouseItemDBMgr>(), {}));
  }
  // The engine goes first, while the preference store it was given still exists.
  void TearDown() override { eng_.reset(); }

  engine::MemoryPreferenceStore prefs_;
  std::unique_ptr<engine::Engine> eng_;
  std::map<int, EndingInfo>* ends_ = nullptr;
  std::map<int, HouseItemInfo>* items_ = nullptr;
  EndDBMgr* endMgr_ = nullptr;
  HouseItemDBMgr* itemMgr_ = nullptr;
};

TEST_F(CollectionFlags, NoStoredValueChangesNothing) {
  const auto ends = *ends_;
  const auto items = *items_;
  // Raised before the first frame on purpose: a load request outlasts the start of the components,
  // which a save request does not.
  EndDBMgr::loadData = HouseItemDBMgr::loadData = true;
  eng_->frame(1 / 60.f);
  EXPECT_FALSE(EndDBMgr::loadData);
  EXPECT_FALSE(HouseItemDBMgr::loadData);
  EXPECT_EQ(*ends_, ends);
  EXPECT_EQ(*items_, items);
  // A load that finds nothing stored must not write the starting values back either.
  EXPECT_FALSE(prefs_.hasKey("EndData"));
  EXPECT_EQ(prefs_.saveCount(), 0);
}

TEST_F(CollectionFlags, ASaveRequestedWithALoadIsWrittenFirstAndReadBack) {
  // Without this frame, the save requests raised below would be dropped by the start of the
  // components.
  eng_->frame(1 / 60.f);  // the components start (a request from before is dropped)
  (*ends_)[2].AMOUNT = 1;
  (*items_)[1].AMOUNT = 1;
  EndDBMgr::saveData = HouseItemDBMgr::saveData = true;
  EndDBMgr::saveData = true;  // raised again: still one write
  // With both flags up the save has to run first. Ending marks are copied even when zero, so a
  // load that ran before it could put older stored marks over the new ones.
  EndDBMgr::loadData = HouseItemDBMgr::loadData = true;
  eng_->frame(1 / 60.f);
  // One write for each of the two components, although the flag of the endings was raised twice.
  EXPECT_EQ(prefs_.saveCount(), 2);
  EXPECT_EQ(DevLog::instance().count("save"), 2u);
  EXPECT_EQ((*ends_)[2].AMOUNT, 1);
  EXPECT_EQ((*items_)[1].AMOUNT, 1);
  // The component keeps a copy of what it saved, and that copy must include the change as well.
  EXPECT_EQ(endMgr_->savedTable.at(2).AMOUNT, 1);
  EXPECT_EQ(itemMgr_->savedTable.at(1).AMOUNT, 1);
  EXPECT_EQ(*EndDBMgr::Decode(*prefs_.getString("EndData")), *ends_);
  EXPECT_EQ(*HouseItemDBMgr::Decode(*prefs_.getString("HouseItem")), *items_);
  // The stored value is the peer's form: a dictionary of EndingInfo records in the game's library.
  auto r = engine::decodeStoredValue(*prefs_.getString("EndData"));
  // Must stop the test on failure, because the graph is used right after.
  ASSERT_TRUE(r.ok());
  auto entries = engine::readIntDictionary(*r.graph->root);
  ASSERT_TRUE(entries);
  EXPECT_EQ((*entries)[0].second->cls->name, "EndingInfo");
  EXPECT_EQ((*entries)[0].second->cls->library, kLibrary);
}

// A save that ran at the start would put the values of the table files over a stored collection
// that has not been restored yet.
TEST_F(CollectionFlags, ASaveRequestFromBeforeTheStartIsDropped) {
  EndDBMgr::saveData = true;
  eng_->frame(1 / 60.f);
  EXPECT_FALSE(prefs_.hasKey("EndData"));
}

// Three kinds of damage: a text that is not base64, a sound value of another class, and a table
// cut off after a third of its length. None may throw, change a live row or replace the stored
// text.
TEST_F(CollectionFlags, DamagedStoredValuesAreLoggedAndChangeNothing) {
  const std::string saveInfo = engine::encodeSaveInfo(engine::SaveInfo{}, kLibrary);
  const std::string damaged = [] {
    std::string s = EndDBMgr::Encode({{0, EndingInfo{}}}, kLibrary);
    return s.substr(0, s.size() / 3);
  }();
  for (const std::string& text : {std::string("not base64!"), saveInfo, damaged}) {
    // Each round starts with a clean log, or the lines of the round before would satisfy the
    // checks.
    DevLog::instance().clear();
    (*ends_)[0].AMOUNT = 1;
    (*items_)[0].AMOUNT = 1;
    // Both components get the same text, so the sound SaveInfo value is foreign to each of them.
    prefs_.setString("EndData", text);
    prefs_.setString("HouseItem", text);
    EndDBMgr::loadData = HouseItemDBMgr::loadData = true;
    eng_->frame(1 / 60.f);
    EXPECT_EQ((*ends_)[0].AMOUNT, 1) << text;
    EXPECT_EQ((*items_)[0].AMOUNT, 1) << text;
    EXPECT_TRUE(DevLog::instance().contains("EndData unreadable, collection kept")) << text;
    EXPECT_TRUE(DevLog::instance().contains("HouseItem unreadable, collection kept")) << text;
    EXPECT_EQ(*prefs_.getString("EndData"), text);  // kept until the next save
  }
}

// A stored record without a collection value is not read as zeros: that record stays, the
// others are restored.
TEST_F(CollectionFlags, AStoredRecordWithoutItsValuesKeepsTheLiveOne) {
  // Four members are enough for a record to be restored. The rest of EndingInfo, such as NAME and
  // POWER, comes from the live row anyway.
  auto cls = std::make_shared<nrbf::ClassInfo>();
  cls->name = "EndingInfo";
  cls->library = kLibrary;
  cls->memberNames = {"ID", "AMOUNT", "EVT", "PHOTO"};
  cls->memberTypes.assign(4, nrbf::TypeRef::prim(nrbf::PrimitiveType::Int32));
  // A copy of the class, so renaming AMOUNT to SEEN leaves the first one whole. Record 0 uses the
  // copy, record 1 the whole class.
  auto partial = std::make_shared<nrbf::ClassInfo>(*cls);
  partial->memberNames = {"ID", "SEEN", "EVT", "PHOTO"};
  nrbf::Graph g;
  // Both records hold the same values in the same places. Only the member name decides whether the
  // second value counts as AMOUNT.
  auto record = [&](std::shared_ptr<nrbf::ClassInfo> c, int id) {
    nrbf::Object* o = g.newInstance(c);
    o->values = {nrbf::Value::int32(id), nrbf::Value::int32(1), nrbf::Value::int32(1), nrbf::Value::int32(0)};
    return o;
  };
  nrbf::Object* root = engine::makeIntDictionary(g, "EndingInfo", kLibrary, {{0, record(partial, 0)}, {1, record(cls, 1)}}, 2);
  prefs_.setString("EndData", engine::encodeStoredValue(*root));
  EndDBMgr::loadData = true;
  eng_->frame(1 / 60.f);
  EXPECT_EQ((*ends_)[0].AMOUNT, 0);
  // The stored EVT is 1 and readable, yet it is not taken: a record that lacks one of its values
  // is skipped as a whole.
  EXPECT_EQ((*ends_)[0].EVT, 0);
  EXPECT_EQ((*ends_)[1].AMOUNT, 1);
  EXPECT_EQ((*ends_)[1].EVT, 1);
  EXPECT_TRUE(DevLog::instance().contains("1 stored endings unreadable"));
}

// ---------------------------------------------------------------- a restart of the program

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() / ("littlecell-collections-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// Makes a game that keeps its preferences in the given folder. It is returned before booting, so
// the store is in place when the caller boots it.
std::unique_ptr<testing_support::Game> gameOn(const std::filesystem::path& dir) {
  auto g = std::make_unique<testing_support::Game>();
  std::string warning;
  g->rt->usePreferences(engine::openFilePreferenceStore(dir.string(), &warning));
  return g;
}

// Two games one after the other on the same folder. The first goes out of scope before the second
// is made, so what the second knows can only come from the files and the shipped tables.
TEST(CollectionRestart, TheCollectionComesBackAfterARestartOfTheProgram) {
  TempDir dir;
  {
    auto g = gameOn(dir.path);
    ASSERT_TRUE(g->boot());
    g->frames(2);
    // Fixes the starting point: the changes below are made on screen 4, after the two frames have
    // passed.
    ASSERT_EQ(g->engine().currentScreen(), 4);
    auto& ends = *GM::EndDB;
    auto& items = *GM::HouseItemDB;
    ASSERT_EQ(ends.at(3).AMOUNT, 0);
    ends.at(3).AMOUNT = 1;  // seen
    ends.at(3).EVT = 1;     // album reward taken
    ends.at(3).PHOTO = 1;   // the room photo
    items.at(7).AMOUNT = 1;  // owned
    items.at(7).USE = 1;     // in use
    // The records are changed directly, without the room's own code, so the test itself has to
    // turn the old desk off to leave one desk in use.
    ASSERT_EQ(items.at(4).USE, 1);  // the starting desk, replaced by a second desk
    items.at(12).AMOUNT = 1;
    items.at(12).USE = 1;
    items.at(4).USE = 0;
    EndDBMgr::saveData = HouseItemDBMgr::saveData = true;
    // One frame is enough for both requests. Without it the game would end with the flags still up
    // and nothing written.
    g->frames(1);
  }
  {
    auto g = gameOn(dir.path);
    ASSERT_TRUE(g->boot());
    // The records hold the file values until the play screen asks for the collection.
    g->frames(2);
    auto& ends = *GM::EndDB;
    auto& items = *GM::HouseItemDB;
    // The table file has 0 for ending 3's AMOUNT, as checked before the change, so the 1 must come
    // from the stored collection.
    EXPECT_EQ((std::tuple{ends.at(3).AMOUNT, ends.at(3).EVT, ends.at(3).PHOTO}), (std::tuple{1, 1, 1}));
    // An ending that was not touched must not be marked along with its neighbour.
    EXPECT_EQ(ends.at(4).AMOUNT, 0);
    EXPECT_EQ(items.at(7).AMOUNT, 1);
    EXPECT_EQ(items.at(7).USE, 1);
    EXPECT_EQ(items.at(0).AMOUNT, 1);  // the start set stays owned
    EXPECT_EQ(items.at(12).USE, 1);
    // The table file has this desk in use, and a stored 0 alone would not change that. It is off
    // because item 12, of the same type, is the stored choice.
    EXPECT_EQ(items.at(4).USE, 0);  // replaced: owned, not in use
    EXPECT_EQ(items.at(4).AMOUNT, 1);
  }
}

}  // namespace
