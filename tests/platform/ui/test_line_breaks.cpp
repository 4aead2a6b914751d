// Line breaking of the text renderer: Korean keeps its words whole (CSS keep-all); Japanese and
// Chinese break between phrases and never before a small kana; no paragraph ends on a lone word
// (on one or two characters in Japanese and Chinese) while the line above can give it company.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/localization/csv.h"
#include "platform/text/phrase_breaks.h"
#include "platform/text/text_limits.h"
#include "platform/text/text_renderer.h"

namespace {

std::vector<std::string> Wrap(const std::string& column, const std::string& text, int width, int size = 21) {
  auto& tr = engine::TextRenderer::instance();
  tr.setPhraseModels(std::string(GAME_ASSETS_DIR) + "/text/phrases");
  tr.setLanguage(column);
  engine::TextStyle st;
  st.size = size;
  st.wrapWidth = width;
  auto lines = tr.wrap(text, st);
  tr.setLanguage("Values_en");
  return lines;
}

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

TEST(LineBreaks, JapaneseLinesPutTogetherAreTheText) {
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

std::vector<std::vector<std::string>> Table() {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return engine::parseCsv(ss.str()).rows;
}

// Characters of a line, spaces aside.
size_t Characters(const std::string& line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80 && c != ' ';
  return n;
}

// The game's reading of a BudouX model finds the phrases BudouX's own parser finds (its
// JavaScript, run on these sentences with the same models).
TEST(LineBreaks, PhrasesAreBudouXs) {
  const struct {
    const char* model;
    const char* phrases;
  } cases[] = {
      {"ja", "ロボットが|質問してきた！|答える？|質問し返す？"},
      {"ja", "日は|何も|できません。|ライフは|3分ごとに|1回復し、|残り|日数が|0に|なると|ステータスに"},
      {"zh-hans", "第二|天|下起|了|雨。|大叶子|下面，|一|个|小家|伙孤零零地瑟瑟|发抖。"},
      {"zh-hans", "机器|人|向|你|提问|了！|回答|它，|还是|反问|它？"},
  };
  for (const auto& c : cases) {
    engine::PhraseModel m;
    std::string why;
    ASSERT_TRUE(m.load(std::string(GAME_ASSETS_DIR) + "/text/phrases/" + c.model + ".tsv", &why)) << why;
    std::u32string text;
    std::vector<std::string> chars;
    const std::string s = c.phrases;
    for (size_t i = 0; i < s.size();) {
      const size_t start = i;
      const uint32_t cp = engine::decodeUtf8(s, i);
      if (cp != '|') text.push_back(cp), chars.push_back(s.substr(start, i - start));
    }
    const std::vector<bool> starts = m.phraseStarts(text);
    std::string got;
    for (size_t k = 0; k < chars.size(); ++k) got += (k && starts[k] ? "|" : "") + chars[k];
    EXPECT_EQ(got, c.phrases);
  }
}

struct PhraseCase {
  const char* column;
  const char* text;
  const char* whole;  // a word the lines must not cut
  int width = 0;      // besides the chat's widths
};

TEST(LineBreaks, JapaneseAndChineseBreakBetweenPhrases) {
  if (!engine::TextRenderer::instance().fontsFound()) GTEST_SKIP() << "no fonts";
  // The chat's own texts at the chat bubble's width and size.
  const PhraseCase cases[] = {
      {"Values_ja", "ロボット展示から見る？それともちょっと疲れた？", "ちょっと"},
      {"Values_ja", "ロボットが質問してきた！答える？質問し返す？", "質問し返す"},
      {"Values_zn_hans", "机器人向你提问了！回答它，还是反问它？", "反问它"},
      {"Values_zn_hant", "機器人向你提問了！回答它，還是反問它？", "反問它"},
      // A number and its counter stay together, though the model parts "一|个" and "一|周".
      {"Values_zn_hans", "第二天下起了雨。大叶子下面，一个小家伙孤零零地瑟瑟发抖。", "一个", 320},
      {"Values_zn_hans", "每周各一次。外出一周消耗7点生命，每天提升两项属性。", "一周", 220},
  };
  for (const PhraseCase& c : cases)
    for (int width : {300, 380, c.width}) {
      if (!width) continue;
      const auto lines = Wrap(c.column, c.text, width);
      EXPECT_GT(lines.size(), 1u) << c.text;
      EXPECT_EQ(Joined(lines, ""), c.text);
      bool whole = false;
      for (const std::string& l : lines) whole |= l.find(c.whole) != std::string::npos;
      EXPECT_TRUE(whole) << c.column << " at " << width << ": " << Joined(lines, "|");
    }
}

TEST(LineBreaks, NoJapaneseLineStartsWithASmallKanaOrALengthMark) {
  if (!engine::TextRenderer::instance().fontsFound()) GTEST_SKIP() << "no fonts";
  const auto rows = Table();
  const size_t col = std::find(rows[0].begin(), rows[0].end(), "Values_ja") - rows[0].begin();
  const std::string forbidden[] = {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ",
                                   "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ", "ー", "々"};
  int lines = 0;
  for (size_t r = 1; r < rows.size(); ++r)
    for (int width : {120, 200, 380})
      for (const std::string& l : Wrap("Values_ja", rows[r][col], width)) {
        ++lines;
        for (const std::string& f : forbidden) EXPECT_NE(l.rfind(f, 0), 0u) << rows[r][0] << " at " << width << ": " << l;
      }
  EXPECT_GT(lines, 1000);
}

struct OrphanCase {
  const char* column;
  const char* text;
  int width;
  const char* lines;  // the lines, joined by '|'
};

TEST(LineBreaks, ALastLineIsNeverALoneWord) {
  if (!engine::TextRenderer::instance().fontsFound()) GTEST_SKIP() << "no fonts";
  const OrphanCase cases[] = {
      {"Values_de", "Zuerst die Roboterhalle? Oder bist du müde?", 380, "Zuerst die Roboterhalle? Oder bist|du müde?"},
      {"Values_zn_hans", "机器人向你提问了！回答它，还是反问它？", 380, "机器人向你提问了！回答它，还是|反问它？"},
      // A line above with a single word keeps it: the orphan stays rather than an empty line.
      {"Values_en", "Supercalifragilistic day", 200, "Supercalifragilistic|day"},
  };
  for (const OrphanCase& c : cases) EXPECT_EQ(Joined(Wrap(c.column, c.text, c.width), "|"), c.lines) << c.text;
  // Every Japanese and Chinese text of the table, at the chat's width and narrower.
  const auto rows = Table();
  for (const char* column : {"Values_ja", "Values_zn_hans", "Values_zn_hant"}) {
    const size_t col = std::find(rows[0].begin(), rows[0].end(), column) - rows[0].begin();
    for (size_t r = 1; r < rows.size(); ++r) {
      std::stringstream paras(rows[r][col]);
      for (std::string para; std::getline(paras, para);)
        for (int width : {200, 380}) {
          const auto lines = Wrap(column, para, width);
          if (lines.size() < 2 || Characters(lines[lines.size() - 2]) <= 3) continue;
          EXPECT_GT(Characters(lines.back()), 2u) << column << " " << rows[r][0] << " at " << width << ": "
                                               << Joined(lines, "|");
        }
    }
  }
}

}  // namespace
