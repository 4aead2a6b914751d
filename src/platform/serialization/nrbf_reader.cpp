/*
 * Parses a byte stream from front to back and builds a Graph from it. readGraph refuses oversized
 * input, then Reader::run takes the header and passes object records to record(), which creates
 * the objects and reads their members through nested(); that calls record() again for objects
 * stored inside others. Ids are entered in maps as they are met, and references to ids not yet met
 * wait in a list that run() settles after the end record. A parse failure at any depth throws
 * ParseError, which readGraph turns into a message. Class layouts are kept between calls, in a
 * small cache per thread.
 */
#include "platform/serialization/nrbf_reader.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "platform/serialization/small_map.h"

namespace engine::nrbf {
namespace {

enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

struct ParseError {
  size_t offset;
  std::string message;
};

// What an object id stands for once its record has been read.
struct Entry {
  // Exactly one of the two is set: object for class instances and arrays, string for string
  // records. Code that finds object null relies on string being there.
  Object* object = nullptr;
  std::shared_ptr<const std::string> string;
};

// A member reference read before the record it names.
struct Fixup {
  Object* owner;
  size_t index;
  int32_t id;
  size_t offset;
};

// What a value-reading step produced: a value, or a run of nulls (arrays only).
struct Item {
  Value value;
  // 0 means value holds the result; a positive number means that many array slots stay null and
  // value is unused.
  int32_t nullRun = 0;
};

// Class layouts read recently, by their bytes. The same few classes (SaveInfo above all) come
// back in every stored value, so a repeat skips building the member lists again. Only layouts
// without user-class members are kept: those refer to library ids of their own stream.
struct CachedLayout {
  std::vector<uint8_t> bytes;  // from the class name to the end of the member types
  // Whether a library id follows the layout. The id itself is left out of bytes, because the same
  // library can have another id in another stream; classRecord reads it and compares library names
  // instead.
  bool withLibrary = false;
  std::shared_ptr<const ClassInfo> cls;
};
constexpr size_t kLayoutCacheSize = 4;
// One cache per thread, so no lock is needed. It outlives each Reader, and graphs share its
// ClassInfo objects, which is why a layout must not change after it is stored.
thread_local std::array<CachedLayout, kLayoutCacheSize> t_layouts;
thread_local size_t t_nextLayout = 0;

class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : data_(bytes.data()), size_(bytes.size()), limits_(limits) {}

  std::unique_ptr<Graph> run() {
    graph_ = std::make_unique<Graph>();
    if (u8() != kHeader) fail(0, "not a serialization stream (no header record)");
    int32_t rootId = i32();
    i32();  // header id: unused by BinaryFormatter
    int32_t major = i32(), minor = i32();
    if (major != 1 || minor != 0) fail(pos_ - 8, "unsupported format version");

    for (;;) {
      size_t at = pos_;
      uint8_t kind = u8();
      if (kind == kMessageEnd) break;
      if (kind == kBinaryLibrary) {
        library();
        continue;
      }
      if (kind == kMemberReference || kind == kObjectNull || kind == kObjectNullMultiple ||
          kind == kObjectNullMultiple256 || kind == kMemberPrimitiveTyped)
        fail(at, "record kind " + std::to_string(kind) + " outside of an object");
      record(kind, at, 0);
    }

    for (const Fixup& f : fixups_) {
      Entry* e = ids_.find(f.id);
      if (!e) fail(f.offset, "reference to object " + std::to_string(f.id) + ", which the stream lacks");
      f.owner->values[f.index] = e->object ? Value::object(e->object) : Value::sharedString(e->string);
    }
    Entry* root = ids_.find(rootId);
    if (!root || !root->object) fail(pos_, "root object " + std::to_string(rootId) + " not found");
    graph_->root = root->object;
    return std::move(graph_);
  }

  size_t offset() const { return pos_; }

 private:
  [[noreturn]] static void fail(size_t offset, std::string message) {
    throw ParseError{offset, std::move(message)};
  }

  // pos_ never passes size_, so the subtraction cannot wrap. Comparing n with what is left, rather
  // than adding n to pos_, also keeps a huge n from overflowing.
  void need(size_t n) {
    if (n > size_ - pos_) fail(pos_, "truncated: " + std::to_string(n) + " bytes needed, " + std::to_string(size_ - pos_) + " left");
  }
  uint8_t u8() {
    need(1);
    return data_[pos_++];
  }
  // Little-endian and zero-extended: bytes 2C 01 00 00 give 300, and an Int16 of -1 gives 0xFFFF.
  // Signed readers must narrow the result to its own width first, as i32 does.
  uint64_t le(int n) {
    need(static_cast<size_t>(n));
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(le(4))); }
  int32_t count(const char* what) {
    size_t at = pos_;
    int32_t n = i32();
    if (n < 0) fail(at, std::string("negative ") + what);
    return n;
  }

  // LengthPrefixedString: 7-bit encoded length (at most 5 bytes, at most INT32_MAX), UTF-8 bytes.
  std::string lpString() {
    size_t at = pos_;
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      if (i == 5) fail(at, "string length prefix too long");
      uint8_t b = u8();
      // Four bytes have given 28 bits, so the fifth may add only 3 more to stay within 31. The
      // mask also refuses its continuation bit.
      if (i == 4 && (b & 0xF8)) fail(at, "string length out of range");
      // The lowest seven bits come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    need(len);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    return s;
  }

  void countRecord(size_t at) {
    if (++records_ > limits_.maxRecords) fail(at, "too many records");
  }
  void reserveValues(size_t n, size_t at) {
    // values_ stays at or below maxValues, so the subtraction cannot wrap. Callers reserve before
    // they allocate, so a huge declared length is turned down before memory is taken.
    if (n > limits_.maxValues - values_) fail(at, "too many values in the graph");
    values_ += n;
  }

  void defineId(int32_t id, Entry e, size_t at) {
    if (id == 0) fail(at, "object id 0");
    if (!ids_.insert(id, std::move(e))) fail(at, "object id " + std::to_string(id) + " defined twice");
  }

  void library() {
    size_t at = pos_ - 1;
    countRecord(at);
    int32_t id = i32();
    std::string name = lpString();
    if (!libraries_.insert(id, std::move(name))) fail(at, "library id " + std::to_string(id) + " defined twice");
  }

  PrimitiveType primitiveType(size_t at) {
    uint8_t t = u8();
    auto p = static_cast<PrimitiveType>(t);
    if (primitiveSize(p) == 0) {
      if (p == PrimitiveType::Char || p == PrimitiveType::Decimal)
        fail(at, std::string("primitive type ") + primitiveName(p) + " is not supported");
      fail(at, "bad primitive type " + std::to_string(t));
    }
    return p;
  }

  Value primitiveValue(PrimitiveType p) { return Value::primitive(p, le(primitiveSize(p))); }

  BinaryType binaryType(size_t at) {
    uint8_t t = u8();
    if (t > 7) fail(at, "bad member type " + std::to_string(t));
    return static_cast<BinaryType>(t);
  }

  // The additional type information that follows a BinaryTypeEnumeration.
  void typeInfo(TypeRef& t) {
    size_t at = pos_;
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        t.primitive = primitiveType(at);
        break;
      case BinaryType::SystemClass:
        t.className = lpString();
        break;
      case BinaryType::Class: {
        t.className = lpString();
        size_t libAt = pos_;
        int32_t lib = i32();
        const std::string* name = libraries_.find(lib);
        if (!name) fail(libAt, "class refers to unknown library " + std::to_string(lib));
        t.library = *name;
        break;
      }
      default:
        break;
    }
  }

  // Class records: ClassInfo, then the member types (with types), then the values.
  void classRecord(uint8_t kind, size_t at, int depth, Item* out) {
    countRecord(at);
    int32_t id = i32();
    const bool withLibrary = kind == kClassWithMembersAndTypes;
    const size_t layoutStart = pos_;
    // Looks for a stored layout whose bytes match the input at this point. The sign of id is
    // compared as well, because isValueType comes from the id and is not in the bytes.
    for (const CachedLayout& c : t_layouts) {
      if (!c.cls || c.withLibrary != withLibrary || c.cls->isValueType != (id < 0) ||
          c.bytes.size() > size_ - pos_ || std::memcmp(c.bytes.data(), data_ + pos_, c.bytes.size()) != 0)
        continue;
      pos_ += c.bytes.size();
      if (withLibrary) {
        size_t libAt = pos_;
        const std::string* name = libraries_.find(i32());
        if (!name) fail(libAt, "class refers to unknown library");
        if (*name != c.cls->library) {
          pos_ = layoutStart;  // same layout in another library: read it in full
          break;
        }
      }
      if (!metadata_.insert(id, c.cls)) fail(at, "class id " + std::to_string(id) + " defined twice");
      // instance takes the pointer by value: reading the members can overwrite this cache slot,
      // and the copy keeps the layout alive.
      instance(id, c.cls, at, depth, out);
      return;
    }
    auto cls = std::make_shared<ClassInfo>();
    cls->name = lpString();
    int32_t n = count("member count");
    // Each member name takes at least one byte, so this cannot outgrow the input.
    need(static_cast<size_t>(n));
    cls->memberNames.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) cls->memberNames.push_back(lpString());
    cls->memberTypes.resize(static_cast<size_t>(n));
    for (auto& t : cls->memberTypes) t.binaryType = binaryType(pos_);
    // All type bytes come first, then the extra information of those that have it, so this needs a
    // second loop. Members Int32 and String are stored as 0, 1, then 8.
    for (auto& t : cls->memberTypes) typeInfo(t);
    // BinaryFormatter numbers inline value types (structs) negatively; keep that so the graph
    // can be written back the same way.
    cls->isValueType = id < 0;
    const size_t layoutEnd = pos_;
    if (kind == kClassWithMembersAndTypes) {
      size_t libAt = pos_;
      int32_t lib = i32();
      const std::string* name = libraries_.find(lib);
      if (!name) fail(libAt, "class refers to unknown library " + std::to_string(lib));
      cls->library = *name;
    }
    // Entered before the members are read, so that a nested ClassWithId record can already use
    // this layout.
    if (!metadata_.insert(id, cls)) fail(at, "class id " + std::to_string(id) + " defined twice");
    // The size cap bounds what the cache holds on to between reads: at most four layouts, each
    // from 4096 bytes or less.
    bool cacheable = layoutEnd - layoutStart <= 4096;
    for (const TypeRef& t : cls->memberTypes) cacheable = cacheable && t.binaryType != BinaryType::Class;
    if (cacheable) {
      CachedLayout& slot = t_layouts[t_nextLayout++ % kLayoutCacheSize];
      slot.bytes.assign(data_ + layoutStart, data_ + layoutEnd);
      slot.withLibrary = withLibrary;
      slot.cls = cls;
    }
    instance(id, std::move(cls), at, depth, out);
  }

  void instance(int32_t id, std::shared_ptr<const ClassInfo> cls, size_t at, int depth, Item* out) {
    reserveValues(cls->memberNames.size(), at);
    Object* o = graph_->newInstance(std::move(cls));
    // The id is defined before the members are read, so a member that points back to this object
    // finds it at once.
    defineId(id, Entry{o, nullptr}, at);
    if (out) out->value = Value::object(o);
    const auto& types = o->cls->memberTypes;
    for (size_t i = 0; i < types.size(); ++i) {
      if (types[i].binaryType == BinaryType::Primitive) {
        o->values[i] = primitiveValue(types[i].primitive);
        continue;
      }
      Item item = nested(o, i, depth, false);
      o->values[i] = std::move(item.value);
    }
  }

  // A value held in a record of its own (a member that is not an inline primitive, or an
  // array element). References to objects not read yet are fixed up at the end.
  Item nested(Object* owner, size_t index, int depth, bool inArray) {
    // The outermost object has depth 0, so the default limit lets objects sit down to depth 32. An
    // object at that depth may hold inline primitives only, since any other member comes through
    // here and fails.
    if (depth + 1 > limits_.maxDepth) fail(pos_, "objects nested too deeply");
    for (;;) {
      size_t at = pos_;
      uint8_t kind = u8();
      switch (kind) {
        case kBinaryLibrary:
          // A library record can stand ahead of the value that needs it; the loop then goes on to
          // the value itself.
          library();
          continue;
        case kObjectNull:
          return {};
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
          if (!inArray) fail(at, "null run outside of an array");
          int32_t n = kind == kObjectNullMultiple256 ? u8() : count("null count");
          // A zero must not pass, since elements() takes nullRun 0 as one ordinary value and would
          // fill a slot with it.
          if (n < 1) fail(at, "empty null run");
          Item item;
          item.nullRun = n;
          return item;
        }
        case kMemberReference: {
          int32_t id = i32();
          if (Entry* e = ids_.find(id)) return {e->object ? Value::object(e->object) : Value::sharedString(e->string)};
          // The slot gets null for now. instance() and elements() store that null before run()
          // writes the real value, so the later write wins.
          fixups_.push_back({owner, index, id, at});
          return {};
        }
        case kMemberPrimitiveTyped: {
          PrimitiveType p = primitiveType(pos_);
          return {primitiveValue(p)};
        }
        case kMessageEnd:
        case kHeader:
          fail(at, "record kind " + std::to_string(kind) + " inside an object");
        default: {
          Item item;
          record(kind, at, depth + 1, &item);
          return item;
        }
      }
    }
  }

  // A record that defines an object or a string.
  void record(uint8_t kind, size_t at, int depth, Item* out = nullptr) {
    switch (kind) {
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes:
        classRecord(kind, at, depth, out);
        return;
      case kClassWithId: {
        countRecord(at);
        int32_t id = i32();
        size_t metaAt = pos_;
        int32_t meta = i32();
        auto* cls = metadata_.find(meta);
        if (!cls) fail(metaAt, "class id " + std::to_string(meta) + " not defined before use");
        // Only classRecord fills metadata_, so meta must be the id of the record that carried the
        // layout, not of a later instance that reused it.
        instance(id, *cls, at, depth, out);
        return;
      }
      case kBinaryObjectString: {
        countRecord(at);
        int32_t id = i32();
        auto s = std::make_shared<const std::string>(lpString());
        defineId(id, Entry{nullptr, s}, at);
        if (out) out->value = Value::sharedString(std::move(s));
        return;
      }
      case kBinaryArray:
        binaryArray(at, depth, out);
        return;
      case kArraySinglePrimitive: {
        countRecord(at);
        int32_t id = i32();
        int32_t n = count("array length");
        PrimitiveType p = primitiveType(pos_);
        // Primitive elements are stored without gaps, so their bytes must be there before the
        // array is allocated: 1000 Int32 values need 4000.
        need(static_cast<size_t>(n) * static_cast<size_t>(primitiveSize(p)));
        Object* a = newArray(id, TypeRef::prim(p), static_cast<size_t>(n), at, out);
        for (auto& v : a->values) v = primitiveValue(p);
        return;
      }
      case kArraySingleObject:
      case kArraySingleString: {
        countRecord(at);
        int32_t id = i32();
        int32_t n = count("array length");
        TypeRef t = kind == kArraySingleObject ? TypeRef::object() : TypeRef::string();
        // No byte check fits here, because a null run can stand for many elements in a few bytes;
        // maxValues bounds the length instead.
        Object* a = newArray(id, std::move(t), static_cast<size_t>(n), at, out);
        elements(a, depth);
        return;
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
        fail(at, "class records without member types are not supported");
      default:
        fail(at, "unexpected record kind " + std::to_string(kind));
    }
  }

  Object* newArray(int32_t id, TypeRef t, size_t n, size_t at, Item* out) {
    reserveValues(n, at);
    Object* a = graph_->newArray(std::move(t), n);
    defineId(id, Entry{a, nullptr}, at);
    if (out) out->value = Value::object(a);
    return a;
  }

  // Arrays of every accepted rank are flattened into one list: lengths 2 and 3 give 6 elements in
  // stored order. The separate lengths and the lower bounds are read but not kept, so the graph
  // cannot tell the shape.
  void binaryArray(size_t at, int depth, Item* out) {
    countRecord(at);
    int32_t id = i32();
    uint8_t shape = u8();
    if (shape > 5) fail(at, "bad array shape " + std::to_string(shape));
    int32_t rank = count("array rank");
    if (rank < 1 || rank > 32) fail(at, "bad array rank " + std::to_string(rank));
    uint64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      total *= static_cast<uint64_t>(count("array length"));
      // Tested after each factor, so the product is caught while still small: at the default limit
      // it is at most 2^20 before a factor below 2^31, far inside 64 bits.
      if (total > limits_.maxValues) fail(at, "array too large");
    }
    if (shape >= 3)  // the offset shapes carry lower bounds
      for (int32_t i = 0; i < rank; ++i) i32();
    TypeRef t;
    t.binaryType = binaryType(pos_);
    typeInfo(t);
    bool prim = t.binaryType == BinaryType::Primitive;
    if (prim) need(total * static_cast<size_t>(primitiveSize(t.primitive)));
    Object* a = newArray(id, t, static_cast<size_t>(total), at, out);
    if (prim) {
      for (auto& v : a->values) v = primitiveValue(t.primitive);
      return;
    }
    elements(a, depth);
  }

  void elements(Object* a, int depth) {
    size_t n = a->values.size();
    for (size_t i = 0; i < n;) {
      size_t at = pos_;
      Item item = nested(a, i, depth, true);
      if (item.nullRun > 0) {
        // With 5 slots and one filled, n - i is 4, so a run of 4 ends the array and a run of 5
        // fails.
        if (static_cast<size_t>(item.nullRun) > n - i) fail(at, "null run past the end of the array");
        i += static_cast<size_t>(item.nullRun);  // the slots are null already
        continue;
      }
      a->values[i++] = std::move(item.value);
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  ReadLimits limits_;
  std::unique_ptr<Graph> graph_;
  // Objects and strings share this one id space; class layouts sit in metadata_ under the id of
  // the object that introduced them.
  SmallMap<int32_t, Entry> ids_;
  SmallMap<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  SmallMap<int32_t, std::string> libraries_;
  std::vector<Fixup> fixups_;
  size_t records_ = 0;
  size_t values_ = 0;
};

}  // namespace

// r.graph is assigned only once run() returns, so after a failure it stays null and ok() is false;
// the half-built graph goes with the Reader.
ReadResult readGraph(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  ReadResult r;
  if (bytes.size() > limits.maxBytes) {
    r.error = "input of " + std::to_string(bytes.size()) + " bytes is larger than allowed";
    return r;
  }
  Reader reader(bytes, limits);
  try {
    r.graph = reader.run();
    r.endOffset = reader.offset();
  } catch (const ParseError& e) {
    r.error = "offset " + std::to_string(e.offset) + ": " + e.message;
  } catch (const std::bad_alloc&) {
    r.error = "out of memory";
  }
  return r;
}

}  // namespace engine::nrbf
