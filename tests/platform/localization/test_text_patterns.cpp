// Texts with numbers: localized patterns with placeholders and plural forms, and the shipped
// patterns in every language.
#include <gtest/gtest.h>

#include "platform/localization/localization.h"

namespace {

using engine::FormatPattern;

// Text that cannot be filled in comes out as written: with n = 1, "{unknown} {n}" gives "{unknown}
// 1", and "{open" keeps its lone brace. A pattern without {n} drops the number.
TEST(TextPatterns, PlaceholdersTakeTheNumberAndNamedValues) {
  struct Case {
    const char* pattern;
    const char* language;
    long n;
    const char* want;
  } cases[] = {
      {"Day {n}", "Values_en", 3, "Day 3"},
      {"{n}日目", "Values_ja", 3, "3日目"},
      {"第{n}天", "Values_zn_hans", 12, "第12天"},
      {"{stat} {n}", "Values_en", -4, "Power -4"},
      {"no number", "Values_en", 5, "no number"},
      {"{unknown} {n}", "Values_en", 1, "{unknown} 1"},
      {"{open", "Values_en", 1, "{open"},
  };
  // Each case gets the same "stat" value, so patterns that do not name it also show that a spare
  // value changes nothing.
  for (const Case& c : cases)
    EXPECT_EQ(FormatPattern(c.pattern, c.language, c.n, {{"stat", "Power"}}), c.want) << c.pattern;
}

TEST(TextPatterns, PluralFormsFollowEachLanguage) {
  // The order of the forms matters: 1 and 21 take the first, 3 the second, 5 the third; 11 and 13
  // take the third despite their last digit.
  const char* ru = "+{n} жизнь|+{n} жизни|+{n} жизней";
  struct Case {
    const char* language;
    const char* pattern;
    long n;
    const char* want;
  } cases[] = {
      {"Values_ru", ru, 1, "+1 жизнь"},   {"Values_ru", ru, 21, "+21 жизнь"}, {"Values_ru", ru, 11, "+11 жизней"},
      {"Values_ru", ru, 3, "+3 жизни"},   {"Values_ru", ru, 13, "+13 жизней"}, {"Values_ru", ru, 5, "+5 жизней"},
      {"Values_en", "{n} life|{n} lives", 1, "1 life"}, {"Values_en", "{n} life|{n} lives", 0, "0 lives"},
      {"Values_fr", "{n} vie|{n} vies", 0, "0 vie"},    {"Values_fr", "{n} vie|{n} vies", 2, "2 vies"},
      {"Values_ja", "{n}個", 5, "5個"},
      // Fewer forms than the language has: the last one.
      {"Values_ru", "{n} раз", 5, "5 раз"},
  };
  // The language goes into the message because the same number can want different forms: 0 is
  // plural in English, singular in French.
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.pattern, c.language, c.n), c.want) << c.language << " " << c.n;
}

// The shipped patterns carry their placeholder in all fourteen languages.
TEST(TextPatterns, ShippedPatternsHaveTheirPlaceholdersEverywhere) {
  engine::Localization loc;
  ASSERT_TRUE(loc.loadFile(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv"));
  struct Pattern {
    const char* key;
    std::vector<const char*> placeholders;
  } patterns[] = {{"day", {"{n}"}}, {"stat_gain", {"{stat}", "{n}"}}, {"day_gains", {"{a}", "{b}"}}, {"life_gain", {"{n}"}},
                 {"font_missing", {"{language}", "{package}"}},
                 {"bug_report_saved", {"{folder}"}}, {"bug_report_failed", {"{folder}"}}};
  // Checked before the loops, since an empty language list would let them pass without looking at
  // a cell.
  ASSERT_EQ(loc.languages().size(), 14u);
  for (const Pattern& p : patterns)
    for (const std::string& lang : loc.languages()) {
      const std::string* cell = loc.cell(p.key, lang);
      // Stops the test here, as the next line dereferences the cell.
      ASSERT_NE(cell, nullptr) << p.key;
      // Braces are part of the search, so a bare "n" in a translation does not count; word order
      // is left free.
      for (const char* ph : p.placeholders) EXPECT_NE(cell->find(ph), std::string::npos) << p.key << " " << lang << ": " << *cell;
    }
}

}  // namespace
