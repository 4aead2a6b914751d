/*
 * Splits CSV text into rows in a single pass over its characters. Three flags hold the state:
 * inside quotes, field begun, and quote just closed. Separators go through endField and endRow,
 * which enforce the size caps and return false to stop the parse once error is set.
 */
#include "platform/localization/csv.h"

#include "platform/assets/content_limits.h"

namespace engine {

CsvResult parseCsv(std::string_view text) {
  CsvResult r;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, fieldStarted = false, afterQuote = false;
  int line = 1, quoteLine = 0;
  // Rows and columns are capped: a table of a hundred thousand empty cells costs gigabytes.
  auto tooLarge = [&](const std::string& what) {
    r.error = "line " + std::to_string(line) + ": " + what;
    r.rows.clear();
    return false;
  };
  auto endField = [&] {
    if (row.size() >= limits::kCsvColumns)
      return tooLarge("more than " + std::to_string(limits::kCsvColumns) + " columns");
    row.push_back(std::move(field));
    field.clear();
    fieldStarted = afterQuote = false;
    return true;
  };
  auto endRow = [&] {
    if (!endField()) return false;
    // A blank line ends as one empty field and is dropped, while a line holding just "," has two
    // fields and is kept.
    if (!(row.size() == 1 && row[0].empty())) {
      if (r.rows.size() >= limits::kCsvRows) return tooLarge("more than " + std::to_string(limits::kCsvRows) + " rows");
      r.rows.push_back(std::move(row));
    }
    row.clear();
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == ',') {
      if (!endField()) return r;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!endRow()) return r;
      // Counted after endRow, so that a size error names the line the row ended on.
      ++line;
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
      // An unclosed quote runs to the end of the text, so the error reports where it opened.
      quoteLine = line;
    } else if (afterQuote) {
      r.error = "line " + std::to_string(line) + ": text after a closing quote";
      return r;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) {
    r.error = "line " + std::to_string(quoteLine) + ": quote not closed";
    return r;
  }
  // Stores a last row that has no line break; after a final line break both tests are false and no
  // extra row appears.
  if (fieldStarted || !row.empty()) endRow();
  return r;
}

}  // namespace engine
