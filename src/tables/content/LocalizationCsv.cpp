/*
 * Splits CSV text into records in one forward pass, then turns them into a table looked up by key.
 * ReadLocalization calls ReadCsv, takes the first record it returns as the header, and checks the
 * others for field count and repeated keys. Bad input throws nothing: problems collect in
 * `issues`, and a record that fails a check stays out of `records`.
 */
#include "tables/content/LocalizationCsv.h"

namespace tables::content {

CsvTable ReadCsv(std::string_view text) {
  CsvTable out;
  std::size_t i = 0;
  int line = 1;
  // A UTF-8 byte order mark would otherwise become part of the first header name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < text.size()) {
    CsvRecord record;
    record.line = line;
    std::string field;
    bool broken = false;
    bool recordEnded = false;
    while (!recordEnded) {
      field.clear();
      if (i < text.size() && text[i] == '"') {
        ++i;
        bool closed = false;
        while (i < text.size()) {
          char c = text[i];
          if (c == '"') {
            // The doubled quote must be tested before the closing one: "a ""b""" reads as a "b".
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          // Line breaks inside quotes count too, so the line numbers of later records stay right.
          if (c == '\n') ++line;
          field += c;
          ++i;
        }
        // The open quote has swallowed the rest of the text, so there is no later record to go on
        // with; those already read are kept.
        if (!closed) {
          out.issues.push_back({record.line, "quoted field never closed"});
          return out;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          if (!broken)
            out.issues.push_back({line, "text after the closing quote of a field"});
          broken = true;
          while (i < text.size() && text[i] != ',' && text[i] != '\n') ++i;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          if (text[i] == '"' && !broken) {
            out.issues.push_back({line, "quote inside an unquoted field"});
            broken = true;
          }
          field += text[i++];
        }
      }
      // Runs once more after a final comma, so "a," at the end of the text gives two fields, the
      // second empty.
      record.fields.push_back(field);
      if (i >= text.size()) {
        recordEnded = true;
      } else if (text[i] == ',') {
        ++i;
      } else {
        if (text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        recordEnded = true;
      }
    }
    // A broken record is still read to its end, so that the next one starts at its own first
    // field.
    if (!broken) out.records.push_back(std::move(record));
  }
  return out;
}

LocalizationTable ReadLocalization(std::string_view text, const std::vector<std::string>& header) {
  LocalizationTable out;
  CsvTable csv = ReadCsv(text);
  out.issues = csv.issues;
  if (csv.records.empty()) {
    out.issues.push_back({1, "no header"});
    return out;
  }
  out.header = csv.records.front().fields;
  // A wrong header is only reported; the records are still read, measured against the expected
  // column count.
  if (!header.empty() && out.header != header) {
    std::string want;
    for (const auto& h : header) want += (want.empty() ? "" : ",") + h;
    out.issues.push_back({csv.records.front().line, "header must be " + want + " (the columns of Languages.csv)"});
  }
  const std::size_t columns = header.empty() ? out.header.size() : header.size();
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    CsvRecord& rec = csv.records[r];
    if (rec.fields.size() == 1 && rec.fields[0].empty()) continue;  // a blank line
    if (rec.fields.size() != columns) {
      out.issues.push_back({rec.line, "record has " + std::to_string(rec.fields.size()) +
                                          " fields, the header has " + std::to_string(columns)});
      continue;
    }
    const std::string& key = rec.fields[0];
    // The size before the push is the index this record gets below, so a rejected record must not
    // be pushed.
    auto [it, added] = out.byKey.try_emplace(key, out.records.size());
    if (!added) {
      out.issues.push_back({rec.line, "key \"" + key + "\" again (first on line " +
                                          std::to_string(out.records[it->second].line) + ")"});
      continue;
    }
    // `key` refers into `rec`, so the move comes after its last use.
    out.records.push_back(std::move(rec));
  }
  return out;
}

}  // namespace tables::content
