#pragma once
// Interpret: the last step of a table load. Reads the file text and adds its rows to the
// table object, writing what went wrong to the developer log.
#include <string>
#include <string_view>

#include "platform/services/devlog.h"
#include "tables/TableObjects.h"
#include "tables/TableText.h"

namespace tables {

// Adds the rows of `text` to Table::INSTANCE(); returns how many were new. IDs already present
// (a second load of the same file, or a repeated row) keep their record, so values the game has
// changed are never overwritten by the file. `emptyBecause`, when given and the text is empty,
// says why in the log line (e.g. the file could not be read).
template <class Table>
int InterpretInto(std::string_view text, std::string_view emptyBecause = {}) {
  using Record = typename Table::RecordType;
  TableText<Record> read = ReadTableText<Record>(text);
  Table* table = Table::INSTANCE();
  int added = 0;
  for (const auto& row : read.rows)
    if (table->AddItem(row)) ++added;
  if (text.empty() && !emptyBecause.empty()) {
    engine::devLog(std::string(TableFormat<Record>::kFileName) + ": not loaded (" +
                   std::string(emptyBecause) + ")");
    return added;
  }
  for (const std::string& line : read.log) engine::devLog(line);
  return added;
}

}  // namespace tables
