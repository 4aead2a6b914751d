#include "platform/localization/csv.h"

namespace engine {

CsvResult parseCsv(std::string_view text) {
  CsvResult r;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, fieldStarted = false, afterQuote = false;
  int line = 1, quoteLine = 0;
  auto endField = [&] {
    row.push_back(std::move(field));
    field.clear();
    fieldStarted = afterQuote = false;
  };
  auto endRow = [&] {
    endField();
    if (!(row.size() == 1 && row[0].empty())) r.rows.push_back(std::move(row));
    row.clear();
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
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
      ++line;
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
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
  if (fieldStarted || !row.empty()) endRow();
  return r;
}

}  // namespace engine
