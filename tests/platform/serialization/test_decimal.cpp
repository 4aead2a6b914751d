// Decimal numbers are read as std::from_chars reads them, on every standard library.
#include <gtest/gtest.h>

#include "platform/serialization/decimal.h"

namespace {

// Compares parseDecimal's success flag for each text in a table, and the parsed number where
// success is expected.
TEST(Decimal, ReadsTheWholeTextAsFromCharsWould) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0},       {"12.5", true, 12.5}, {"-3", true, -3},  {"1e3", true, 1000}, {".5", true, 0.5},
      {"", false, 0},       {" 1", false, 0},     {"+1", false, 0},  {"1 ", false, 0},    {"0x10", false, 0},
      {"1e", false, 0},     {"12px", false, 0},   {".", false, 0},   {"1e999", false, 0}, {"-", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -42, so a parse that reports success without writing v fails the value
    // comparison below.
    double v = -42;
    EXPECT_EQ(engine::parseDecimal(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
