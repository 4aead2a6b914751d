#pragma once
// The object model of our MS-NRBF (.NET BinaryFormatter) reader and writer.
//
// A graph is a set of objects owned by a Graph; values point at objects without owning them, so
// graphs with cycles (which untrusted input may describe) free cleanly. An object is either a
// class instance (class description plus one value per member, in member order) or an array
// (element type plus one value per element).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/datetime.h"

namespace engine::nrbf {

// PrimitiveTypeEnumeration of the format.
enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryTypeEnumeration: how a member's or element's type is described.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// Byte size of a fixed-size primitive; 0 for the ones this code does not carry (Char, Decimal,
// Null, String).
int primitiveSize(PrimitiveType t);
const char* primitiveName(PrimitiveType t);

// The declared type of a member or of array elements.
struct TypeRef {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string library;                            // Class: the library's full name

  static TypeRef prim(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeRef string() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeRef object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static TypeRef systemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static TypeRef userClass(std::string name, std::string lib) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
  }
  friend bool operator==(const TypeRef&, const TypeRef&) = default;
};

// A class's layout. Shared by every object of the class and never changed once an object uses
// it (the writer remembers layouts it has written).
struct ClassInfo {
  std::string name;
  std::string library;  // empty: a system class (mscorlib), written without a library record
  std::vector<std::string> memberNames;
  std::vector<TypeRef> memberTypes;
  // A .NET value type (struct): written inline where it is used, as BinaryFormatter does,
  // instead of by reference.
  bool isValueType = false;

  int memberIndex(std::string_view member) const;
};

struct Object;

// One member or element value.
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, String, Object };

  Value() = default;
  static Value null() { return {}; }
  static Value boolean(bool b) { return primitive(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value int32(int32_t v) {
    return primitive(PrimitiveType::Int32, static_cast<uint32_t>(v));
  }
  static Value int64(int64_t v) {
    return primitive(PrimitiveType::Int64, static_cast<uint64_t>(v));
  }
  // The raw 64-bit DateTime: ticks in the low 62 bits, kind in the top two.
  static Value dateTimeRaw(uint64_t raw) { return primitive(PrimitiveType::DateTime, raw); }
  static Value primitive(PrimitiveType t, uint64_t raw) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.prim_ = t;
    v.raw_ = raw;
    return v;
  }
  static Value string(std::string s) {
    Value v;
    v.kind_ = Kind::String;
    v.str_ = std::make_shared<const std::string>(std::move(s));
    return v;
  }
  static Value sharedString(std::shared_ptr<const std::string> s) {
    Value v;
    v.kind_ = Kind::String;
    v.str_ = std::move(s);
    return v;
  }
  static Value object(Object* o) {
    Value v;
    v.kind_ = o ? Kind::Object : Kind::Null;
    v.obj_ = o;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  PrimitiveType primitiveType() const { return kind_ == Kind::Primitive ? prim_ : PrimitiveType::None; }
  uint64_t raw() const { return raw_; }
  bool isInt32() const { return primitiveType() == PrimitiveType::Int32; }
  bool isBoolean() const { return primitiveType() == PrimitiveType::Boolean; }
  bool isDateTime() const { return primitiveType() == PrimitiveType::DateTime; }
  bool isString() const { return kind_ == Kind::String; }
  int32_t asInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(raw_)); }
  bool asBoolean() const { return raw_ != 0; }
  const std::string& asString() const { return *str_; }
  const std::shared_ptr<const std::string>& sharedString() const { return str_; }
  Object* asObject() const { return obj_; }

 private:
  Kind kind_ = Kind::Null;
  PrimitiveType prim_ = PrimitiveType::None;
  uint64_t raw_ = 0;
  std::shared_ptr<const std::string> str_;
  Object* obj_ = nullptr;
};

struct Object {
  // Class instance: the class and one value per member.
  std::shared_ptr<const ClassInfo> cls;
  // Array: the element type; values holds the elements.
  bool isArray = false;
  TypeRef elementType;
  std::vector<Value> values;

  // The value of a named member, or nullptr when this is no class instance with that member.
  const Value* member(std::string_view name) const;
  Value* member(std::string_view name);
};

// Owns every object of one graph.
class Graph {
 public:
  Object* add(std::unique_ptr<Object> o) {
    objects_.push_back(std::move(o));
    return objects_.back().get();
  }
  Object* newInstance(std::shared_ptr<const ClassInfo> cls);
  Object* newArray(TypeRef elementType, size_t length);
  Object* root = nullptr;
  size_t objectCount() const { return objects_.size(); }

 private:
  std::vector<std::unique_ptr<Object>> objects_;
};

// DateTime raw form: 62 bits of ticks, two bits of kind.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
constexpr uint64_t kDateTimeTicksMask = (uint64_t{1} << 62) - 1;
inline uint64_t dateTimeRaw(DateTime t, DateTimeKind kind) {
  return (static_cast<uint64_t>(t.ticks) & kDateTimeTicksMask) |
         (static_cast<uint64_t>(kind) << 62);
}
inline DateTime dateTimeFromRaw(uint64_t raw) {
  return DateTime{static_cast<int64_t>(raw & kDateTimeTicksMask)};
}
inline DateTimeKind dateTimeKind(uint64_t raw) { return static_cast<DateTimeKind>(raw >> 62); }

}  // namespace engine::nrbf
