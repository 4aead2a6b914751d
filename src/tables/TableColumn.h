#pragma once
// How a table row maps onto its record: one column per attribute, in the order the record's
// fields are read. The loader, the content checker and the documentation all walk this list,
// so an attribute is named in exactly one place.
#include <string>

namespace tables {

enum class ColumnKind {
  Integer,  // 32-bit signed decimal
  TextKey,  // a key of the localization table
  Sprite,   // a sprite name; "", " ", "0" and "1" mean "no picture"
};

template <class Record>
struct TableColumn {
  const char* attribute;  // XML attribute name, case-sensitive
  ColumnKind kind;
  int Record::*integer = nullptr;          // set for ColumnKind::Integer
  std::string Record::*text = nullptr;     // set for the two text kinds
};

template <class Record>
constexpr TableColumn<Record> IntColumn(const char* attribute, int Record::*field) {
  return {attribute, ColumnKind::Integer, field, nullptr};
}
template <class Record>
constexpr TableColumn<Record> KeyColumn(const char* attribute, std::string Record::*field) {
  return {attribute, ColumnKind::TextKey, nullptr, field};
}
template <class Record>
constexpr TableColumn<Record> SpriteColumn(const char* attribute, std::string Record::*field) {
  return {attribute, ColumnKind::Sprite, nullptr, field};
}

// Specialised next to each record: kFileName (the asset file), kRowNoun (for messages) and
// kColumns (every attribute the row must carry, in field order).
template <class Record>
struct TableFormat;

// Sprite names that draw nothing.
inline bool IsNoPicture(const std::string& name) {
  return name.empty() || name == " " || name == "0" || name == "1";
}

}  // namespace tables
