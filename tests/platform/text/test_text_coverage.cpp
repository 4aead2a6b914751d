// Every text of every language finds its glyphs in the faces the renderer picks, and the web
// build's own line breaking (src/platform/web/linebreak/, built where libunibreak cannot be)
// breaks every text where libunibreak does.
#include <gtest/gtest.h>
#include <linebreak.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/localization/csv.h"
#include "platform/text/text_renderer.h"

extern "C" void game_web_set_linebreaks_utf8(const unsigned char* s, size_t len, const char* lang, char* brks);

namespace {

std::vector<std::vector<std::string>> table() {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto csv = engine::parseCsv(ss.str());
  EXPECT_TRUE(csv.ok()) << csv.error;
  return csv.rows;
}

TEST(TextCoverage, EveryLanguageHasAGlyphForEachOfItsCharacters) {
  const auto rows = table();
  ASSERT_GT(rows.size(), 1u);
  auto& text = engine::TextRenderer::instance();
  ASSERT_TRUE(text.fontsFound());
  for (size_t col = 1; col < rows[0].size(); ++col) {
    text.setLanguage(rows[0][col]);
    for (size_t r = 1; r < rows.size(); ++r) {
      if (col >= rows[r].size()) continue;
      for (bool bold : {false, true})
        EXPECT_EQ(text.missingGlyphs(rows[r][col], bold), 0) << rows[0][col] << " " << rows[r][0] << ": " << rows[r][col];
    }
  }
  text.setLanguage("Values_en");
}

TEST(TextCoverage, ABoxIsCountedForACharacterNoFaceHas) {
  auto& text = engine::TextRenderer::instance();
  ASSERT_TRUE(text.fontsFound());
  EXPECT_EQ(text.missingGlyphs("Day 1\n일차 วัน 日目", false), 0);
  EXPECT_EQ(text.missingGlyphs("a\xF3\xB0\x80\x80" "b", false), 1);  // a private-use character
}

TEST(WebLineBreaks, BreakWhereLibunibreakDoesInEveryText) {
  const auto rows = table();
  init_linebreak();
  long positions = 0;
  for (size_t r = 1; r < rows.size(); ++r)
    for (size_t col = 1; col < rows[r].size(); ++col) {
      const std::string& s = rows[r][col];
      if (s.empty()) continue;
      std::vector<char> want(s.size()), got(s.size());
      set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(s.data()), s.size(), "en", want.data());
      game_web_set_linebreaks_utf8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), "en", got.data());
      for (size_t i = 0; i < s.size(); ++i, ++positions)
        ASSERT_EQ(got[i] == LINEBREAK_ALLOWBREAK, want[i] == LINEBREAK_ALLOWBREAK)
            << rows[r][0] << " (" << rows[0][col] << ") after byte " << i << ": " << s;
    }
  EXPECT_GT(positions, 10000);
}

TEST(WebLineBreaks, FollowTheRulesTheTextsMeet) {
  struct Case {
    const char* text;
    const char* allowedAfter;  // '^' under each byte after which a line may break
  };
  const Case cases[] = {
      {"a b", " ^ "},             // after a space
      {"well-being 3-4", "    ^     ^   "},  // after a hyphen, not inside a number range
      {"( ok ) end.", "      ^    "},  // never after an opening or before a closing bracket
      {"5% 5", "  ^ "},             // a number keeps its percent sign
      {"\xE6\x97\xA5\xE6\x9C\xAC", "  ^   "},  // between ideographs
      {"\xE6\x97\xA5\xE3\x80\x82", "      "},  // never before an ideographic full stop
  };
  for (const Case& c : cases) {
    const std::string s = c.text;
    std::vector<char> got(s.size());
    game_web_set_linebreaks_utf8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), "en", got.data());
    std::string marks;
    for (char b : got) marks += b == LINEBREAK_ALLOWBREAK ? '^' : ' ';
    EXPECT_EQ(marks, c.allowedAfter) << s;
  }
}

}  // namespace
