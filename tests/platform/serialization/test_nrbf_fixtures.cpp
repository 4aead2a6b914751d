// The stored values written by Mono's BinaryFormatter: we read them exactly, and our writer
// produces the same bytes for the same values.
#include <gtest/gtest.h>

#include "fixture_util.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/stored_value.h"

using namespace engine;

namespace {

// Checks stored values written by Mono in both directions: decoding a fixture must give the known
// values, and encoding those values must give the fixture's exact text. Two SaveInfo records are
// spelled out in code, while the ending and item tables take their expected rows from text files
// through fixtures::tableRows. One TableShape per fixture tells the two parameterized tests which
// class, columns and member spelling to expect. The library name is part of the encoded bytes, so
// changing this constant breaks the byte comparisons.
const std::string kLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Members not set here keep SaveInfo's defaults, and the comparison with the decoded record covers
// them too.
SaveInfo fixtureGameRecord() {
  SaveInfo s;
  s.save_soundOnChk = true;
  s.save_firstChk = true;
  s.save_languageNum = 12;
  s.save_MinigameChk = true;
  s.save_Gen = 3;
  s.save_Day = 30;
  s.save_Life = 53;
  s.save_Hungry = 131;
  s.save_Stress = 7;
  s.save_Dirty = 200;
  s.save_Power = 999;
  s.save_Charm = 0;
  s.save_Int = 1000;
  s.save_Gamsu = 15;
  return s;
}

SaveInfo fixtureTimeRecord() {
  SaveInfo s;
  // The top two bits hold the kind and the other 62 the ticks. The leading hex digit 4 is binary
  // 0100, so the kind is 01, Utc, and the rest is 639335646000000000 ticks.
  s.save_lastPlayTime = 0x48DF6061F8132C00ull;
  s.save_freeLifeTimer = 12;
  return s;
}

TEST(NrbfFixtures, GameRecordDecodesToTheValuesThatWentIn) {
  std::string error;
  auto s = decodeSaveInfo(fixtures::storedText("save-game"), &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(*s, fixtureGameRecord());
}

TEST(NrbfFixtures, TimeRecordKeepsTicksAndUtcKind) {
  auto s = decodeSaveInfo(fixtures::storedText("save-time"));
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, fixtureTimeRecord());
  // Dividing by 10,000,000 ticks per second gives 63933564600 s since year 1. Taking off the
  // 62135596800 s up to 1970 leaves the Unix time 1797967800 checked below.
  EXPECT_EQ(nrbf::dateTimeFromRaw(s->save_lastPlayTime).ticks, 639335646000000000);
  EXPECT_EQ(nrbf::dateTimeKind(s->save_lastPlayTime), nrbf::DateTimeKind::Utc);
  // 2026-12-22T19:30:00Z
  EXPECT_EQ(nrbf::dateTimeFromRaw(s->save_lastPlayTime).toUnixSeconds(), 1797967800.0);
}

// The comparison covers the complete stored text, so the zero bytes after the graph have to match
// as well as the graph itself.
TEST(NrbfFixtures, OurSaveInfoBytesEqualThePeers) {
  EXPECT_EQ(encodeSaveInfo(fixtureGameRecord(), kLibrary), fixtures::storedText("save-game"));
  EXPECT_EQ(encodeSaveInfo(fixtureTimeRecord(), kLibrary), fixtures::storedText("save-time"));
}

// A graph of 406 bytes outgrows a 256-byte buffer and lands in one of 512, leaving 106 zero bytes.
// endOffset marks where the graph stops, not where the input does.
TEST(NrbfFixtures, GameRecordIsFourHundredSixGraphBytesInFiveHundredTwelve) {
  auto bytes = base64Decode(fixtures::storedText("save-game"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 512u);
  auto r = nrbf::readGraph(*bytes);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.endOffset, 406u);
  for (size_t i = r.endOffset; i < bytes->size(); ++i) ASSERT_EQ((*bytes)[i], 0) << i;
}

// The table fixtures: one record class per table, member names in three spellings.
struct TableShape {
  const char* fixture;
  const char* recordClass;
  // fields and isText run in parallel: isText[f] says whether column f holds text or an Int32. A
  // new column needs an entry in both.
  std::vector<std::string> fields;
  std::vector<bool> isText;
  std::string (*memberName)(const std::string& field);
  // GoogleTest finds this friend through argument-dependent lookup and prints the fixture name for
  // a failing parameter instead of its raw bytes.
  friend void PrintTo(const TableShape& t, std::ostream* os) { *os << t.fixture; }
};

std::string plainName(const std::string& f) { return f; }
// C# names the hidden field behind an automatic property this way, so "ID" becomes
// "<ID>k__BackingField".
std::string propertyName(const std::string& f) { return "<" + f + ">k__BackingField"; }
// Gives "m_nID" for "ID"; the prefix is the same for text columns, so "NAME" becomes "m_nNAME".
std::string itemFieldName(const std::string& f) { return "m_n" + f; }

// The order matters twice: it matches the columns of the table rows after the key, and it sets the
// order in which members are written.
const std::vector<std::string> kEndingFields = {"ID",    "AMOUNT", "NAME",  "EVT", "PHOTO", "POWER",
                                                "CHARM", "INT",    "GAMSU", "IMG", "END",   "ENDTEXT"};
const std::vector<bool> kEndingText = {false, false, true,  false, false, false,
                                       false, false, false, true,  false, true};
const std::vector<std::string> kItemFields = {"ID", "TYPE", "AMOUNT", "USE", "NAME", "IMG", "ICON"};
const std::vector<bool> kItemText = {false, false, false, false, true, true, true};

class TableFixture : public testing::TestWithParam<TableShape> {};

TEST_P(TableFixture, DecodesEveryRecordExactly) {
  const TableShape& t = GetParam();
  auto r = decodeStoredValue(fixtures::storedText(t.fixture));
  ASSERT_TRUE(r.ok()) << r.error;
  std::string error;
  auto entries = readIntDictionary(*r.graph->root, &error);
  ASSERT_TRUE(entries) << error;
  // Both spellings of a table share one text file: "endings.props" is cut to "endings", and a name
  // without a dot stays whole because find returns npos.
  std::string base = std::string(t.fixture).substr(0, std::string(t.fixture).find('.'));
  auto rows = fixtures::tableRows(base);
  ASSERT_EQ(entries->size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& [key, record] = (*entries)[i];
    EXPECT_EQ(std::to_string(key), rows[i][0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cls->name, t.recordClass);
    EXPECT_EQ(record->cls->library, kLibrary);
    for (size_t f = 0; f < t.fields.size(); ++f) {
      const nrbf::Value* v = record->member(t.memberName(t.fields[f]));
      ASSERT_NE(v, nullptr) << t.fields[f];
      // Column 0 of a row is the dictionary key, so field f sits at f + 1; field 0, the ID, is
      // read from column 1.
      const std::string& want = rows[i][f + 1];
      if (!t.isText[f]) {
        ASSERT_TRUE(v->isInt32()) << t.fields[f];
        EXPECT_EQ(std::to_string(v->asInt32()), want);
      } else if (want == "\\N") {
        // The two characters \N in the text file stand for a null reference, which keeps null
        // apart from an empty string.
        EXPECT_TRUE(v->isNull()) << t.fields[f];
      } else {
        ASSERT_TRUE(v->isString()) << t.fields[f];
        EXPECT_EQ(v->asString(), want);
      }
    }
  }
}

// Builds the same dictionary from the .txt and writes it: the bytes must equal the fixture's.
TEST_P(TableFixture, OurDictionaryBytesEqualThePeers) {
  const TableShape& t = GetParam();
  std::string base = std::string(t.fixture).substr(0, std::string(t.fixture).find('.'));
  // All records of the table share this one class description, and its names and types must be
  // complete before newInstance is called with it.
  auto cls = std::make_shared<nrbf::ClassInfo>();
  cls->name = t.recordClass;
  cls->library = kLibrary;
  for (size_t f = 0; f < t.fields.size(); ++f) {
    cls->memberNames.push_back(t.memberName(t.fields[f]));
    cls->memberTypes.push_back(t.isText[f] ? nrbf::TypeRef::string() : nrbf::TypeRef::prim(nrbf::PrimitiveType::Int32));
  }
  nrbf::Graph g;
  std::vector<std::pair<int32_t, nrbf::Object*>> entries;
  for (const auto& row : fixtures::tableRows(base)) {
    nrbf::Object* rec = g.newInstance(cls);
    for (size_t f = 0; f < t.fields.size(); ++f) {
      const std::string& s = row[f + 1];
      // Values are placed by position, in the same order as the member names pushed above.
      rec->values[f] = !t.isText[f] ? nrbf::Value::int32(std::stoi(s))
                       : s == "\\N" ? nrbf::Value::null()
                                    : nrbf::Value::string(s);
    }
    entries.emplace_back(std::stoi(row[0]), rec);
  }
  nrbf::Object* dict = makeIntDictionary(g, t.recordClass, kLibrary, entries, static_cast<int32_t>(entries.size()));
  EXPECT_EQ(encodeStoredValue(*dict), fixtures::storedText(t.fixture));
}

INSTANTIATE_TEST_SUITE_P(
    MonoTables, TableFixture,
    testing::Values(TableShape{"endings", "EndingInfo", kEndingFields, kEndingText, plainName},
                    TableShape{"endings.props", "EndingInfo", kEndingFields, kEndingText, propertyName},
                    TableShape{"items", "HouseItemInfo", kItemFields, kItemText, plainName},
                    TableShape{"items.props", "HouseItemInfo", kItemFields, kItemText, itemFieldName}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in parameter names, so "endings.props"
      // has to become "endings_props".
      std::string n = info.param.fixture;
      for (auto& c : n) if (c == '.') c = '_';
      return n;
    });

TEST(NrbfDictionary, HashSizeFollowsDotnetGrowth) {
  // Growth starts at 3, then doubles and takes the next size in .NET's prime table: 6 gives 7, 14
  // gives 17, 34 gives 37, 74 gives 89 and 178 gives 197. That is why 8 entries need 17 although
  // 11 would hold them.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {100, 197}};
  for (auto [count, size] : cases) EXPECT_EQ(dotnetDictionaryHashSize(count), size) << count;
}

// An empty dictionary carries no KeyValuePairs member at all, so the reader must take its absence
// as zero entries and not as an error.
TEST(NrbfDictionary, EmptyDictionaryRoundTripsWithoutPairs) {
  nrbf::Graph g;
  nrbf::Object* dict = makeIntDictionary(g, "EndingInfo", kLibrary, {}, 0);
  EXPECT_EQ(dict->member("KeyValuePairs"), nullptr);
  auto r = decodeStoredValue(encodeStoredValue(*dict));
  ASSERT_TRUE(r.ok()) << r.error;
  auto entries = readIntDictionary(*r.graph->root);
  ASSERT_TRUE(entries);
  EXPECT_TRUE(entries->empty());
}

}  // namespace
