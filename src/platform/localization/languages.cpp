/*
 * Turns a CSV table of languages into checked records, and builds from such records a header row:
 * KEY, then each language's column in list order. Parsing stops at the first bad row, and the
 * caller's list is replaced only after the whole table has passed.
 */
#include "platform/localization/languages.h"

#include <set>

#include "platform/localization/csv.h"

namespace engine {

bool ParseLanguages(std::string_view text, std::vector<Language>& out, std::string* error) {
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  CsvResult csv = parseCsv(text);
  if (!csv.ok()) return fail(1, csv.error);
  if (csv.rows.empty()) return fail(1, "no header");
  std::string header;
  for (const std::string& cell : csv.rows[0]) header += (header.empty() ? "" : ",") + cell;
  if (header != kLanguagesHeader) return fail(1, "the header must be " + std::string(kLanguagesHeader));
  std::vector<Language> languages;
  std::set<std::string> seen;
  for (size_t i = 1; i < csv.rows.size(); ++i) {
    const auto& r = csv.rows[i];
    const int line = static_cast<int>(i) + 1;
    if (r.size() == 1 && r[0].empty()) continue;  // a blank line
    if (r.size() != 5) return fail(line, "a row has 5 cells, this one " + std::to_string(r.size()));
    Language l;
    size_t used = 0;
    try {
      l.number = std::stoi(r[0], &used);
    } catch (...) {
      // stoi throws on text with no leading number or one too big for an int; zero sends both to
      // the error below.
      used = 0;
    }
    // For "12x" stoi yields 12 but uses 2 of 3 characters, so the row is refused.
    if (used == 0 || used != r[0].size() || l.number < 1) return fail(line, "\"" + r[0] + "\" is not a number from 1");
    l.column = r[1], l.systemName = r[2], l.code = r[3], l.name = r[4];
    if (l.column.rfind("Values_", 0) != 0) return fail(line, "the column \"" + l.column + "\" must start with Values_");
    if (l.systemName.empty() || l.code.empty() || l.name.empty()) return fail(line, "an empty cell");
    // The leading character keeps four kinds of cell apart in one set: code "en" (ken) does not
    // clash with system name "en" (sen). Names may repeat.
    for (const std::string& k : {"#" + r[0], "c" + l.column, "s" + l.systemName, "k" + l.code})
      if (!seen.insert(k).second) return fail(line, "\"" + k.substr(1) + "\" is named by an earlier row");
    languages.push_back(std::move(l));
  }
  out = std::move(languages);
  return true;
}

std::vector<std::string> LocalizationHeaderFor(const std::vector<Language>& languages) {
  std::vector<std::string> header{"KEY"};
  for (const Language& l : languages) header.push_back(l.column);
  return header;
}

}  // namespace engine
