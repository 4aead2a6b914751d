/*
 * Turns the text of a table file into records and log lines, leaving it to the caller to put them
 * into a table object. ReadTableText first has LoadTableDocument build the XML tree, in one or two
 * attempts that both go through ParseStrict, where pugixml's lenient parse is narrowed by further
 * checks. It then walks the root's children in order and fills one record per row, guided by the
 * column list of the record's TableFormat. The line helpers turn byte offsets back into file lines
 * for the messages.
 */
#include "tables/TableText.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/content_input.h"

namespace tables {

namespace {

// White space that a number may carry around it: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// By default pugixml drops comments, processing instructions, declarations and document types.
// Keeping them as nodes lets ParseStrict check where they stand and ReadTableText stop at one
// between rows. parse_fragment keeps top-level text too, so that it can be refused with its line.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_fragment;

// pugixml accepts a repeated attribute and its lookup returns the first, so repeats must be
// searched for. Looks at the node itself, then depth first at its child elements, and returns the
// message for the first element with a repeat, or an empty string.
std::string DuplicateAttribute(const pugi::xml_node& node, std::string_view text, int lineBase) {
  // Sorting the names finds a repeat in n log n; rows carry up to 28 attributes.
  std::vector<std::string_view> names;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    names.emplace_back(a.name());
  std::sort(names.begin(), names.end());
  auto repeat = std::adjacent_find(names.begin(), names.end());
  if (repeat != names.end())
    return "line " + std::to_string(lineBase + LineOf(text, node.offset_debug())) +
           ": attribute \"" + std::string(*repeat) + "\" given twice";
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string found = DuplicateAttribute(child, text, lineBase);
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsNumberSpace(text[i])) ++i;
  while (n > i && IsNumberSpace(text[n - 1])) --n;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Blank text and a lone sign both end here. A second sign, as in "+-5", fails the digit check
  // below.
  if (i == n) return std::nullopt;
  int64_t value = 0;
  for (; i < n; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2147483648 itself must pass, since "-2147483648" is valid; the range check after the sign is
    // applied refuses it when positive. With value capped here, the next multiplication by 10
    // stays far inside 64 bits.
    if (value > int64_t{2147483648}) return std::nullopt;  // stop before any overflow
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string_view DropFirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t len = 1;
  if (lead >= 0xF0 && lead <= 0xF4) len = 4;
  else if (lead >= 0xE0) len = 3;
  else if (lead >= 0xC2 && lead <= 0xDF) len = 2;
  // Only drop continuation bytes that are really there; a broken sequence loses its lead byte.
  std::size_t take = 1;
  while (take < len && take < text.size() &&
         (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
    ++take;
  // For the byte-order mark EF BB BF, len is 3 and take reaches 3, so all three bytes go. For EF
  // BB followed by a letter, take stops at 2 and only EF goes.
  return text.substr(take == len ? len : 1);
}

int LineOf(std::string_view text, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  auto end = static_cast<std::size_t>(std::min<std::ptrdiff_t>(offset, text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

const char* NodeKindName(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_element: return "an element";
    case pugi::node_pcdata: return "text";
    case pugi::node_cdata: return "a CDATA section";
    case pugi::node_comment: return "a comment";
    case pugi::node_pi: return "a processing instruction";
    case pugi::node_declaration: return "an XML declaration";
    case pugi::node_doctype: return "a document type";
    default: return "an unknown node";
  }
}

// Callers must go by the returned reason, not by doc: after a refusal doc may still hold the nodes
// that were parsed.
std::string ParseStrict(std::string_view text, pugi::xml_document& doc, int lineBase) {
  doc.reset();
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "empty text";
  // The encoding is fixed, so nothing is detected or converted and pugixml's offsets can be used
  // as offsets into text.
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result)
    return "line " + std::to_string(lineBase + LineOf(text, result.offset)) + ": " +
           result.description();
  // Fragment parsing keeps what a strict reader refuses; refuse it here.
  int elements = 0;
  bool first = true;
  for (pugi::xml_node node : doc.children()) {
    std::string where =
        "line " + std::to_string(lineBase + LineOf(text, node.offset_debug())) + ": ";
    switch (node.type()) {
      case pugi::node_element:
        if (++elements > 1) return where + "more than one document element";
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        return where + "text outside the document element";
      case pugi::node_declaration:
        // Any earlier node clears first, so even a comment ahead of the declaration makes it
        // misplaced.
        if (!first) return where + "XML declaration not at the start";
        break;
      case pugi::node_doctype:
        if (elements > 0) return where + "document type after the document element";
        break;
      default:
        break;
    }
    first = false;
  }
  // A fragment parse also succeeds without an element, for example on a text that holds only a
  // comment.
  if (elements == 0) return "line 1: no document element";
  // The attribute check below walks the rows recursively: cap how deep they may nest first.
  if (engine::XmlShape shape = engine::measureXml(doc, text); !shape.ok())
    return "line " + std::to_string(lineBase + shape.line) + ": " + shape.fault;
  std::string dup = DuplicateAttribute(doc.document_element(), text, lineBase);
  if (!dup.empty()) return dup;
  return {};
}

int TableDocument::lineOf(const pugi::xml_node& node) const {
  return baseLines + LineOfNode(text, node);
}

int LineOfNode(std::string_view text, const pugi::xml_node& node) {
  std::ptrdiff_t offset = node.offset_debug();
  // A text node starts right after the previous row; point at its first visible character.
  if (node.type() == pugi::node_pcdata && offset >= 0) {
    std::string_view value = node.value();
    std::size_t lead = value.find_first_not_of(" \t\r\n");
    // For the value "\n\n  x", lead is 4, which moves the offset past both line feeds to the line
    // of the x.
    if (lead != std::string_view::npos) offset += static_cast<std::ptrdiff_t>(lead);
  }
  return LineOf(text, offset);
}

void LoadTableDocument(std::string_view text, TableDocument& out) {
  std::string_view dropped = DropFirstCharacter(text);
  out.retried = false;
  out.firstFailure.clear();
  out.failure.clear();
  // This is only a view, so the caller's text must stay alive for as long as lineOf is used.
  out.text = dropped;
  // A dropped line feed would shift every line number by one.
  out.baseLines = dropped.size() < text.size() && text[0] == '\n' ? 1 : 0;
  // Without a mark the dropped character is usually the opening "<". "<?xml ...?>" then turns into
  // plain text, which ParseStrict refuses as text outside the document element, and the retry
  // below follows.
  std::string error = ParseStrict(dropped, out.doc, out.baseLines);
  if (error.empty()) {
    out.ok = true;
    return;
  }
  out.firstFailure = error;
  out.retried = true;
  out.text = text;
  out.baseLines = 0;
  std::string second = ParseStrict(text, out.doc);
  out.ok = second.empty();
  out.failure = second;
}

template <class Record>
TableText<Record> ReadTableText(std::string_view text) {
  using Format = TableFormat<Record>;
  const std::string file = Format::kFileName;
  TableText<Record> out;

  TableDocument doc;
  LoadTableDocument(text, doc);
  if (!doc.ok) {
    out.log.push_back(file + ": not loaded (" + doc.failure + ")");
    return out;
  }
  if (doc.retried)
    out.log.push_back(file + ": no byte-order mark? Parsing without the first character failed (" +
                      doc.firstFailure + "); read the whole text instead");

  pugi::xml_node root = doc.doc.document_element();
  if (std::string_view(root.name()) != "Item_Monster" || !root.first_child()) {
    out.log.push_back(file + ": no rows (the document element must be Item_Monster with one " +
                      "element per row)");
    // An empty Item_Monster leaves no child unread, so it counts as complete although it is
    // logged; a wrong root name does not.
    out.complete = std::string_view(root.name()) == "Item_Monster";
    return out;
  }

  std::set<int> seen;
  int rowNumber = 0;
  // Blank text between rows does not appear here, because parse_default discards text nodes of
  // white space alone.
  for (pugi::xml_node node : root.children()) {
    // Messages are built only when needed: the line lookup scans the text.
    auto where = [&] { return file + " line " + std::to_string(doc.lineOf(node)) + ": "; };
    auto stop = [&] {
      return "; the load stops here (" + std::to_string(out.rows.size()) + " rows loaded)";
    };
    if (node.type() != pugi::node_element) {
      out.log.push_back(where() + NodeKindName(node.type()) + " inside Item_Monster" + stop());
      // This return and the two in the column loop leave complete false and hand back the rows
      // read so far.
      return out;
    }
    ++rowNumber;
    // The record joins rows only after every column is filled, so an early return leaves no
    // partial one behind.
    Record record{};
    // The columns drive the lookup: a row's element name, its child elements and attributes
    // without a column are not checked here.
    for (const TableColumn<Record>& column : Format::kColumns) {
      pugi::xml_attribute attr = node.attribute(column.attribute);
      if (!attr) {
        out.log.push_back(where() + "row " + std::to_string(rowNumber) + " has no \"" +
                          column.attribute + "\"" + stop());
        return out;
      }
      if (column.kind == ColumnKind::Integer) {
        std::optional<int32_t> value = ParseInt32(attr.value());
        if (!value) {
          out.log.push_back(where() + "row " + std::to_string(rowNumber) + ": \"" +
                            column.attribute + "\" is not a 32-bit integer (\"" + attr.value() +
                            "\")" + stop());
          return out;
        }
        // The column's member pointer picks the field: for "id" this writes record.ID. The kind
        // must match the pointer that is set, as the other one is null.
        record.*column.integer = *value;
      } else {
        record.*column.text = attr.value();
      }
    }
    // The set serves only the message. A repeated row is still returned, and the table's AddItem
    // later turns it away.
    if (!seen.insert(record.ID).second)
      out.log.push_back(where() + Format::kRowNoun + " " + std::to_string(record.ID) +
                        " appears again; the first row is kept");
    out.rows.push_back(std::move(record));
  }
  out.complete = true;
  return out;
}

// The template's body is visible only in this file, so a further record type needs its own line
// here, or its callers will not link.
template TableText<::EventInfo> ReadTableText<::EventInfo>(std::string_view);
template TableText<::EndingInfo> ReadTableText<::EndingInfo>(std::string_view);
template TableText<::HouseItemInfo> ReadTableText<::HouseItemInfo>(std::string_view);

}  // namespace tables
