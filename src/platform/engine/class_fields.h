#pragma once
// Class-wide fields of the game's classes (the `static inline` members that carry its state and
// request flags) are listed once per class here, so that one call resets every one of them to
// its default (for tests) and one call prints them all (--dump-state).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/datetime.h"

namespace engine {

std::string formatFieldValue(bool v);
std::string formatFieldValue(int v);
std::string formatFieldValue(long v);
std::string formatFieldValue(long long v);
std::string formatFieldValue(unsigned long v);
std::string formatFieldValue(float v);
std::string formatFieldValue(double v);
std::string formatFieldValue(const std::string& v);
std::string formatFieldValue(const DateTime& v);
template <class T>
auto formatFieldValue(const T& v) -> decltype(v.size(), std::string()) {
  return std::to_string(v.size());  // lists and dictionaries: their element count
}
template <class T>
auto formatFieldValue(T* const& v) -> decltype(v->size(), std::string()) {
  return std::to_string(v ? v->size() : 0);
}

struct FieldEntry {
  std::string name;
  std::function<std::string()> show;
  std::function<void()> reset;
};

class ClassFields {
 public:
  static ClassFields& instance();
  void add(const std::string& cls, std::vector<FieldEntry> fields);
  void resetAll();
  // "Class.field=value" lines, sorted.
  std::vector<std::string> dump() const;
  bool has(const std::string& cls) const { return classes_.count(cls) != 0; }
  // One field's value as the dump prints it; empty when the class has no such field.
  std::optional<std::string> value(const std::string& cls, const std::string& field) const;

 private:
  std::map<std::string, std::vector<FieldEntry>> classes_;
};

// Resets every class-wide field of every game class to its default.
inline void resetClassFields() { ClassFields::instance().resetAll(); }

template <class T>
FieldEntry makeField(const char* name, T& field) {
  T def = field;  // the default, taken when the class registers (program start)
  return FieldEntry{name, [&field] { return formatFieldValue(field); }, [&field, def] { field = def; }};
}

struct ClassFieldsRegistrar {
  ClassFieldsRegistrar(const char* cls, std::vector<FieldEntry> f) {
    ClassFields::instance().add(cls, std::move(f));
  }
};

}  // namespace engine

#define CLASS_FIELD(Cls, f) ::engine::makeField(#f, Cls::f)
// REGISTER_CLASS_FIELDS(GM, CLASS_FIELD(GM, soundOnChk), …) in the class's .cpp file.
#define REGISTER_CLASS_FIELDS(Cls, ...) \
  static ::engine::ClassFieldsRegistrar s_fields_##Cls(#Cls, {__VA_ARGS__});
