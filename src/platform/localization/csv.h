#pragma once
// RFC 4180 CSV: quoted fields may hold commas, quotes ("" inside quotes) and line breaks.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvResult {
  std::vector<std::vector<std::string>> rows;
  std::string error;  // empty when the text parsed; else what went wrong and on which line
  bool ok() const { return error.empty(); }
};

// At most limits::kCsvColumns fields a row and limits::kCsvRows rows (content_limits.h); a
// larger table is an error and no rows.
CsvResult parseCsv(std::string_view text);

}  // namespace engine
