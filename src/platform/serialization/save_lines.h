#pragma once
// A readable text form of stored values, one "member=value" line per member, for the save
// inspector and for support. SaveInfo converts both ways; any other graph (the collection
// tables) is listed as path=value lines and can take such lines back as edits.
//
// SaveInfo lines: booleans as true/false, integers in decimal, the DateTime as its raw 64-bit
// value in decimal (ticks plus kind bits) followed by a "#" comment line that spells it out.
// Lines starting with "#" and blank lines are ignored when reading.
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf.h"
#include "platform/serialization/save_info.h"

namespace engine {

std::string saveInfoToLines(const SaveInfo& s, bool withComments = true);
// Every one of the sixteen members must be given exactly once.
std::optional<SaveInfo> saveInfoFromLines(std::string_view text, std::string* error = nullptr);

// "2026-12-22T19:30:00.0000000Z" (Utc), without the Z for Unspecified, "+local" for Local.
std::string formatDateTimeRaw(uint64_t raw);

// Any graph as path=value lines: root members by name, nested objects as "a.b", array elements
// as "a[3]". Strings are quoted JSON-style, null is null, objects seen before are "@path".
std::string graphToLines(const nrbf::Object& root);
// Applies path=value lines (as graphToLines writes them) to a graph read from a stored value.
// Only primitive and string values can be set; the path must exist.
bool applyLines(nrbf::Object& root, std::string_view text, std::string* error = nullptr);

}  // namespace engine
