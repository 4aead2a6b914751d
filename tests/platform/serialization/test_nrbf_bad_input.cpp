// The reader is fed untrusted bytes: every damaged input is refused with a message, never a
// crash, and no damaged SaveInfo is taken for a good one.
#include <gtest/gtest.h>

#include "fixture_util.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/stored_value.h"

using namespace engine;

namespace {

std::vector<uint8_t> fixtureBytes(const char* name) {
  return *base64Decode(fixtures::storedText(name));
}

TEST(NrbfBadInput, NotBase64IsRefused) {
  std::string error;
  EXPECT_FALSE(decodeSaveInfo("this is not base64!", &error));
  EXPECT_EQ(error, "not valid Base64");
  std::string text = fixtures::storedText("save-game");
  text[10] = '*';
  EXPECT_FALSE(decodeSaveInfo(text));
}

TEST(NrbfBadInput, EveryTruncationOfTheGraphIsRefused) {
  auto bytes = fixtureBytes("save-game");
  auto whole = nrbf::readGraph(bytes);
  ASSERT_TRUE(whole.ok());
  for (size_t n = 0; n < whole.endOffset; ++n) {
    auto r = nrbf::readGraph(std::span(bytes.data(), n));
    EXPECT_FALSE(r.ok()) << "cut at " << n;
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(NrbfBadInput, TruncatedBase64TextIsRefused) {
  std::string text = fixtures::storedText("save-time");
  for (size_t n : {size_t{0}, size_t{4}, size_t{100}, size_t{400}, size_t{540}})
    EXPECT_FALSE(decodeSaveInfo(text.substr(0, n))) << n;
}

TEST(NrbfBadInput, AnotherTypeIsNotASaveInfo) {
  std::string error;
  EXPECT_FALSE(decodeSaveInfo(fixtures::storedText("endings"), &error));
  EXPECT_NE(error.find("not a SaveInfo"), std::string::npos) << error;
}

TEST(NrbfBadInput, RenamedOrRetypedMemberIsRefused) {
  auto bytes = fixtureBytes("save-game");
  std::string s(bytes.begin(), bytes.end());
  auto at = s.find("save_Gamsu");
  ASSERT_NE(at, std::string::npos);
  auto renamed = bytes;
  renamed[at + 5] = 'X';
  std::string error;
  EXPECT_FALSE(decodeSaveInfo(base64Encode(renamed), &error));
  EXPECT_NE(error.find("lacks the member save_Gamsu"), std::string::npos) << error;
}

// Every single bit flip in the graph either is refused or yields a record; it never crashes.
// Flips in the record structure (the header, the class name, the member types) must be refused.
TEST(NrbfBadInput, BitFlipsNeverCrashAndStructuralFlipsAreRefused) {
  auto bytes = fixtureBytes("save-game");
  auto good = decodeSaveInfo(base64Encode(bytes));
  ASSERT_TRUE(good);
  const size_t kGraphEnd = 406, kTypesStart = 0x146, kTypesEnd = 0x156;
  int refused = 0;
  for (size_t i = 0; i < kGraphEnd; ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      auto flipped = bytes;
      flipped[i] ^= static_cast<uint8_t>(1u << bit);
      std::string error;
      auto s = decodeSaveInfo(base64Encode(flipped), &error);
      bool structural = i < 5 || (i >= 9 && i < 0x11) || (i >= 0x5c && i < 0x64) || (i >= kTypesStart && i < kTypesEnd);
      if (structural) {
        EXPECT_FALSE(s) << "byte " << i << " bit " << bit;
      }
      if (!s) {
        ++refused;
        EXPECT_FALSE(error.empty());
      }
    }
  }
  EXPECT_GT(refused, 0);
}

std::vector<uint8_t> header() { return {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}; }
void put32(std::vector<uint8_t>& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

struct BadGraph {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* errorPart;
};

std::vector<BadGraph> badGraphs() {
  std::vector<BadGraph> cases;
  {  // an object array claiming two billion elements, each an implicit null
    auto b = header();
    b.push_back(16);
    put32(b, 1);
    put32(b, 0x7FFFFFFF);
    b.push_back(14);
    put32(b, 0x7FFFFFFF);
    b.push_back(11);
    cases.push_back({"huge null run", b, "too many values"});
  }
  {  // string length larger than the input
    auto b = header();
    b.push_back(6);
    put32(b, 1);
    b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    cases.push_back({"long string", b, "truncated"});
  }
  {  // string length prefix of six bytes
    auto b = header();
    b.push_back(6);
    put32(b, 1);
    b.insert(b.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    cases.push_back({"length prefix", b, "length"});
  }
  {  // a member reference that is never defined
    auto b = header();
    b.push_back(16);
    put32(b, 1);
    put32(b, 1);
    b.push_back(9);
    put32(b, 42);
    b.push_back(11);
    cases.push_back({"dangling reference", b, "lacks"});
  }
  {  // objects nested in objects without end: arrays of one object array each
    auto b = header();
    for (int i = 0; i < 100; ++i) {
      b.push_back(16);
      put32(b, i + 1);
      put32(b, 1);
    }
    cases.push_back({"deep nesting", b, "nested too deeply"});
  }
  {  // the same id twice
    auto b = header();
    for (int i = 0; i < 2; ++i) {
      b.push_back(6);
      put32(b, 1);
      b.push_back(0);
    }
    b.push_back(11);
    cases.push_back({"duplicate id", b, "defined twice"});
  }
  {  // unknown record kind
    auto b = header();
    b.push_back(0x42);
    cases.push_back({"unknown record", b, "unexpected record kind 66"});
  }
  {  // a class using metadata that was never written
    auto b = header();
    b.push_back(1);
    put32(b, 1);
    put32(b, 7);
    cases.push_back({"missing metadata", b, "not defined before use"});
  }
  {  // a class in a library that was never declared
    auto b = header();
    b.push_back(5);
    put32(b, 1);
    b.push_back(1);
    b.push_back('C');
    put32(b, 0);
    put32(b, 9);
    b.push_back(11);
    cases.push_back({"missing library", b, "unknown library"});
  }
  {  // a rectangular array whose dimensions multiply past the limit
    auto b = header();
    b.push_back(7);
    put32(b, 1);
    b.push_back(2);
    put32(b, 3);
    for (int i = 0; i < 3; ++i) put32(b, 100000);
    b.push_back(1);
    cases.push_back({"array too large", b, "array too large"});
  }
  {  // primitive array longer than the bytes left
    auto b = header();
    b.push_back(15);
    put32(b, 1);
    put32(b, 1000000);
    b.push_back(8);
    cases.push_back({"short primitive array", b, "truncated"});
  }
  {  // no message end
    auto b = header();
    b.push_back(6);
    put32(b, 1);
    b.push_back(0);
    cases.push_back({"no end", b, "truncated"});
  }
  {  // header of another version
    auto b = header();
    b[9] = 2;
    cases.push_back({"version", b, "version"});
  }
  {  // root that is a string, not an object
    auto b = header();
    b.push_back(6);
    put32(b, 1);
    b.push_back(0);
    b.push_back(11);
    cases.push_back({"string root", b, "root object"});
  }
  {  // bad primitive type code in a member list
    auto b = header();
    b.push_back(4);
    put32(b, 1);
    b.push_back(1);
    b.push_back('C');
    put32(b, 1);
    b.push_back(1);
    b.push_back('m');
    b.push_back(0);   // primitive
    b.push_back(17);  // Null is no member type
    cases.push_back({"bad primitive", b, "bad primitive type"});
  }
  return cases;
}

TEST(NrbfBadInput, HandMadeHostileGraphsAreRefusedWithAReason) {
  for (const auto& c : badGraphs()) {
    auto r = nrbf::readGraph(c.bytes);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(NrbfBadInput, CyclicReferencesReadAndFreeCleanly) {
  // Two object arrays holding each other.
  auto b = header();
  b.push_back(16);
  put32(b, 1);
  put32(b, 1);
  b.push_back(9);
  put32(b, 2);
  b.push_back(16);
  put32(b, 2);
  put32(b, 1);
  b.push_back(9);
  put32(b, 1);
  b.push_back(11);
  auto r = nrbf::readGraph(b);
  ASSERT_TRUE(r.ok()) << r.error;
  nrbf::Object* root = r.graph->root;
  nrbf::Object* other = root->values[0].asObject();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->values[0].asObject(), root);
}

TEST(NrbfBadInput, OversizedInputIsRefusedBeforeParsing) {
  nrbf::ReadLimits limits;
  limits.maxBytes = 100;
  auto bytes = fixtureBytes("save-game");
  EXPECT_FALSE(nrbf::readGraph(bytes, limits).ok());
  EXPECT_FALSE(decodeStoredValue(fixtures::storedText("save-game"), limits).ok());
}

}  // namespace
