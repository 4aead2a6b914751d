/*
 * Keeps one process-wide table from class name to its registered fields, each holding closures
 * that print or reset the live variable. Registrars fill it through add; resetAll, value and dump
 * then walk it, using the formatFieldValue overloads for the text.
 */
#include "platform/engine/class_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

std::string formatFieldValue(bool v) { return v ? "true" : "false"; }
std::string formatFieldValue(int v) { return std::to_string(v); }
std::string formatFieldValue(long v) { return std::to_string(v); }
std::string formatFieldValue(long long v) { return std::to_string(v); }
std::string formatFieldValue(unsigned long v) { return std::to_string(v); }
std::string formatFieldValue(double v) {
  // Whole values print without a fraction (3.0 gives "3"); the bound keeps the cast within long
  // long, and NaN or infinity falls through to %.9g.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
std::string formatFieldValue(float v) {
  // Shortest text that reads back as the same float, in plain decimal.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  char buf[64];
  // 0.25 stops at two decimals; a value that needs more than nine keeps the nine-decimal text.
  for (int prec = 1; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*f", prec, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
std::string formatFieldValue(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}
std::string formatFieldValue(const DateTime& v) { return std::to_string(v.ticks); }

ClassFields& ClassFields::instance() {
  // Built on first use, so static registrars in other source files can add to it in whatever order
  // they run.
  static ClassFields f;
  return f;
}

void ClassFields::add(const std::string& cls, std::vector<FieldEntry> fields) {
  auto& list = classes_[cls];
  for (auto& f : fields) list.push_back(std::move(f));
}

void ClassFields::resetAll() {
  for (auto& [_, list] : classes_)
    for (auto& f : list) f.reset();
}

std::optional<std::string> ClassFields::value(const std::string& cls, const std::string& field) const {
  auto it = classes_.find(cls);
  if (it == classes_.end()) return std::nullopt;
  for (auto& f : it->second)
    if (f.name == field) return f.show();
  return std::nullopt;
}

std::vector<std::string> ClassFields::dump() const {
  std::vector<std::string> out;
  for (auto& [cls, list] : classes_)
    for (auto& f : list) out.push_back(cls + "." + f.name + "=" + f.show());
  // Fields sit in registration order within their class, so the finished lines need sorting.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
