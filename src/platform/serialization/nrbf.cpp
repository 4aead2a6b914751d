/*
 * Supplies the lookup and construction side of the object model: sizes and names of primitive
 * types, a member search by name, and the two ways a Graph makes an object. A name becomes an
 * index through ClassInfo, and Object uses that index into its values, so names and values must
 * keep the same order. New objects get all their slots at once, each a null Value, and then belong
 * to the Graph.
 */
#include "platform/serialization/nrbf.h"

namespace engine::nrbf {

// The reader takes 0 as unsupported and otherwise reads this many bytes into a 64-bit raw value,
// so no size may exceed 8.
int primitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

const char* primitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    default: return "None";
  }
}

int ClassInfo::memberIndex(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

const Value* Object::member(std::string_view name) const {
  if (!cls) return nullptr;
  int i = cls->memberIndex(name);
  // A missing name gives -1. The length is tested too, because values can be resized from outside.
  return i < 0 || static_cast<size_t>(i) >= values.size() ? nullptr : &values[i];
}

Value* Object::member(std::string_view name) {
  return const_cast<Value*>(static_cast<const Object*>(this)->member(name));
}

Object* Graph::newInstance(std::shared_ptr<const ClassInfo> cls) {
  auto o = std::make_unique<Object>();
  // Sized before cls is moved from; after the move the pointer is empty.
  o->values.resize(cls->memberNames.size());
  o->cls = std::move(cls);
  return add(std::move(o));
}

Object* Graph::newArray(TypeRef elementType, size_t length) {
  auto o = std::make_unique<Object>();
  o->isArray = true;
  o->elementType = std::move(elementType);
  o->values.resize(length);
  return add(std::move(o));
}

}  // namespace engine::nrbf
