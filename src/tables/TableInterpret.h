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
// changed are never overwritten by the file.
template <class Table>
int InterpretInto(std::string_view text) {
  TableText<typename Table::RecordType> read = ReadTableText<typename Table::RecordType>(text);
  Table* table = Table::INSTANCE();
  int added = 0;
  for (const auto& row : read.rows)
    if (table->AddItem(row)) ++added;
  for (const std::string& line : read.log) engine::devLog(line);
  return added;
}

}  // namespace tables
