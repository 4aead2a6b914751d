// Line breaking of the text renderer: Korean keeps its words whole (CSS keep-all), Japanese may
// break between any two characters.
#include <gtest/gtest.h>

#include "platform/text/text_renderer.h"

namespace {

std::string Joined(const std::vector<std::string>& lines, const char* glue) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i];
  return out;
}

TEST(LineBreaks, KoreanBreaksBetweenWordsOnly) {
  auto& tr = engine::TextRenderer::instance();
  if (!tr.fontsFound()) GTEST_SKIP() << "no fonts";
  tr.setLanguage("Values_kr");
  const std::string text = "라이프가 찰 때까지 기다리거나 영상을 보고 라이프 5를 받으세요.";
  for (int width : {120, 160, 220, 300}) {
    engine::TextStyle st;
    st.size = 24;
    st.wrapWidth = width;
    const auto lines = tr.wrap(text, st);
    EXPECT_GT(lines.size(), 1u) << width;
    // Every break falls on a space: the lines put back together with spaces are the text.
    EXPECT_EQ(Joined(lines, " "), text) << width;
  }
  // A word wider than the line is still cut, rather than running past the edge.
  engine::TextStyle narrow;
  narrow.size = 24;
  narrow.wrapWidth = 60;
  for (const std::string& line : tr.wrap("기다리거나", narrow)) EXPECT_LE(tr.lineWidth(line, narrow), 60);
}

TEST(LineBreaks, JapaneseStillBreaksBetweenCharacters) {
  auto& tr = engine::TextRenderer::instance();
  if (!tr.fontsFound()) GTEST_SKIP() << "no fonts";
  tr.setLanguage("Values_ja");
  engine::TextStyle st;
  st.size = 24;
  st.wrapWidth = 150;
  const std::string text = "ライフの回復を待つか、動画を見てライフをもらおう。";
  const auto lines = tr.wrap(text, st);
  EXPECT_GT(lines.size(), 1u);
  EXPECT_EQ(Joined(lines, ""), text);
  tr.setLanguage("Values_en");
}

}  // namespace
