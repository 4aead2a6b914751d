// Reading table text into records: the byte-order mark rule, integers, and every way a load
// stops early.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tables/TableText.h"
#include "table_test_util.h"

using namespace tables;
using tables_test::Fixture;

namespace {

// Reduces the rows to their IDs in file order, repeats kept, so one comparison shows which rows
// were read, in what order and how often.
std::vector<int> Ids(const std::vector<EventInfo>& rows) {
  std::vector<int> ids;
  for (const auto& r : rows) ids.push_back(r.ID);
  return ids;
}

}  // namespace

TEST(ParseInt32, AcceptsSignAndSurroundingWhiteSpace) {
  // No value means the text must be refused. White space may stand around the number but not
  // within it, so "- 5" and "1 2" fail. The limits are checked on both sides, and
  // 99999999999999999999 is too big even for 64 bits.
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},           {"42", 42},
      {"+7", 7},          {"-7", -7},
      {"  12  ", 12},     {"\t\r\n 3\v\f", 3},
      {"007", 7},         {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},    {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt}, {"   ", std::nullopt},
      {"+", std::nullopt}, {"-", std::nullopt},
      {"1O", std::nullopt}, {"1.5", std::nullopt},
      {"1 2", std::nullopt}, {"- 5", std::nullopt},
      {"+-5", std::nullopt}, {"0x10", std::nullopt},
      {"1e3", std::nullopt}, {"\xef\xbc\x91", std::nullopt},  // a full-width digit
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(DropFirstCharacter, DropsOneWholeCharacter) {
  // The lead byte tells the length: EF opens three bytes, C3 two, F0 four. A text without a mark
  // loses its first real character, here the opening bracket.
  EXPECT_EQ(DropFirstCharacter("\xEF\xBB\xBF<a/>"), "<a/>");
  EXPECT_EQ(DropFirstCharacter("<a/>"), "a/>");
  EXPECT_EQ(DropFirstCharacter("\xC3\xA9x"), "x");
  EXPECT_EQ(DropFirstCharacter("\xF0\x9F\x98\x80x"), "x");
  EXPECT_EQ(DropFirstCharacter("\xEF\xBB"), "\xBB");  // cut sequence: only its lead goes
  EXPECT_EQ(DropFirstCharacter(""), "");
}

TEST(ReadTableText, FileWithByteOrderMarkLoadsWithoutLogLine) {
  auto read = ReadTableText<EventInfo>(Fixture("events_bom.xml"));
  EXPECT_EQ(Ids(read.rows), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(read.complete);
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(read.log.empty()) << read.log.front();
}

TEST(ReadTableText, FileWithoutByteOrderMarkLoadsAfterOneLogLine) {
  auto read = ReadTableText<EventInfo>(Fixture("events_no_bom.xml"));
  EXPECT_EQ(Ids(read.rows), (std::vector<int>{0, 1, 2}));
  // The missing mark costs a log line but no rows. ASSERT is used because log[0] is read next.
  ASSERT_EQ(read.log.size(), 1u);
  EXPECT_NE(read.log[0].find("EventData.xml"), std::string::npos) << read.log[0];
  EXPECT_NE(read.log[0].find("first character"), std::string::npos) << read.log[0];
  // The same rows as with the mark.
  EXPECT_EQ(read.rows, ReadTableText<EventInfo>(Fixture("events_bom.xml")).rows);
}

TEST(ReadTableText, RowBecomesRecordFieldByField) {
  auto read = ReadTableText<EventInfo>(Fixture("events_bom.xml"));
  ASSERT_EQ(read.rows.size(), 3u);
  // The second row, so its ID and the numbers in its texts are not 0, which an unset field might
  // also hold.
  const EventInfo& e = read.rows[1];
  EXPECT_EQ(e.ID, 1);
  EXPECT_EQ(e.TYPE, 2);
  EXPECT_EQ(e.EVT1_TEXT, "e1_evt1_text");
  EXPECT_EQ(e.EVT3_2_TEXT, "e1_evt3_2_text");
  EXPECT_EQ(e.EVT3_RESULT2, "e1_evt3_result2");
  EXPECT_EQ(e.EVT1_RESULT_IMG, "evt1_result_img_1");
  EXPECT_EQ(e.EVT4_TALK_IMG, "evt4_talk_img_1");
  EXPECT_EQ(e.EVT1_REWARD, 10);
  EXPECT_EQ(e.EVT3_2_REWARD, 40);
  EXPECT_EQ(e.B_TYPE, 1);
}

TEST(ReadTableText, ThirdAndFourthResultPicturesKeepTheirFileNames) {
  // "evt3_result_img" is the picture of outcome 3-1, "evt4_result_img" that of outcome 3-2.
  auto read = ReadTableText<EventInfo>(Fixture("events_bom.xml"));
  ASSERT_FALSE(read.rows.empty());
  EXPECT_EQ(read.rows[0].EVT3_RESULT1_IMG, "evt3_result_img_0");
  EXPECT_EQ(read.rows[0].EVT3_RESULT2_IMG, "evt4_result_img_0");
}

TEST(ReadTableText, IntegersTakeSignAndWhiteSpace) {
  auto read = ReadTableText<EventInfo>(Fixture("events_integer_forms.xml"));
  ASSERT_EQ(read.rows.size(), 1u) << (read.log.empty() ? "" : read.log[0]);
  EXPECT_EQ(read.rows[0].EVT1_REWARD, 15);
  EXPECT_EQ(read.rows[0].EVT2_REWARD, -7);
  EXPECT_EQ(read.rows[0].EVT3_1_REWARD, INT32_MAX);
  EXPECT_EQ(read.rows[0].EVT3_2_REWARD, INT32_MIN);
}

TEST(ReadTableText, TextsExpandEntitiesAndChildElementsAreNotRead) {
  auto read = ReadTableText<EventInfo>(Fixture("events_entities.xml"));
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0].EVT1_TEXT, "a & b <c> Hi");

  // Two IDs and no log line: the elements inside a row are neither taken for rows nor treated as a
  // reason to stop.
  auto nested = ReadTableText<EventInfo>(Fixture("events_child_elements.xml"));
  EXPECT_EQ(Ids(nested.rows), (std::vector<int>{0, 1}));
  EXPECT_TRUE(nested.log.empty());
}

// Every way a load stops at a row: the rows before it stay, the rest is not read, and one log
// line names the file, the line and the reason.
struct StopCase {
  // The name handed to Fixture, and also the source of the test's name, so two cases must not
  // share it.
  const char* fixture;
  std::vector<int> ids;
  const char* reason;  // part of the log line
  int line;
  // GoogleTest finds this through the argument type and prints the fixture name; without it a
  // failure would show the raw bytes of the struct.
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.fixture; }
};

// "events_missing_attribute.xml" names its case "events_missing_attribute".
std::string StopCaseName(const ::testing::TestParamInfo<StopCase>& info) {
  // GoogleTest allows only letters, digits and underscores in these names, so the dot and what
  // follows are cut. A name without a dot is kept whole, since find then gives npos.
  std::string n = info.param.fixture;
  return n.substr(0, n.find('.'));
}

class LoadStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(LoadStops, KeepsRowsBeforeAndLogsOnce) {
  const StopCase& c = GetParam();
  auto read = ReadTableText<EventInfo>(Fixture(c.fixture));
  EXPECT_EQ(Ids(read.rows), c.ids);
  // complete is false although rows were returned, so a caller can tell a stopped load from a
  // whole one.
  EXPECT_FALSE(read.complete);
  ASSERT_EQ(read.log.size(), 1u);
  EXPECT_NE(read.log[0].find(c.reason), std::string::npos) << read.log[0];
  EXPECT_NE(read.log[0].find("EventData.xml line " + std::to_string(c.line) + ":"),
            std::string::npos)
      << read.log[0];
}

INSTANTIATE_TEST_SUITE_P(Table, LoadStops,
                         ::testing::Values(StopCase{"events_missing_attribute.xml", {0}, "has no \"b_type\"", 4},
                                           StopCase{"events_bad_integer.xml", {0}, "\"evt2_reward\" is not", 4},
                                           StopCase{"events_overflow.xml", {0}, "\"evt1_reward\" is not", 4},
                                           StopCase{"events_comment.xml", {0}, "a comment", 4},
                                           StopCase{"events_text.xml", {0}, "text", 4},
                                           StopCase{"events_pi.xml", {0}, "a processing instruction", 4},
                                           StopCase{"events_cdata.xml", {0}, "a CDATA section", 4}),
                         StopCaseName);

TEST(ReadTableText, RepeatedIdIsReportedAndBothRowsReturnedInOrder) {
  auto read = ReadTableText<EventInfo>(Fixture("events_duplicate_id.xml"));
  EXPECT_EQ(Ids(read.rows), (std::vector<int>{0, 1, 1, 2}));
  // A repeated ID does not stop the read, so complete stays true. The reader hands over both rows;
  // it is the table's AddItem that keeps the first.
  EXPECT_TRUE(read.complete);
  ASSERT_EQ(read.log.size(), 1u);
  EXPECT_NE(read.log[0].find("event 1 appears again"), std::string::npos) << read.log[0];
}

TEST(ReadTableText, UnreadableTextLoadsNothingWithOneLogLine) {
  for (const char* name : {"empty.xml", "bom_only.xml", "events_broken.xml", "no_such_file.xml"}) {
    // ReadFile gives an empty text for a file it cannot open, so no_such_file.xml takes the same
    // path as empty.xml: no rows and one line.
    auto read = ReadTableText<EventInfo>(Fixture(name));
    EXPECT_TRUE(read.rows.empty()) << name;
    EXPECT_FALSE(read.complete) << name;
    ASSERT_EQ(read.log.size(), 1u) << name;
    EXPECT_NE(read.log[0].find("EventData.xml: not loaded"), std::string::npos) << read.log[0];
  }
}

TEST(ReadTableText, OtherDocumentElementGivesNoRows) {
  auto read = ReadTableText<EventInfo>(Fixture("events_wrong_root.xml"));
  EXPECT_TRUE(read.rows.empty());
  ASSERT_EQ(read.log.size(), 1u);
  EXPECT_NE(read.log[0].find("no rows"), std::string::npos);
}

TEST(ReadTableText, StrictXmlRules) {
  // Each text starts with the mark, so the reason logged is the broken XML rule and not the
  // missing mark.
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"\xEF\xBB\xBF<Item_Monster/><Item_Monster/>", "more than one document element"},
      {"\xEF\xBB\xBF<Item_Monster/>trailing", "text outside the document element"},
      {"\xEF\xBB\xBF<Item_Monster><r id=\"1\" id=\"2\"/></Item_Monster>", "given twice"},
  };
  for (const Case& c : cases) {
    auto read = ReadTableText<HouseItemInfo>(c.text);
    EXPECT_TRUE(read.rows.empty()) << c.text;
    ASSERT_EQ(read.log.size(), 1u) << c.text;
    EXPECT_NE(read.log[0].find(c.reason), std::string::npos) << read.log[0];
  }
}

TEST(ReadTableText, EndingRowsReadEveryColumn) {
  auto read = ReadTableText<EndingInfo>(Fixture("endings_basic.xml"));
  ASSERT_EQ(read.rows.size(), 2u);
  // The four stats hold different values (300, 100, 0, 50), so two columns read into each other's
  // fields would show.
  const EndingInfo& e = read.rows[1];
  EXPECT_EQ(e.ID, 1);
  EXPECT_EQ(e.AMOUNT, 1);
  EXPECT_EQ(e.NAME, "end_n1");
  EXPECT_EQ(e.EVT, 1);
  EXPECT_EQ(e.PHOTO, 1);
  EXPECT_EQ(e.POWER, 300);
  EXPECT_EQ(e.CHARM, 100);
  EXPECT_EQ(e.INT, 0);
  EXPECT_EQ(e.GAMSU, 50);
  EXPECT_EQ(e.IMG, "end_img1");
  EXPECT_EQ(e.END, 2);  // a counter the file sets is kept as it stands
  EXPECT_EQ(e.ENDTEXT, "end_t1");
}

TEST(ReadTableText, HouseItemRowsKeepValuesAsWritten) {
  auto read = ReadTableText<HouseItemInfo>(Fixture("house_items_basic.xml"));
  ASSERT_EQ(read.rows.size(), 3u);
  EXPECT_EQ(read.rows[1].TYPE, 3);
  EXPECT_EQ(read.rows[1].AMOUNT, 2);  // not "owned"; the table keeps it as written
  EXPECT_EQ(read.rows[1].USE, 2);
  EXPECT_EQ(read.rows[2].TYPE, 8);
  EXPECT_EQ(read.rows[2].ICON, "icon_2");

  auto missing = ReadTableText<HouseItemInfo>(Fixture("house_items_missing_icon.xml"));
  // Unlike the odd values above, a missing attribute does stop the load: the first row stays, and
  // the log names row 2 by its place in the table.
  ASSERT_EQ(missing.rows.size(), 1u);
  ASSERT_EQ(missing.log.size(), 1u);
  EXPECT_NE(missing.log[0].find("HouseItemData.xml line 4: row 2 has no \"icon\""),
            std::string::npos)
      << missing.log[0];
}

TEST(ReadTableText, RowsNestedPastTheDepthCapLoadNothingWithTheLine) {
  // Child elements of a row are not read, but they are walked for repeated attributes.
  std::string text = "\xEF\xBB\xBF<Item_Monster>\n";
  for (int i = 0; i < 30000; ++i) text += "<row>\n";
  for (int i = 0; i < 30000; ++i) text += "</row>";
  text += "</Item_Monster>";
  auto read = ReadTableText<EventInfo>(text);
  // Going past the cap refuses the whole text, so the outermost row is not returned either.
  EXPECT_TRUE(read.rows.empty());
  ASSERT_EQ(read.log.size(), 1u);
  EXPECT_EQ(read.log[0], "EventData.xml: not loaded (line 65: elements nested more than 64 deep)");
}
