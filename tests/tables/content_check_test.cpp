// The content checker: a small sound asset folder passes, and each broken rule is reported with
// its file and line. The shipped assets pass too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "tables/TableText.h"
#include "tables/content/ContentCheck.h"
#include "tables/content/LocalizationCsv.h"
#include "table_test_util.h"

namespace fs = std::filesystem;
using namespace tables::content;

namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// Writes one table row on a line of its own, so a row's place in the list fixes its line in the
// file. Values go in unescaped, so a test value must not hold a quote, an ampersand or an opening
// angle bracket.
std::string Row(const char* element, const Attrs& attrs) {
  std::string s = std::string("  <") + element;
  for (const auto& [k, v] : attrs) s += " " + k + "=\"" + v + "\"";
  return s + " />\n";
}

// Replaces the value where the attribute stands, so the order of attributes is kept. A key that is
// not there yet is added at the end, which is how a test gives a row an attribute the table does
// not know.
void Set(Attrs& attrs, const std::string& key, const std::string& value) {
  for (auto& [k, v] : attrs)
    if (k == key) {
      v = value;
      return;
    }
  attrs.emplace_back(key, value);
}

// Takes the attribute out altogether, unlike setting it to an empty text. A key that is not there
// changes nothing.
void Erase(Attrs& attrs, const std::string& key) {
  attrs.erase(std::remove_if(attrs.begin(), attrs.end(), [&](auto& p) { return p.first == key; }),
              attrs.end());
}

// A small asset folder that passes every rule: 20 events (5 per activity), 2 endings (one for
// everyone), one house item per type, one text key and one picture for everything.
class ContentFolder : public ::testing::Test {
 protected:
  // Builds the rows in memory only. Nothing reaches the disk until Check, so a test can spoil
  // single values first.
  void SetUp() override {
    // The process number and the test name keep tests that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("content_check_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(dir);
    for (int id = 0; id < 20; ++id) {
      Attrs e;
      // The attributes come from the table's own column list, so a column added there gets a
      // passing value here without a change to the test.
      for (const auto& c : tables::TableFormat<EventInfo>::kColumns) {
        // 10 lies inside the 0..1000 range that rewards are held to, and "txt" and "pic" are the
        // one key and the one picture that the folder provides.
        std::string v = c.kind == tables::ColumnKind::Integer ? "10"
                        : c.kind == tables::ColumnKind::TextKey ? "txt"
                                                                : "pic";
        e.emplace_back(c.attribute, v);
      }
      // These three columns cannot share the general value. Event 6, for example, gets type 6 % 4
      // + 1 = 3 and b_type 0, and over 20 events each of the types 1 to 4 comes up five times.
      Set(e, "id", std::to_string(id));
      Set(e, "type", std::to_string(id % 4 + 1));
      Set(e, "b_type", std::to_string(id % 2));
      events.push_back(e);
    }
    // Ending 0 asks for nothing and so is the one everyone reaches. Ending 1 needs power 500, so
    // raising any threshold of ending 0 leaves no ending for everyone.
    endings = {
        {{"id", "0"}, {"amount", "0"}, {"name", "txt"}, {"evt", "0"}, {"photo", "0"},
         {"power", "0"}, {"charm", "0"}, {"int", "0"}, {"gamsu", "0"}, {"img", "pic"},
         {"end", "0"}, {"endtext", "txt"}},
        {{"id", "1"}, {"amount", "0"}, {"name", "txt"}, {"evt", "0"}, {"photo", "0"},
         {"power", "500"}, {"charm", "0"}, {"int", "0"}, {"gamsu", "0"}, {"img", "pic"},
         {"end", "0"}, {"endtext", "txt"}}};
    // Item n has type n + 1, so the types 1 to 8 appear once each. Items 0 and 1 are owned and in
    // use, the others neither.
    for (int id = 0; id < 8; ++id)
      items.push_back({{"id", std::to_string(id)}, {"type", std::to_string(id + 1)},
                       {"amount", id < 2 ? "1" : "0"}, {"use", id < 2 ? "1" : "0"},
                       {"name", "txt"}, {"img", "pic"}, {"icon", "pic"}});
    csv = "KEY,Values_kr,Values_en,Values_ja,Values_th,Values_ru,Values_id,Values_pt,Values_es,"
          "Values_de,Values_it,Values_vi,Values_fr,Values_zn_hans,Values_zn_hant\n"
          "txt,가,a,あ,ก,а,a,a,a,a,a,a,a,一,一\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Table(const char* element, const std::vector<Attrs>& rows,
                           const std::string& extra = "") {
    std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Item_Monster>\n";
    for (const auto& r : rows) s += Row(element, r);
    return s + extra + "</Item_Monster>\n";
  }

  // The binary mode keeps the byte-order mark and line ends as given. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before the checker opens it.
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Writes the folder (with optional replacement texts) and checks it.
  CheckReport Check(bool allowMissingSprites = false) {
    // The files are written anew on each call, so a test can change rows and check again. Only the
    // event table can be replaced by a raw text, for faults that rows cannot express.
    Write(dir / "tables/EventData.xml", eventText.empty() ? Table("Event", events) : eventText);
    Write(dir / "tables/EndData.xml", Table("Ending", endings));
    Write(dir / "tables/HouseItemData.xml", Table("HouseItem", items));
    Write(dir / "localization/Localization.csv", csv);
    // The language list is the shipped one. Without the overwrite option, a second Check in the
    // same test would fail on the copy that is already there.
    fs::copy_file(fs::path(GAME_ASSETS_DIR) / "localization/Languages.csv", dir / "localization/Languages.csv",
                  fs::copy_options::overwrite_existing);
    // The only picture in the folder: a row that names another sprite needs a file that does not
    // exist.
    Write(dir / "sprites/pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    CheckOptions options;
    options.assetsDir = dir.string();
    options.allowMissingSprites = allowMissingSprites;
    return CheckContent(options);
  }

  // The one error whose text holds `needle`, in `file` at `line` (0: any line).
  static void ExpectError(const CheckReport& report, const std::string& file,
                          const std::string& needle, int line = -1) {
    // The first error that fits both text and file decides, and later ones are not looked at.
    // Errors that do not fit are passed over, so a test may break further rules as a side effect.
    // The file is compared by its ending, which lets a test leave out the folder.
    for (const Problem& p : report.errors)
      if (p.message.find(needle) != std::string::npos &&
          p.file.size() >= file.size() &&
          p.file.compare(p.file.size() - file.size(), file.size(), file) == 0) {
        // A negative line, the default, skips this comparison. Zero is compared like any other
        // number: it is the line expected for problems that belong to a whole file and not to one
        // row.
        if (line >= 0) {
          EXPECT_EQ(p.line, line) << p.message;
        }
        return;
      }
    // Prints the whole report, so a changed message or file name can be seen at once.
    ADD_FAILURE() << "no error with \"" << needle << "\" in " << file << "\n"
                  << FormatReport(report, false);
  }

  fs::path dir;
  std::vector<Attrs> events, endings, items;
  std::string eventText;
  std::string csv;
};

}  // namespace

// The baseline for the tests below: since the untouched folder gives neither errors nor warnings,
// what they find comes from their own change.
TEST_F(ContentFolder, SoundFolderPasses) {
  CheckReport report = Check();
  EXPECT_TRUE(report.ok()) << FormatReport(report, false);
  EXPECT_TRUE(report.warnings.empty()) << FormatReport(report, false);
  EXPECT_EQ(report.counts.events, 20);
  EXPECT_EQ(report.counts.eventsByType[3], 5);
  EXPECT_EQ(report.counts.endings, 2);
  EXPECT_EQ(report.counts.houseItems, 8);
  EXPECT_EQ(report.spritesUsed, (std::set<std::string>{"pic"}));
}

TEST_F(ContentFolder, IdsMustRunFromZeroWithoutGaps) {
  // With 19 rows the allowed IDs are 0 to 18. Taking out ID 3 leaves both a gap and one ID, 19,
  // beyond the end.
  events.erase(events.begin() + 3);  // 19 rows, IDs 0..2 and 4..19
  CheckReport report = Check();
  ExpectError(report, "EventData.xml", "IDs missing from 0..18: 3", 0);
  ExpectError(report, "EventData.xml", "event 19: IDs must run from 0 to 18", 21);
}

TEST_F(ContentFolder, RepeatedIdIsReportedWithBothLines) {
  Set(items[5], "id", "2");
  CheckReport report = Check();
  ExpectError(report, "HouseItemData.xml", "house item 2 again (first on line 5)", 8);
}

TEST_F(ContentFolder, EveryClassNeedsFiveEvents) {
  // Event 1 has type 1 % 4 + 1 = 2. Without it, type 2 keeps only events 5, 9, 13 and 17.
  Set(events[1], "type", "1");  // study loses one
  CheckReport report = Check();
  ExpectError(report, "EventData.xml", "study (type 2) has 4 events", 0);
}

// Four faults in two files are expected from a single check, so the checker must go on after the
// first one.
TEST_F(ContentFolder, AttributesMustBePresentWellTypedAndKnown) {
  Erase(events[1], "b_type");
  Set(events[4], "evt2_reward", "ten");
  // The key is not a column, so Set appends it as an extra attribute.
  Set(events[6], "evt_text1", "txt");
  // One more than 2147483647, the largest signed 32-bit integer: all digits, yet not readable as
  // one.
  Set(endings[1], "int", "2147483648");
  CheckReport report = Check();
  ExpectError(report, "EventData.xml", "row 2 has no \"b_type\"", 4);
  ExpectError(report, "EventData.xml", "row 5: \"evt2_reward\" is not a 32-bit integer", 7);
  ExpectError(report, "EventData.xml", "unknown attribute \"evt_text1\"", 9);
  ExpectError(report, "EndData.xml", "\"int\" is not a 32-bit integer", 4);
}

TEST_F(ContentFolder, NodesOtherThanRowsInTheRootAreReported) {
  eventText = Table("Event", events, "  <!-- later -->\n  loose words\n");
  CheckReport report = Check();
  ExpectError(report, "EventData.xml", "a comment inside Item_Monster", 23);
  ExpectError(report, "EventData.xml", "text inside Item_Monster", 24);
}

TEST_F(ContentFolder, FileMustStartWithByteOrderMarkAndBeXml) {
  // The byte-order mark is three bytes long in UTF-8, so this drops it and leaves the rest of the
  // table as it was.
  eventText = Table("Event", events).substr(3);
  ExpectError(Check(), "EventData.xml", "no UTF-8 byte-order mark", 1);
  // This text has the mark, so the mark rule cannot be what fails. The Event element is still open
  // when the root is closed, which XML does not allow.
  eventText = "\xEF\xBB\xBF<Item_Monster><Event id=\"1\"></Item_Monster>";
  ExpectError(Check(), "EventData.xml", "not valid XML", 0);
}

TEST_F(ContentFolder, EventValuesMustSuitTheGame) {
  // Both values are proper integers and pass the type check. They fail on meaning: activities are
  // 1 to 4, and a reward may not be negative.
  Set(events[0], "type", "5");
  Set(events[1], "evt3_1_reward", "-5");
  CheckReport report = Check();
  ExpectError(report, "EventData.xml", "event 0: type 5 is not an activity", 3);
  ExpectError(report, "EventData.xml", "evt3_1_reward -5 is outside 0..1000", 4);
}

TEST_F(ContentFolder, SomeEndingMustBeReachedByEveryone) {
  // A player with 0 in this stat now misses ending 0, and ending 1 still asks for power 500, so
  // some combination of stats reaches neither.
  Set(endings[0], "gamsu", "1");
  ExpectError(Check(), "EndData.xml", "no ending that every stat combination reaches", 0);
}

TEST_F(ContentFolder, EndingsStartUnseenWithReachableThresholds) {
  Set(endings[0], "amount", "1");
  Set(endings[0], "photo", "1");
  Set(endings[1], "end", "2");
  Set(endings[1], "charm", "1001");
  CheckReport report = Check();
  ExpectError(report, "EndData.xml", "ending 0: amount is 1", 3);
  ExpectError(report, "EndData.xml", "ending 0: photo is 1", 3);
  ExpectError(report, "EndData.xml", "ending 1: end is 2", 4);
  ExpectError(report, "EndData.xml", "charm threshold 1001 can never be met", 4);
}

// Each row breaks a different rule, so one report must hold all four errors.
TEST_F(ContentFolder, HouseItemCollectionValuesFollowTheRoomRules) {
  Set(items[2], "amount", "2");
  Set(items[3], "use", "1");  // not owned
  Set(items[4], "type", "1");
  Set(items[4], "amount", "1");
  Set(items[4], "use", "1");  // a second wallpaper in use
  Set(items[5], "type", "9");
  CheckReport report = Check();
  ExpectError(report, "HouseItemData.xml", "house item 2: amount 2 must be 0 or 1", 5);
  ExpectError(report, "HouseItemData.xml", "house item 3: in use but not owned", 6);
  ExpectError(report, "HouseItemData.xml", "type 1 has more than one item in use (0, 4)", 0);
  ExpectError(report, "HouseItemData.xml", "house item 5: type 9 is not a room layer", 8);
}

TEST_F(ContentFolder, EveryTextKeyNeedsTextsInAllLanguages) {
  Set(endings[1], "name", "missing_key");
  // The quoted comma must not split the field. If it did, the later texts would move one column on
  // and the gap would be reported for Values_ru instead of Values_th.
  csv += "other,가,\"b, with a comma\",あ,,а,a,a,a,a,a,a,a,一,一\n";
  // Puts the key to use, so the gap is in a text that a table row asks for.
  Set(items[7], "name", "other");
  CheckReport report = Check();
  ExpectError(report, "EndData.xml", "text key \"missing_key\" is not in Localization.csv", 4);
  ExpectError(report, "Localization.csv", "key \"other\" has no text in Values_th", 3);
}

TEST_F(ContentFolder, BrokenLocalizationRecordsAreReported) {
  csv += "txt,again,a,a,a,a,a,a,a,a,a,a,a,a,a\n"
         "short,a,b\n"
         "\"multi\nline\",a,a,a,a,a,a,a,a,a,a,a,a,a,a\n"
         "bad\"quote,a,a,a,a,a,a,a,a,a,a,a,a,a,a\n";
  CheckReport report = Check();
  ExpectError(report, "Localization.csv", "key \"txt\" again (first on line 2)", 3);
  ExpectError(report, "Localization.csv", "record has 3 fields", 4);
  ExpectError(report, "Localization.csv", "quote inside an unquoted field", 7);
}

TEST_F(ContentFolder, TextsTheGameWouldMendAreReported) {
  // Each record has one damaged text: 5000 bytes where 4096 are kept, a letter with 30 marks, and
  // a byte C3 followed by 28, which cannot continue a UTF-8 character.
  csv += "long," + std::string(5000, 'a') + ",a,a,a,a,a,a,a,a,a,a,a,a,a\n"
         "marks,a,G" + std::string(30, '\0') + ",a,a,a,a,a,a,a,a,a,a,a,a\n"
         "bytes,a,a,a\xC3\x28,a,a,a,a,a,a,a,a,a,a,a\n";
  // The 30 zero bytes hold places, since the string constructor repeats one byte and a mark takes
  // two. Each becomes CC 81, the combining acute accent. The loop ends because the replacement
  // holds no zero byte.
  for (size_t at = csv.find('\0'); at != std::string::npos; at = csv.find('\0')) csv.replace(at, 1, "\xCC\x81");
  CheckReport report = Check();
  ExpectError(report, "Localization.csv", "key \"long\" in Values_kr: 5000 bytes cut to 4096", 3);
  // Of the 30 marks, 8 stay on the letter and 22 are dropped.
  ExpectError(report, "Localization.csv", "key \"marks\" in Values_en: 22 marks dropped", 4);
  // The offset counts from 0 within the text: the letter is byte 0, the broken sequence begins at
  // byte 1.
  ExpectError(report, "Localization.csv", "key \"bytes\" in Values_ja: invalid UTF-8 at byte 1", 5);
}

TEST_F(ContentFolder, MissingPicturesFailUnlessAllowed) {
  Set(events[0], "evt1_talk_img", "not_drawn");
  Set(events[1], "evt2_talk_img", "0");  // the "no picture" names need no file
  Set(events[2], "evt3_talk_img", "1");
  Set(events[3], "evt4_talk_img", " ");
  Set(items[0], "icon", "");
  CheckReport strict = Check();
  ExpectError(strict, "EventData.xml", "sprite \"not_drawn\" has no picture", 3);
  // A single error shows that the names given to events 1 to 3 and to item 0 were not looked up as
  // files.
  EXPECT_EQ(strict.errors.size(), 1u) << FormatReport(strict, false);
  EXPECT_EQ(strict.spritesMissing, (std::set<std::string>{"not_drawn"}));

  // The same folder with the option on: the missing picture moves from the errors to one warning,
  // and the report counts as passed.
  CheckReport allowed = Check(/*allowMissingSprites=*/true);
  EXPECT_TRUE(allowed.ok()) << FormatReport(allowed, true);
  ASSERT_EQ(allowed.warnings.size(), 1u);
  EXPECT_NE(FormatReport(allowed, true).find("Pictures still to draw: not_drawn"),
            std::string::npos);
}

TEST_F(ContentFolder, LabelsMustStandOutFromTheirFills) {
  // White has a relative luminance of 1 and #f0c36a one of about 0.586, so the contrast is 1.05 /
  // 0.636 = 1.65. An unreadable fixture would be written as an empty file and fail the test for
  // want of this error.
  Write(dir / "screens/end.xml", tables_test::ReadFile(TEST_FIXTURES_DIR "/layouts/white_on_mustard.xml"));
  ExpectError(Check(), "screens/end.xml", "#ffffff on #f0c36a is 1.65:1 (needs 3.0:1)", 5);
}

// The phone rules and the text rule: each fixture breaks one, in the file and line named.
TEST_F(ContentFolder, LayoutsHoldThePhoneRulesAndEveryTextSize) {
  const struct {
    const char* fixture;
    const char* needle;
    int line;
  } cases[] = {
      {"short_button.xml", "button of object \"OkBtn\": hit area 300 x 60 is under 88 x 88", 4},
      {"small_label.xml", "label of object \"Caption\": text of 18.0 px is under 22 px", 4},
      {"crowded_buttons.xml", "hit areas of \"Left\" (line 6) and \"Right\" are 8 px apart (at least 16)", 7},
      {"grown_text.xml", "label key \"txt\" of object \"TallLabel\" at text size 150%", 5},
  };
  for (const auto& c : cases) {
    // The folder lives through the whole loop. Without this the screen of the case before would be
    // checked again, and the count of one error would not hold.
    fs::remove_all(dir / "screens");
    // The fixture keeps its own file name, because ExpectError looks for the error under that
    // name.
    Write(dir / "screens" / c.fixture, tables_test::ReadFile(std::string(TEST_FIXTURES_DIR "/layouts/") + c.fixture));
    const CheckReport report = Check();
    ExpectError(report, c.fixture, c.needle, c.line);
    EXPECT_EQ(report.errors.size(), 1u) << c.fixture << "\n" << FormatReport(report, false);
  }
}

TEST(CsvReader, QuotedFieldsFollowRfc4180) {
  // The second field has a comma inside quotes, the third has doubled quotes that stand for single
  // ones, and the second record has a line break inside a field. The first record ends in CR LF,
  // the second in LF alone.
  CsvTable t = ReadCsv("a,\"b,c\",\"d \"\"e\"\"\"\r\n\"x\ny\",z\n");
  ASSERT_TRUE(t.issues.empty());
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0].fields, (std::vector<std::string>{"a", "b,c", "d \"e\""}));
  EXPECT_EQ(t.records[1].fields, (std::vector<std::string>{"x\ny", "z"}));
  EXPECT_EQ(t.records[1].line, 2);
  // A quote still open at the end of the text must be raised as an issue, not taken as a finished
  // field.
  EXPECT_FALSE(ReadCsv("a,\"open\n").issues.empty());
}

// The content the game ships: every rule holds, every picture exists, nothing to warn about.
TEST(ShippedContent, PassesTheChecker) {
  CheckOptions options;
  options.assetsDir = GAME_ASSETS_DIR;
  CheckReport report = CheckContent(options);
  EXPECT_TRUE(report.ok()) << FormatReport(report, true);
  EXPECT_TRUE(report.warnings.empty()) << FormatReport(report, true);
  EXPECT_TRUE(report.spritesMissing.empty()) << FormatReport(report, true);
}

// Asks more of the shipped tables than the checker does, for example 8 events of each activity
// where the checker is content with 5. It reads the files with the table reader directly.
TEST(ShippedContent, HoldsARichGame) {
  const std::string root = std::string(GAME_ASSETS_DIR) + "/tables/";
  auto events = tables::ReadTableText<EventInfo>(tables_test::ReadFile(root + "EventData.xml"));
  auto endings = tables::ReadTableText<EndingInfo>(tables_test::ReadFile(root + "EndData.xml"));
  auto items =
      tables::ReadTableText<HouseItemInfo>(tables_test::ReadFile(root + "HouseItemData.xml"));
  EXPECT_TRUE(events.log.empty() && endings.log.empty() && items.log.empty());

  std::map<int, int> perClass;
  std::set<int> placements;
  for (const auto& e : events.rows) {
    ++perClass[e.TYPE];
    placements.insert(e.B_TYPE);
  }
  // Indexing the map gives 0 for a type with no rows, so a missing activity fails here like one
  // that is too small.
  for (int t = 1; t <= 4; ++t) EXPECT_GE(perClass[t], 8) << "type " << t;
  EXPECT_EQ(placements, (std::set<int>{0, 1}));

  EXPECT_GE(endings.rows.size(), 16u);
  std::set<int> rewarded;  // which stats some single-threshold ending asks for
  for (const auto& e : endings.rows) {
    EXPECT_EQ(e.AMOUNT + e.EVT + e.PHOTO + e.END, 0) << "ending " << e.ID;
    // The index stands for the stat: 0 POWER, 1 CHARM, 2 INT, 3 GAMSU. An ending with several
    // thresholds above 0 counts for each of those stats.
    const int th[] = {e.POWER, e.CHARM, e.INT, e.GAMSU};
    for (int s = 0; s < 4; ++s)
      if (th[s] > 0) rewarded.insert(s);
    EXPECT_LE(*std::max_element(th, th + 4), 1000);
  }
  EXPECT_EQ(rewarded.size(), 4u);

  std::map<int, int> perType;
  int owned = 0;
  for (const auto& h : items.rows) {
    ++perType[h.TYPE];
    if (h.AMOUNT == 1 && h.USE == 1) ++owned;
  }
  for (int t = 1; t <= 8; ++t) EXPECT_GE(perType[t], 3) << "type " << t;
  EXPECT_GT(owned, 0);  // a new player's room is furnished
  // Stops the test here if the table is too short, because the next lines index rows 10 and 18.
  // They are places in the file, not a search by ID.
  ASSERT_GT(items.rows.size(), 18u);
  EXPECT_EQ(items.rows[10].TYPE, 3);  // the two frames the room positions the photo for
  EXPECT_EQ(items.rows[18].TYPE, 3);
}
