#pragma once
// A strict reader of the localization table (RFC 4180: comma-separated, fields with commas,
// quotes or line breaks quoted, quotes doubled inside quotes; LF or CRLF record ends). The
// content checker uses it to find every key's texts and the line each record starts on.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tables::content {

struct CsvRecord {
  int line = 0;  // where the record starts
  std::vector<std::string> fields;
};

struct CsvIssue {
  int line = 0;
  std::string message;
};

struct CsvTable {
  std::vector<CsvRecord> records;  // the header included
  std::vector<CsvIssue> issues;    // malformed records, wrong field counts, bad header
};

// Parses the whole text. A malformed record is reported and skipped; reading goes on.
CsvTable ReadCsv(std::string_view text);

struct LocalizationTable {
  std::vector<std::string> header;
  // Key -> record index in `records`; the first record of a key.
  std::map<std::string, std::size_t> byKey;
  std::vector<CsvRecord> records;  // data records only
  std::vector<CsvIssue> issues;    // from reading, plus header and duplicate-key problems
};

// `header`: the header the table must carry (KEY and the language table's columns, see
// engine::LocalizationHeaderFor); empty, any header is taken and sets the number of fields.
LocalizationTable ReadLocalization(std::string_view text, const std::vector<std::string>& header);

}  // namespace tables::content
