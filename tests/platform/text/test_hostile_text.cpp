// Hostile localization cells: each is bounded when the table is read, with a log line that names
// its key and says what was wrong, and laying it out takes work and memory with a fixed ceiling
// (bytes measured and drawn, the picture's size) close to an honest text's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/content_limits.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "platform/text/text_limits.h"
#include "platform/text/text_renderer.h"

namespace {

using engine::DevLog;

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

struct HostileCell {
  const char* name;
  std::string cell;
  const char* log;  // a part of the log line the cell must get; nullptr: no line at all
};

void PrintTo(const HostileCell& c, std::ostream* os) { *os << c.name; }

class HostileText : public ::testing::TestWithParam<HostileCell> {};

TEST_P(HostileText, IsBoundedAndLoggedAsWhatItIs) {
  const HostileCell& c = GetParam();
  auto& text = engine::TextRenderer::instance();
  ASSERT_TRUE(text.fontsFound());
  DevLog::instance().setSink(nullptr);
  DevLog::instance().clear();
  engine::Localization loc;
  ASSERT_TRUE(loc.load("KEY,Values_en\nbtn_wash," + c.cell + "\n"));
  ASSERT_TRUE(loc.setLanguage("Values_en"));
  const std::string& shown = loc.text("btn_wash");
  if (c.log) {
    ASSERT_EQ(DevLog::instance().lines().size(), 1u);
    const std::string line = DevLog::instance().lines()[0];
    EXPECT_NE(line.find("key \"btn_wash\" in Values_en"), std::string::npos) << line;
    EXPECT_NE(line.find(c.log), std::string::npos) << line;
  } else {
    EXPECT_TRUE(DevLog::instance().lines().empty());
    EXPECT_EQ(shown, c.cell);
  }
  // What is kept is valid text within the caps: boundText finds nothing more to change.
  std::string again = shown;
  EXPECT_FALSE(engine::boundText(again).changed());
  EXPECT_LE(shown.size(), engine::limits::kTextBytes);

  // Laid out as a wrapped label: the work and the picture stay within a fixed ceiling however
  // long the cell was. A text with no break opportunity is cut letter by letter, measuring the
  // line so far each time: at most a line's bytes for each of the text's bytes.
  DevLog::instance().clear();
  engine::TextStyle st;
  st.size = 28;
  st.wrapWidth = 380;
  const size_t before = text.measuredBytes();
  SDL_Surface* s = text.render(shown, st);
  ASSERT_NE(s, nullptr);
  const size_t work = text.measuredBytes() - before;
  EXPECT_LE(work, 128 * engine::limits::kTextBytes) << work << " bytes measured and drawn";
  EXPECT_LE(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4, size_t{16} << 20) << s->w << "x" << s->h;
  SDL_FreeSurface(s);
  // Nothing claims a font is missing: U+FFFD stands for bytes that were never text.
  EXPECT_FALSE(DevLog::instance().contains("no installed font")) << DevLog::instance().lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cells, HostileText,
    ::testing::Values(HostileCell{"Honest", "Wash", nullptr},
                      HostileCell{"HalfAMegabyte", Repeat("lorem ipsum dolor ", 560000 / 18), "bytes cut to 4096"},
                      HostileCell{"FiftyThousandMarks", "G" + Repeat("\xCC\x81", 50000), "49992 marks dropped"},
                      HostileCell{"MarksOnEveryLetter", Repeat("a" + Repeat("\xCC\x81", 20), 2000), "marks dropped"},
                      HostileCell{"InvalidUtf8", "Wash \xC3\x28 \xFF\xFE", "invalid UTF-8 at byte 5 (3 sequences"},
                      HostileCell{"OverlongAndSurrogate", "a\xC0\xAF" "b\xED\xA0\x80" "c\xF4\x90\x80\x80",
                                  "invalid UTF-8 at byte 1"},
                      HostileCell{"TruncatedAtTheEnd", "Wash\xE3\x81", "invalid UTF-8 at byte 4 (1 sequence"}),
    [](const ::testing::TestParamInfo<HostileCell>& i) { return std::string(i.param.name); });

}  // namespace
