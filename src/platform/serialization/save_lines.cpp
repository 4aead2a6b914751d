/*
 * Turns stored values into editable name=value text and back. Both readers share forEachLine,
 * which splits the text and numbers the errors, and the SaveInfo and graph forms share the
 * converters between text and raw bits. SaveInfo is walked through its member table, while other
 * graphs are listed by Lister and edited through resolve, which finds the slot a path names.
 * saveInfoFromLines hands out a record only once it is complete, but applyLines edits the graph as
 * it goes, so changes made before a failing line remain.
 */
#include "platform/serialization/save_lines.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "platform/prefs/json.h"
#include "platform/serialization/decimal.h"

namespace engine {
namespace {

using nrbf::PrimitiveType;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The callback gets the trimmed name and value and returns false with a reason to stop the
// reading. Skipped lines are counted too, so the reported number matches the text.
template <typename F>
bool forEachLine(std::string_view text, std::string* error, F&& f) {
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first '=', so a quoted value may hold more of them: a="x=y" gives a and "x=y".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      if (error) *error = "line " + std::to_string(lineNo) + ": no '='";
      return false;
    }
    std::string why;
    if (!f(trim(line.substr(0, eq)), trim(line.substr(eq + 1)), why)) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
  }
  return true;
}

template <typename T>
bool parseNumber(std::string_view s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!parseDecimal(s, v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    // The end check refuses trailing characters such as 12x, which from_chars alone would accept
    // as 12. An unsigned T also refuses a minus sign.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

// A primitive's raw bits from text: true/false, integers, or a DateTime's raw value.
bool parsePrimitive(PrimitiveType t, std::string_view s, uint64_t& raw, std::string& why) {
  // Refusals use the comma operator to set why and return false in one statement; raw is written
  // only on success.
  switch (t) {
    case PrimitiveType::Boolean:
      if (s == "true") raw = 1;
      else if (s == "false") raw = 0;
      else return why = "expected true or false", false;
      return true;
    case PrimitiveType::Byte: case PrimitiveType::UInt16: case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: case PrimitiveType::DateTime: {
      uint64_t v;
      if (!parseNumber(s, v)) return why = "expected an unsigned number", false;
      int bits = nrbf::primitiveSize(t) * 8;
      // The width is tested first because shifting a 64-bit value by 64 is undefined. For a Byte,
      // 255 >> 8 is 0 and passes, while 256 >> 8 is 1 and is refused.
      if (bits < 64 && v >> bits) return why = "number out of range", false;
      raw = v;
      return true;
    }
    case PrimitiveType::SByte: case PrimitiveType::Int16: case PrimitiveType::Int32:
    case PrimitiveType::Int64: case PrimitiveType::TimeSpan: {
      int64_t v;
      if (!parseNumber(s, v)) return why = "expected a number", false;
      int bits = nrbf::primitiveSize(t) * 8;
      if (bits < 64 && (v < -(int64_t{1} << (bits - 1)) || v >= (int64_t{1} << (bits - 1))))
        return why = "number out of range", false;
      // The mask clears the sign extension, so an Int32 of -1 is kept as 0xFFFFFFFF, the same form
      // SaveInfoMember::get produces.
      raw = bits < 64 ? static_cast<uint64_t>(v) & ((uint64_t{1} << bits) - 1) : static_cast<uint64_t>(v);
      return true;
    }
    case PrimitiveType::Double: {
      double d;
      if (!parseNumber(s, d)) return why = "expected a number", false;
      std::memcpy(&raw, &d, 8);
      return true;
    }
    case PrimitiveType::Single: {
      float f;
      if (!parseNumber(s, f)) return why = "expected a number", false;
      uint32_t b;
      std::memcpy(&b, &f, 4);
      raw = b;
      return true;
    }
    default:
      return why = "cannot set a value of this type", false;
  }
}

std::string formatPrimitive(PrimitiveType t, uint64_t raw) {
  switch (t) {
    case PrimitiveType::Boolean: return raw ? "true" : "false";
    case PrimitiveType::SByte: return std::to_string(static_cast<int8_t>(raw));
    case PrimitiveType::Int16: return std::to_string(static_cast<int16_t>(raw));
    case PrimitiveType::Int32: return std::to_string(static_cast<int32_t>(raw));
    case PrimitiveType::Int64: case PrimitiveType::TimeSpan: return std::to_string(static_cast<int64_t>(raw));
    case PrimitiveType::Double: {
      double d;
      std::memcpy(&d, &raw, 8);
      char buf[64];
      // Seventeen significant digits are enough to tell any two finite doubles apart; nine do the
      // same for a Single below.
      std::snprintf(buf, sizeof buf, "%.17g", d);
      return buf;
    }
    case PrimitiveType::Single: {
      float f;
      uint32_t b = static_cast<uint32_t>(raw);
      std::memcpy(&f, &b, 4);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
      return buf;
    }
    default: return std::to_string(raw);
  }
}

}  // namespace

std::string formatDateTimeRaw(uint64_t raw) {
  int64_t ticks = nrbf::dateTimeFromRaw(raw).ticks;
  int64_t days = ticks / 864'000'000'000;
  int64_t rest = ticks % 864'000'000'000;
  // Civil date from days since 0001-01-01 (proleptic Gregorian).
  int64_t z = days - 719162 + 719468;  // to days since 0000-03-01
  // Counts in 400-year blocks of 146097 days, with years starting in March so that a leap day
  // comes last. For zero ticks, z is 306, era and yoe are 0, doy is 306, mp is 10 and d is 1,
  // which gives January; the step below then moves y from 0 to 1, for 0001-01-01.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year but belong to the next civil one.
  if (m <= 2) ++y;
  int64_t secs = rest / 10'000'000, frac = rest % 10'000'000;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04" PRId64 "-%02" PRId64 "-%02" PRId64 "T%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%07" PRId64,
                y, m, d, secs / 3600, secs / 60 % 60, secs % 60, frac);
  std::string out = buf;
  switch (nrbf::dateTimeKind(raw)) {
    case nrbf::DateTimeKind::Utc: out += "Z"; break;
    case nrbf::DateTimeKind::Unspecified: break;
    default: out += "+local"; break;
  }
  return out;
}

std::string saveInfoToLines(const SaveInfo& s, bool withComments) {
  std::string out;
  for (const auto& m : saveInfoMembers()) {
    uint64_t raw = m.get(s);
    out += m.name;
    out += '=';
    out += formatPrimitive(m.type, raw);
    out += '\n';
    if (withComments && m.type == PrimitiveType::DateTime) {
      // Indexed by the top two bits of raw, so the index stays within 0 to 3; the last two both
      // mean local time.
      static const char* kKinds[] = {"Unspecified", "Utc", "Local", "Local"};
      char hex[32];
      std::snprintf(hex, sizeof hex, "0x%016" PRIX64, raw);
      out += "# " + std::string(m.name) + " raw=" + hex + " ticks=" +
             std::to_string(nrbf::dateTimeFromRaw(raw).ticks) + " kind=" + kKinds[raw >> 62] +
             " time=" + formatDateTimeRaw(raw) + "\n";
    }
  }
  return out;
}

std::optional<SaveInfo> saveInfoFromLines(std::string_view text, std::string* error) {
  SaveInfo s;
  // One bit per table entry, which catches both repeats and gaps; 32 bits leave room for the
  // sixteen members.
  uint32_t seen = 0;
  auto members = saveInfoMembers();
  bool ok = forEachLine(text, error, [&](std::string_view name, std::string_view value, std::string& why) {
    for (size_t i = 0; i < members.size(); ++i) {
      if (name != members[i].name) continue;
      if (seen & (1u << i)) return why = "member given twice", false;
      uint64_t raw;
      if (!parsePrimitive(members[i].type, value, raw, why)) return false;
      members[i].set(s, raw);
      seen |= 1u << i;
      return true;
    }
    return why = "SaveInfo has no member " + std::string(name), false;
  });
  if (!ok) return std::nullopt;
  for (size_t i = 0; i < members.size(); ++i) {
    if (!(seen & (1u << i))) {
      if (error) *error = "member " + std::string(members[i].name) + " missing";
      return std::nullopt;
    }
  }
  return s;
}

namespace {

// Lists a graph depth first. seen maps each object's address to the path it was first met at, so
// shared objects and cycles become @path lines instead of being walked again.
struct Lister {
  static constexpr int kMaxDepth = 64;  // a chain of references from damaged bytes may be long
  std::string out;
  std::unordered_map<const nrbf::Object*, std::string> seen;

  void value(const std::string& path, const nrbf::Value& v, int depth) {
    switch (v.kind()) {
      case nrbf::Value::Kind::Null: out += path + "=null\n"; return;
      case nrbf::Value::Kind::Primitive: out += path + "=" + formatPrimitive(v.primitiveType(), v.raw()) + "\n"; return;
      case nrbf::Value::Kind::String: out += path + "=" + json::quote(v.asString()) + "\n"; return;
      case nrbf::Value::Kind::Object: object(path, *v.asObject(), depth + 1); return;
    }
  }
  void object(const std::string& path, const nrbf::Object& o, int depth) {
    const std::string name = path.empty() ? "(root)" : path;
    // Registered before the members are walked, so an object that refers back to itself is found
    // here. A reference to the root reads @(root).
    auto [it, fresh] = seen.emplace(&o, name);
    if (!fresh) {
      out += path + "=@" + it->second + "\n";
      return;
    }
    if (depth > kMaxDepth) {
      out += "# " + name + ": nested too deeply, not listed\n";
      return;
    }
    if (o.isArray) {
      out += "# " + name + ": array of " + std::to_string(o.values.size()) + "\n";
      for (size_t i = 0; i < o.values.size(); ++i) value(path + "[" + std::to_string(i) + "]", o.values[i], depth);
      return;
    }
    out += "# " + name + ": " + o.cls->name + "\n";
    for (size_t i = 0; i < o.values.size(); ++i)
      value(path.empty() ? o.cls->memberNames[i] : path + "." + o.cls->memberNames[i], o.values[i], depth);
  }
};

// The value slot a path names, or nullptr.
nrbf::Value* resolve(nrbf::Object& root, std::string_view path) {
  // slot is the value found so far and o the object it holds, if it holds one. For items[2].count
  // the rounds find the member items, then element 2, then its member count.
  nrbf::Object* o = &root;
  nrbf::Value* slot = nullptr;
  while (!path.empty()) {
    if (!o) return nullptr;
    if (path[0] == '[') {
      size_t close = path.find(']');
      size_t index;
      if (close == std::string_view::npos || !o->isArray || !parseNumber(path.substr(1, close - 1), index) ||
          index >= o->values.size())
        return nullptr;
      slot = &o->values[index];
      path.remove_prefix(close + 1);
    } else {
      // A dot must separate a member from what precedes it and may not start the path: a[0].b can
      // resolve, while .b and a[0]b cannot.
      if (path[0] == '.') {
        if (slot == nullptr) return nullptr;
        path.remove_prefix(1);
      } else if (slot != nullptr) {
        return nullptr;
      }
      size_t end = path.find_first_of(".[");
      slot = o->member(path.substr(0, end));
      if (!slot) return nullptr;
      path = end == std::string_view::npos ? std::string_view{} : path.substr(end);
    }
    o = slot->asObject();
  }
  // Still null for an empty path, so a line such as =5 names no value.
  return slot;
}

}  // namespace

std::string graphToLines(const nrbf::Object& root) {
  Lister l;
  l.object("", root, 0);
  return l.out;
}

bool applyLines(nrbf::Object& root, std::string_view text, std::string* error) {
  return forEachLine(text, error, [&](std::string_view path, std::string_view value, std::string& why) {
    if (!value.empty() && value[0] == '#') return true;  // the comment lines of the listing
    nrbf::Value* slot = resolve(root, path);
    if (!slot) return why = "no value at " + std::string(path), false;
    if (slot->kind() == nrbf::Value::Kind::Object) {
      // "@path" lines of a listing name an object shown elsewhere: nothing to change.
      if (!value.empty() && value[0] == '@') return true;
      return why = std::string(path) + " is an object", false;
    }
    // Unquoted null clears a slot, while "null" in quotes is ordinary text. Object slots were
    // answered above, so a whole object cannot be removed this way.
    if (value == "null" && slot->kind() != nrbf::Value::Kind::Primitive) {
      *slot = nrbf::Value::null();
      return true;
    }
    if (!value.empty() && value[0] == '"') {
      if (slot->kind() == nrbf::Value::Kind::Primitive) return why = std::string(path) + " is not text", false;
      auto v = json::parse(value, &why);
      if (!v || v->type != json::Value::Type::String) return why = "bad quoted text: " + why, false;
      *slot = nrbf::Value::string(v->string);
      return true;
    }
    if (slot->kind() != nrbf::Value::Kind::Primitive) return why = std::string(path) + " takes quoted text or null", false;
    uint64_t raw;
    // The text is parsed as the type the slot already has, and the new value keeps that type, so
    // the writer's check against the declared member type still holds.
    if (!parsePrimitive(slot->primitiveType(), value, raw, why)) return false;
    *slot = nrbf::Value::primitive(slot->primitiveType(), raw);
    return true;
  });
}

}  // namespace engine
