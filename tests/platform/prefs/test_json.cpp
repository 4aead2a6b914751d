/*
 * Pins down a strict JSON parser and its quote function: how accepted values are stored, what is
 * refused with an error text, and that quoted bytes can be parsed again.
 */
#include <gtest/gtest.h>

#include "platform/prefs/json.h"

using engine::json::parse;
using engine::json::quote;
using engine::json::Value;

namespace {

TEST(Json, ParsesNestedValuesInOrder) {
  auto v = parse(R"( {"a": "x\u00e9\ud83d\ude00\n", "b": [1, -2.5e3, true, false, null], "c": {}} )");
  ASSERT_TRUE(v);
  ASSERT_EQ(v->object.size(), 3u);
  EXPECT_EQ(v->object[0].key, "a");
  EXPECT_EQ(v->find("a")->string, "x\xC3\xA9\xF0\x9F\x98\x80\n");
  const Value* b = v->find("b");
  ASSERT_EQ(b->array.size(), 5u);
  EXPECT_EQ(b->array[1].number, -2500);
  EXPECT_TRUE(b->array[2].boolean);
  EXPECT_EQ(b->array[4].type, Value::Type::Null);
}

TEST(Json, RefusesWhatIsNotStrictJson) {
  // Besides syntax slips, this covers lone surrogates, malformed UTF-8, a repeated key, a comment
  // and a leading byte order mark.
  const char* bad[] = {
      "",           "{",          "{\"a\":}",     "{\"a\":\"x\",}", "{'a':\"x\"}", "{\"a\":01}",
      "{\"a\":1.}", "[1,]",       "{} {}",        "{\"a\":\"\t\"}", "\"\\x\"",    "\"\\ud800\"",
      "\"\\udc00\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF5\x80\x80\x80\"", "\"abc",
      "{\"a\":\"1\",\"a\":\"2\"}", "// c\n{}", "nul", "\xEF\xBB\xBF{}",
  };
  for (const char* s : bad) {
    std::string error;
    EXPECT_FALSE(parse(s, &error)) << s;
    EXPECT_FALSE(error.empty()) << s;
  }
}

TEST(Json, DepthIsCapped) {
  std::string deep(10000, '[');
  std::string error;
  EXPECT_FALSE(parse(deep, &error));
  // The brackets are also unclosed, so the text must show that depth was the reason.
  EXPECT_NE(error.find("deeply"), std::string::npos);
}

TEST(Json, QuotedTextAlwaysParsesBack) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);  // includes bytes that are not UTF-8
  all += "한국어";
  auto v = parse(quote(all));
  ASSERT_TRUE(v);
  // Only the ASCII half keeps its positions; each stray byte after it grows into three.
  EXPECT_EQ(v->string.substr(0, 128), all.substr(0, 128));
  EXPECT_NE(v->string.find("한국어"), std::string::npos);
  EXPECT_NE(v->string.find("\xEF\xBF\xBD"), std::string::npos);  // stray bytes became U+FFFD
}

}  // namespace
