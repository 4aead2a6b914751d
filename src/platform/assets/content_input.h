#pragma once
// Reading outside data within the caps of content_limits.h: whole files up to a size, and XML
// documents walked (without recursion) for how deep and how many their elements are.
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/assets/content_limits.h"

namespace engine {

// The whole file at `path`. A file larger than maxBytes is refused before anything is read;
// false with the reason in `error` (when given) if the file is missing, unreadable or too large.
bool readContentFile(const std::string& path, std::string& out, std::string* error = nullptr,
                     size_t maxBytes = limits::kContentFileBytes);

// 1-based line of a byte offset of `text`.
int lineAt(std::string_view text, std::ptrdiff_t offset);

// What a walk of a parsed document found: a fault (with its line in the text the document was
// parsed from) or none, and how many elements it counted up to there.
struct XmlShape {
  int line = 0;       // 0 when the document keeps within the caps
  std::string fault;  // "elements nested more than 64 deep", "more than 5000 elements"
  size_t elements = 0;
  bool ok() const { return fault.empty(); }
};

// Walks every element under `doc`, stopping at the first one nested deeper than
// limits::kNesting or past maxElements.
XmlShape measureXml(const pugi::xml_node& doc, std::string_view text, size_t maxElements = SIZE_MAX);

// Parses `text` (UTF-8) into `doc` and measures it: an empty string when it parsed within the
// caps, else "file:line: why".
std::string parseContentXml(pugi::xml_document& doc, std::string_view text, const std::string& file,
                            size_t maxElements = SIZE_MAX);

}  // namespace engine
