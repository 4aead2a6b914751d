// The readable line form used by the save inspector.
#include <gtest/gtest.h>

#include "fixture_util.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/save_lines.h"
#include "platform/serialization/stored_value.h"

using namespace engine;

namespace {

// Checks the text listings of SaveInfo records and of whole graphs, and the way back from edited
// text to values. Records go through saveInfoToLines and saveInfoFromLines, which must agree with
// the fixture listings and with each other. Graphs go through graphToLines and applyLines, where
// each line names a path to a single value and changes it in place. Faulty lines and endless
// reference chains are covered as well.
TEST(SaveLines, StoredRecordsListExactlyAsTheFixtureValues) {
  for (const char* name : {"save-game", "save-time"}) {
    auto s = decodeSaveInfo(fixtures::storedText(name));
    ASSERT_TRUE(s);
    EXPECT_EQ(saveInfoToLines(*s), fixtures::readFile(fixtures::nrbfPath(std::string(name) + ".txt"))) << name;
  }
}

TEST(SaveLines, LinesGoBackToTheSameRecord) {
  auto s = decodeSaveInfo(fixtures::storedText("save-time"));
  ASSERT_TRUE(s);
  std::string error;
  auto back = saveInfoFromLines(saveInfoToLines(*s), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, *s);
}

TEST(SaveLines, BadLinesAreRefusedWithTheLineNumber) {
  // A complete listing to spoil: one case repeats a member at its end, and another cuts off its
  // first line, which holds save_soundOnChk.
  std::string good = saveInfoToLines(SaveInfo{}, false);
  const std::pair<std::string, const char*> cases[] = {
      {good + "save_Gen=1\n", "given twice"},
      {good.substr(good.find('\n') + 1), "save_soundOnChk missing"},
      {"save_soundOnChk=yes\n", "line 1: expected true or false"},
      {"save_Gen=99999999999\n", "out of range"},
      {"save_Gen=12x\n", "expected a number"},
      {"save_Nothing=1\n", "no member save_Nothing"},
      {"just text\n", "no '='"},
  };
  for (const auto& [text, part] : cases) {
    std::string error;
    EXPECT_FALSE(saveInfoFromLines(text, &error)) << text;
    EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(SaveLines, DateTimeIsSpelledOutPerKind) {
  // Kind bits of 00 give no suffix, while Utc adds "Z". The seven decimals show single ticks of
  // 100 ns.
  EXPECT_EQ(formatDateTimeRaw(0), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(formatDateTimeRaw(0x48DF6061F8132C00ull), "2026-12-22T19:30:00.0000000Z");
  EXPECT_EQ(formatDateTimeRaw(static_cast<uint64_t>(DateTime::kMaxTicks)), "9999-12-31T23:59:59.9999999");
  // 2000 is a leap year because it divides by 400, so this date catches a calendar that drops the
  // leap day in all century years.
  EXPECT_EQ(formatDateTimeRaw(nrbf::dateTimeRaw(DateTime::fromUnixSeconds(951782400), nrbf::DateTimeKind::Utc)),
            "2000-02-29T00:00:00.0000000Z");
}

// A table's listing can be edited and applied back; the rest of the graph stays as it was.
TEST(SaveLines, TableListingAppliesEditsBack) {
  auto r = decodeStoredValue(fixtures::storedText("items"));
  ASSERT_TRUE(r.ok());
  std::string listing = graphToLines(*r.graph->root);
  EXPECT_NE(listing.find("KeyValuePairs[2].value.ICON=null\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("KeyValuePairs[0].value.NAME=\"나무 의자\"\n"), std::string::npos);

  std::string error;
  ASSERT_TRUE(applyLines(*r.graph->root, listing, &error)) << error;  // the listing itself is a no-op
  EXPECT_EQ(encodeStoredValue(*r.graph->root), fixtures::storedText("items"));

  // Two lines are enough, since members not named keep their values. The ICON edit also shows that
  // a null text member can take a string.
  ASSERT_TRUE(applyLines(*r.graph->root, "KeyValuePairs[1].value.AMOUNT=5\nKeyValuePairs[2].value.ICON=\"icon_pot\"\n", &error)) << error;
  auto entries = readIntDictionary(*r.graph->root);
  ASSERT_TRUE(entries);
  EXPECT_EQ((*entries)[1].second->member("AMOUNT")->asInt32(), 5);
  EXPECT_EQ((*entries)[2].second->member("ICON")->asString(), "icon_pot");

  // The cases are an index with no entry, a path that stops at a record, an unknown member, text
  // for an Int32 and a number for a text member.
  for (const char* bad : {"KeyValuePairs[9].value.AMOUNT=1", "KeyValuePairs[1].value=1", "Nope=1",
                          "KeyValuePairs[1].value.AMOUNT=\"text\"", "KeyValuePairs[1].value.NAME=5"}) {
    EXPECT_FALSE(applyLines(*r.graph->root, bad, &error)) << bad;
  }
}

// A long chain of references (as damaged bytes may hold) is listed without running deep.
TEST(SaveLines, LongReferenceChainsAreCutNotFollowedForever) {
  auto node = std::make_shared<nrbf::ClassInfo>();
  node->name = "Node";
  node->memberNames = {"next"};
  node->memberTypes = {nrbf::TypeRef::systemClass("Node")};
  nrbf::Graph g;
  nrbf::Object* head = g.newInstance(node);
  nrbf::Object* at = head;
  // With head this makes 100001 nodes. Following one call per node could exhaust the stack.
  for (int i = 0; i < 100000; ++i) {
    nrbf::Object* n = g.newInstance(node);
    at->values[0] = nrbf::Value::object(n);
    at = n;
  }
  // Closing the ring means a walk that waits for a null would never end.
  at->values[0] = nrbf::Value::object(head);  // and round again
  std::string listing = graphToLines(*head);
  EXPECT_NE(listing.find("nested too deeply"), std::string::npos);
  // Under 100000 characters is less than one per node, so the listing must have stopped early.
  EXPECT_LT(listing.size(), 100000u);
  // The chain still goes through the writer and the reader.
  auto r = decodeStoredValue(encodeStoredValue(*head));
  // The reader refuses deeply nested records, so this passes only if the writer links the nodes by
  // reference and does not nest each one inside the node before it.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.graph->objectCount(), 100001u);
}

}  // namespace
