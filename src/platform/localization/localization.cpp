/*
 * Holds the game's texts and answers lookups by key in whichever column is current. load() parses
 * the CSV into a list of column names and a map from key to that row's cells, both in the same
 * column order, so one index serves for both. setLanguage() turns a column name into that index,
 * text() reads through it, and format() passes what it finds to FormatPattern, which picks a
 * plural form and fills the placeholders. load() must come before setLanguage(), since a name is
 * accepted only when the loaded header has it.
 */
#include "platform/localization/localization.h"

#include "platform/assets/content_input.h"
#include "platform/localization/csv.h"
#include "platform/services/devlog.h"
#include "platform/text/text_limits.h"

namespace engine {

Localization& Localization::instance() {
  static Localization loc;
  return loc;
}

bool Localization::load(std::string_view csvText, std::string* error) {
  CsvResult csv = parseCsv(csvText);
  auto fail = [&](const std::string& why) {
    devLog("localization: " + why);
    if (error) *error = why;
    return false;
  };
  if (!csv.ok()) return fail(csv.error);
  if (csv.rows.empty() || csv.rows[0].empty() || csv.rows[0][0] != "KEY") return fail("header must start with KEY");
  std::vector<std::string> langs(csv.rows[0].begin() + 1, csv.rows[0].end());
  std::unordered_map<std::string, std::vector<std::string>> rows;
  for (size_t i = 1; i < csv.rows.size(); ++i) {
    auto& r = csv.rows[i];
    if (r[0].empty()) continue;
    std::vector<std::string> cells(r.begin() + 1, r.end());
    // A short row gains empty cells and a long one loses its extras, so every stored row has one
    // cell per language and text() and cell() can index it without a size check.
    cells.resize(langs.size());
    // A cell is bounded here, where its key and language can be named; the renderer bounds
    // any text again, but can only say that some text was.
    for (size_t c = 0; c < cells.size(); ++c) {
      const TextBounds b = boundText(cells[c]);
      if (b.changed()) devLog("localization: key \"" + r[0] + "\" in " + langs[c] + ": " + b.describe());
    }
    rows.emplace(r[0], std::move(cells));  // the first row of a key wins
  }
  // Nothing above touched the members, so a refused table leaves the old one in use. From here on,
  // what text() and cell() returned out of the old rows is no longer valid.
  languages_ = std::move(langs);
  rows_ = std::move(rows);
  const std::string keep = current_;
  // Cleared first because setLanguage() does nothing for an unchanged name, yet the same column
  // may now sit at another index. If the new header lacks it, no language is current and text()
  // falls back to keys.
  current_.clear();
  currentColumn_ = -1;
  if (!keep.empty()) setLanguage(keep);
  reported_.clear();
  ++version_;
  return true;
}

bool Localization::loadFile(const std::string& path) {
  std::string text, why;
  if (!readContentFile(path, text, &why)) {
    devLog("localization: " + why);
    return false;
  }
  if (!load(text)) return false;
  // The language table lives beside the texts; without it no language number names a column.
  const std::string languages = path.substr(0, path.find_last_of('/') + 1) + "Languages.csv";
  // A missing or malformed language table is only logged: the texts are loaded by now, so the
  // result stays true and the previous language table is kept.
  if (!readContentFile(languages, text, &why)) {
    devLog("localization: " + why);
  } else if (!loadLanguages(text, &why)) {
    devLog("localization: Languages.csv " + why);
  }
  return true;
}

bool Localization::loadLanguages(std::string_view text, std::string* error) {
  std::vector<Language> table;
  if (!ParseLanguages(text, table, error)) return false;
  languageTable_ = std::move(table);
  return true;
}

// The pointer leads into languageTable_, so it lasts only until loadLanguages() next succeeds.
const Language* Localization::languageByNumber(int number) const {
  for (const Language& l : languageTable_)
    if (l.number == number) return &l;
  return nullptr;
}

const Language* Localization::languageByColumn(const std::string& column) const {
  for (const Language& l : languageTable_)
    if (l.column == column) return &l;
  return nullptr;
}

bool Localization::setLanguage(const std::string& name) {
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == name) {
      if (current_ != name) {
        current_ = name;
        currentColumn_ = static_cast<int>(i);
        ++version_;
      }
      return true;
    }
  }
  devLog("localization: no language " + name);
  return false;
}

const std::string& Localization::text(const std::string& key) {
  auto it = rows_.find(key);
  if (it != rows_.end() && currentColumn_ >= 0 && !it->second[currentColumn_].empty())
    return it->second[currentColumn_];
  // The separator keeps key and language apart in the joined string, and insert() reports true
  // only the first time, so a label asking every frame logs once per language until the next load.
  if (reported_.insert(key + "\x1f" + current_).second)
    devLog("localization: no text for key \"" + key + "\" in " + (current_.empty() ? "(no language)" : current_));
  // The caller's key may be a temporary, so the reference returned is to a copy in a set, whose
  // elements never move and which load() does not clear.
  auto [pos, _] = fallbacks_.insert(key);
  return *pos;
}

std::string Localization::format(const std::string& key, long n, std::initializer_list<TextArg> args) {
  return FormatPattern(text(key), current_, n, args);
}

int PluralForm(const std::string& language, long n) {
  const long a = n < 0 ? -n : n;
  if (language == "Values_ru") {
    // For Russian 21 gives form 0, 22 gives form 1, and 5, 11 and 12 give form 2: the teens are
    // excluded by the last two digits.
    if (a % 10 == 1 && a % 100 != 11) return 0;
    if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return 1;
    return 2;
  }
  if (language == "Values_fr" || language == "Values_pt") return a <= 1 ? 0 : 1;
  if (language == "Values_en" || language == "Values_de" || language == "Values_it" || language == "Values_es")
    return a == 1 ? 0 : 1;
  return 0;  // Korean, Japanese, Thai, Indonesian, Vietnamese, Chinese: one form
}

std::string FormatPattern(std::string_view pattern, const std::string& language, long n,
                          std::initializer_list<TextArg> args) {
  // The plural form first, so that a value holding "|" is never split.
  std::vector<std::string_view> forms;
  // Runs at least once, so even an empty pattern yields one form and forms.size() - 1 below cannot
  // wrap.
  for (size_t start = 0;;) {
    const size_t bar = pattern.find('|', start);
    forms.push_back(pattern.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // "{n} item|{n} items" with n = 5 in Values_en picks form 1 and becomes "5 items"; without a
  // bar, index 1 is cut to 0.
  const size_t pick = std::min(forms.size() - 1, static_cast<size_t>(PluralForm(language, n)));
  const std::string_view form = forms[pick];
  std::string out;
  out.reserve(form.size() + 16);
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '{') {
      const size_t close = form.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view name = form.substr(i + 1, close - i - 1);
        bool filled = false;
        if (name == "n") {
          out += std::to_string(n);
          filled = true;
        }
        for (const TextArg& a : args)
          if (!filled && name == a.name) {
            out += a.value;
            filled = true;
          }
        if (filled) {
          // Jumps past the closing brace in the pattern, so braces inside an inserted value are
          // not read as placeholders. An unknown name falls through and is copied as written.
          i = close;
          continue;
        }
      }
    }
    out += form[i];
  }
  return out;
}

// An empty cell comes back as a pointer to an empty string, without the fallback or the logging of
// text(); nullptr means the key or the language is unknown.
const std::string* Localization::cell(const std::string& key, const std::string& language) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return nullptr;
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == language) return &it->second[i];
  return nullptr;
}

// The rows come in the hash map's order, so the result suits collecting characters, not comparing.
// An unknown language gives an empty string.
std::string Localization::allText(const std::string& language) const {
  std::string all;
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] != language) continue;
    for (const auto& [key, cells] : rows_) all += cells[i] + "\n";
  }
  return all;
}

}  // namespace engine
