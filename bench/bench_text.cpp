// Laying out text: every text of a language wrapped at the chat bubble's width (phrases for
// Japanese and Chinese, the dictionary for Thai), and one hostile cell of each kind from the
// reading of the table to its picture (bounded before layout, so close to an honest text).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/localization/csv.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "platform/text/text_renderer.h"

namespace {

std::vector<std::vector<std::string>> Table() {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/localization/Localization.csv", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return engine::parseCsv(ss.str()).rows;
}

void BM_WrapEveryText(benchmark::State& state, const char* column) {
  // Static, so the file is read and parsed once and the four language runs share the rows.
  static const auto rows = Table();
  auto& tr = engine::TextRenderer::instance();
  tr.setPhraseModels(std::string(GAME_ASSETS_DIR) + "/text/phrases");
  tr.setLanguage(column);
  // Row 0 is the header. The name must match a header cell exactly, since the position found here
  // indexes every later row unchecked.
  const size_t col = static_cast<size_t>(std::find(rows[0].begin(), rows[0].end(), column) - rows[0].begin());
  engine::TextStyle st;
  st.size = 21;
  st.wrapWidth = 380;
  size_t lines = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the lines of one pass and not a sum that grows
    // with the iterations.
    lines = 0;
    for (size_t r = 1; r < rows.size(); ++r) lines += tr.wrap(rows[r][col], st).size();
  }
  state.counters["texts"] = static_cast<double>(rows.size() - 1);
  state.counters["lines"] = static_cast<double>(lines);
  // The renderer is one shared instance, so the language set here would otherwise carry over into
  // whatever runs next.
  tr.setLanguage("Values_en");
}
BENCHMARK_CAPTURE(BM_WrapEveryText, en, "Values_en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WrapEveryText, ja, "Values_ja")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WrapEveryText, zh_hans, "Values_zn_hans")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WrapEveryText, th, "Values_th")->Unit(benchmark::kMillisecond);

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

void BM_HostileCell(benchmark::State& state, std::string cell) {
  engine::DevLog::instance().setSink(nullptr);
  auto& tr = engine::TextRenderer::instance();
  tr.setLanguage("Values_en");
  engine::TextStyle st;
  st.size = 28;
  st.wrapWidth = 380;
  // The cell goes in unquoted, so it must hold no comma, quote or line break, or it would split
  // into other cells or rows.
  const std::string csv = "KEY,Values_en\nbtn_wash," + cell + "\n";
  for (auto _ : state) {
    // A fresh table each pass keeps parsing inside the measured time.
    engine::Localization loc;
    loc.load(csv);
    loc.setLanguage("Values_en");
    SDL_Surface* s = tr.render(loc.text("btn_wash"), st);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
    engine::DevLog::instance().clear();
  }
}
BENCHMARK_CAPTURE(BM_HostileCell, honest, std::string("Wash"))->Unit(benchmark::kMillisecond);
// The phrase is 18 bytes long: 560000 / 18 gives 31111 copies, 559998 bytes in all.
BENCHMARK_CAPTURE(BM_HostileCell, half_a_megabyte, Repeat("lorem ipsum dolor ", 560000 / 18))
    ->Unit(benchmark::kMillisecond);
// CC 81 is U+0301, a combining acute accent: one base letter carries all 50000 marks, 100001
// bytes.
BENCHMARK_CAPTURE(BM_HostileCell, fifty_thousand_marks, "G" + Repeat("\xCC\x81", 50000))->Unit(benchmark::kMillisecond);
// C3 opens a two-byte sequence that 28, a plain parenthesis, can't continue; FF and FE never occur
// in UTF-8.
BENCHMARK_CAPTURE(BM_HostileCell, invalid_utf8, std::string("Wash \xC3\x28 \xFF\xFE"))->Unit(benchmark::kMillisecond);

}  // namespace
