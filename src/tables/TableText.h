#pragma once
// Reading a table file's text into records, without touching any table object: the loaders
// add the rows this returns, the content checker and the benchmarks use it directly.
//
// The rules, shared by the three tables:
// - The text is expected to begin with a byte-order mark. Its first character is dropped and the
//   rest parsed; when that fails the whole text is parsed instead and the first failure logged
//   (so a file without the mark still loads, with one log line). When both fail, nothing loads.
// - The document element Item_Monster holds one row element per record; blank text between rows
//   is ignored. Any other child (a comment, a processing instruction, text, CDATA) stops the load
//   there, and so does a row that lacks one of the table's attributes or carries an integer that
//   does not parse. Rows before the stop are kept; no partial record is made.
// - Elements nested deeper than the cap of content_limits.h make the text unreadable, like a
//   parse error.
// - Integers are 32-bit signed decimal with an optional sign and surrounding white space.
// - Rows come back in document order. A repeated ID is reported; the table keeps the first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "tables/EndingInfo.h"
#include "tables/EventInfo.h"
#include "tables/HouseItemInfo.h"
#include "tables/TableColumn.h"

namespace tables {

// "  -12 " -> -12; empty, stray characters or values outside 32 bits -> nothing.
std::optional<int32_t> ParseInt32(std::string_view text);

// The text without its first character (one UTF-8 sequence; a stray byte counts as one).
std::string_view DropFirstCharacter(std::string_view text);

// 1-based line of a byte offset.
int LineOf(std::string_view text, std::ptrdiff_t offset);

// 1-based line where a node of a document parsed from `text` starts; for a text node, its first
// visible character.
int LineOfNode(std::string_view text, const pugi::xml_node& node);

// A parsed table document. `text` is the text the document came from (the whole text or the
// text without its first character); line numbers refer to the file.
struct TableDocument {
  pugi::xml_document doc;
  std::string_view text;
  int baseLines = 0;  // line feeds dropped before `text`
  bool ok = false;
  bool retried = false;         // the first parse failed and the whole text was parsed
  std::string firstFailure;     // why the first parse failed ("line 1: ...")
  std::string failure;          // why the document could not be read at all (when !ok)

  int lineOf(const pugi::xml_node& node) const;
};

// Parses like the loaders do (drop the first character, retry on the whole text). Parsing is
// strict XML: one document element, no text outside it, no attribute given twice.
void LoadTableDocument(std::string_view text, TableDocument& out);

// Parses one piece of text strictly; an empty string on success, else the reason with its line.
std::string ParseStrict(std::string_view text, pugi::xml_document& doc, int lineBase = 0);

const char* NodeKindName(pugi::xml_node_type type);

template <class Record>
struct TableText {
  std::vector<Record> rows;      // document order, repeated IDs included
  std::vector<std::string> log;  // lines for the developer log
  bool complete = false;         // every child of the root became a row
};

template <class Record>
TableText<Record> ReadTableText(std::string_view text);

extern template TableText<::EventInfo> ReadTableText<::EventInfo>(std::string_view);
extern template TableText<::EndingInfo> ReadTableText<::EndingInfo>(std::string_view);
extern template TableText<::HouseItemInfo> ReadTableText<::HouseItemInfo>(std::string_view);

}  // namespace tables
