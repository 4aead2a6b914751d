/*
 * Checks a base64 encoder against known pairs and every byte value, and its decoder for refusing
 * text the encoder would not produce.
 */
#include <gtest/gtest.h>

#include "platform/serialization/base64.h"

using engine::base64Decode;
using engine::base64Encode;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, Rfc4648TestVectorsBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, coded] : cases) {
    EXPECT_EQ(base64Encode(bytesOf(plain)), coded);
    auto back = base64Decode(coded);
    ASSERT_TRUE(back) << coded;
    EXPECT_EQ(*back, bytesOf(plain));
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  std::string text = base64Encode(all);
  // Makes sure the data reaches the two characters of the alphabet that are neither letters nor
  // digits.
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(base64Decode(text), all);
}

TEST(Base64, StrictDecodingRejectsEverythingButCanonicalText) {
  // On unused bits: two characters carry 12 bits but one byte needs 8, so the last 4 must be zero.
  // In "Zg==" g is 100000 and passes; in "Zh==" h is 100001 and leaves a bit set.
  const char* bad[] = {
      "Zg",        // not a multiple of four
      "Zg=",       // short padding
      "Z===",      // three pad characters
      "Zg==Zm8=",  // padding before the end
      "Zm9v\n",    // line break
      "Zm 9",      // space
      "Zm9-",      // URL-safe alphabet
      "Zm9_",
      "Zh==",      // unused bits set
      "Zm9=",      // unused bits set
      "=Zm9",
      "Zm=v",
      "Zm9v\x80\x80\x80\x80",
  };
  for (const char* s : bad) EXPECT_FALSE(base64Decode(s)) << s;
}

}  // namespace
