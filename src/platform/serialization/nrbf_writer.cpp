#include "platform/serialization/nrbf_writer.h"

#include "platform/serialization/small_map.h"

#include <array>
#include <deque>
#include <vector>

namespace engine::nrbf {
namespace {

struct WriteError {
  std::string message;
};

// The bytes of class layouts written recently (name, member names, member types), kept with
// the class they describe so that the same record type is not spelled out byte by byte on
// every save. Layouts with user-class members are not kept: they name libraries by stream id.
struct CachedLayout {
  std::shared_ptr<const ClassInfo> cls;
  std::vector<uint8_t> bytes;
};
constexpr size_t kLayoutCacheSize = 4;
thread_local std::array<CachedLayout, kLayoutCacheSize> t_layouts;
thread_local size_t t_nextLayout = 0;

class Writer {
 public:
  explicit Writer(GrowableBuffer& out) : out_(out) {}

  void run(const Object& root) {
    int32_t rootId = next_++;
    ids_.insert(&root, rootId);
    u8(0);  // SerializedStreamHeader
    i32(rootId);
    i32(-1);
    i32(1);
    i32(0);
    queue_.push_back({&root, rootId});
    while (!queue_.empty()) {
      auto [o, id] = queue_.front();
      queue_.pop_front();
      object(*o, id);
    }
    u8(11);  // MessageEnd
  }

 private:
  [[noreturn]] static void fail(std::string m) { throw WriteError{std::move(m)}; }

  void u8(uint8_t b) { out_.writeByte(b); }
  void le(uint64_t v, int n) {
    uint8_t b[8];
    for (int i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    out_.write(b, static_cast<size_t>(n));
  }
  void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }
  // Length prefix a byte at a time and the text in pieces of at most 256 bytes, as .NET does.
  void lpString(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<uint8_t>(n));
    for (size_t at = 0; at < s.size(); at += 256)
      out_.write(s.data() + at, std::min<size_t>(256, s.size() - at));
  }

  int32_t library(const std::string& name) {
    for (const auto& [n, id] : libraries_)
      if (n == name) return id;
    int32_t id = next_++;
    libraries_.emplace_back(name, id);
    u8(12);  // BinaryLibrary
    i32(id);
    lpString(name);
    return id;
  }

  void typeInfo(const TypeRef& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        u8(static_cast<uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        lpString(t.className);
        break;
      case BinaryType::Class:
        lpString(t.className);
        i32(library(t.library));  // written before the record, so only looked up here
        break;
      default:
        break;
    }
  }

  void object(const Object& o, int32_t id) {
    if (o.isArray) array(o, id);
    else instance(o, id);
  }

  void layout(const std::shared_ptr<const ClassInfo>& cls) {
    for (const CachedLayout& l : t_layouts) {
      if (l.cls == cls) {
        out_.write(l.bytes.data(), l.bytes.size());
        return;
      }
    }
    const ClassInfo& c = *cls;
    size_t start = out_.length();
    lpString(c.name);
    i32(static_cast<int32_t>(c.memberNames.size()));
    for (const auto& m : c.memberNames) lpString(m);
    for (const TypeRef& t : c.memberTypes) u8(static_cast<uint8_t>(t.binaryType));
    bool cacheable = true;
    for (const TypeRef& t : c.memberTypes) {
      typeInfo(t);
      cacheable = cacheable && t.binaryType != BinaryType::Class;
    }
    if (cacheable) {
      CachedLayout& slot = t_layouts[t_nextLayout++ % kLayoutCacheSize];
      auto written = out_.written().subspan(start);
      slot.bytes.assign(written.begin(), written.end());
      slot.cls = cls;
    }
  }

  void instance(const Object& o, int32_t id) {
    const ClassInfo& c = *o.cls;
    if (o.values.size() != c.memberNames.size() || c.memberTypes.size() != c.memberNames.size())
      fail("object of class " + c.name + " does not match its member list");
    // A layout is written once per class and then named by the id of the object that carried
    // it. A second class of the same name but another layout (only hand-made graphs have one)
    // gets a record of its own rather than a wrong reference.
    const Layout* known = nullptr;
    for (const Layout& l : classes_)
      if (l.cls == &c) known = &l;
    if (!known)
      for (const Layout& l : classes_)
        if (l.cls->name == c.name && l.cls->library == c.library && l.cls->memberNames == c.memberNames &&
            l.cls->memberTypes == c.memberTypes)
          known = &l;
    if (known) {
      u8(1);  // ClassWithId
      i32(id);
      i32(known->id);
    } else {
      int32_t lib = c.library.empty() ? 0 : library(c.library);
      for (const TypeRef& t : c.memberTypes)
        if (t.binaryType == BinaryType::Class) library(t.library);
      u8(c.library.empty() ? 4 : 5);  // (System)ClassWithMembersAndTypes
      i32(id);
      layout(o.cls);
      if (!c.library.empty()) i32(lib);
      classes_.push_back(Layout{&c, id});
    }
    for (size_t i = 0; i < o.values.size(); ++i) {
      const TypeRef& t = c.memberTypes[i];
      const Value& v = o.values[i];
      if (t.binaryType == BinaryType::Primitive) {
        if (v.primitiveType() != t.primitive)
          fail(c.name + "." + c.memberNames[i] + " is declared " + primitiveName(t.primitive));
        le(v.raw(), primitiveSize(t.primitive));
      } else {
        nested(v);
      }
    }
  }

  void nested(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        u8(10);  // ObjectNull
        return;
      case Value::Kind::Primitive:
        if (primitiveSize(v.primitiveType()) == 0) fail("unsupported primitive value");
        u8(8);  // MemberPrimitiveTyped
        u8(static_cast<uint8_t>(v.primitiveType()));
        le(v.raw(), primitiveSize(v.primitiveType()));
        return;
      case Value::Kind::String:
        // .NET has a single empty string object, so every "" after the first is a reference.
        if (v.asString().empty() && emptyStringId_ != 0) {
          reference(emptyStringId_);
          return;
        }
        {
          int32_t id = next_++;
          if (v.asString().empty()) emptyStringId_ = id;
          u8(6);  // BinaryObjectString
          i32(id);
          lpString(v.asString());
        }
        return;
      case Value::Kind::Object: {
        const Object* o = v.asObject();
        if (!o->isArray && o->cls->isValueType) {
          // Structs cannot contain themselves in .NET; a graph read from damaged bytes can.
          if (++inlineDepth_ > 64) fail("value types nested too deeply");
          instance(*o, -(next_++));
          --inlineDepth_;
          return;
        }
        if (const int32_t* known = ids_.find(o)) {
          reference(*known);
          return;
        }
        int32_t id = next_++;
        ids_.insert(o, id);
        queue_.push_back({o, id});
        reference(id);
        return;
      }
    }
  }

  void reference(int32_t id) {
    u8(9);  // MemberReference
    i32(id);
  }

  void array(const Object& a, int32_t id) {
    const TypeRef& t = a.elementType;
    int32_t n = static_cast<int32_t>(a.values.size());
    if (t.binaryType == BinaryType::Primitive) {
      u8(15);  // ArraySinglePrimitive
      i32(id);
      i32(n);
      u8(static_cast<uint8_t>(t.primitive));
      for (const Value& v : a.values) {
        if (v.primitiveType() != t.primitive) fail("array element is not " + std::string(primitiveName(t.primitive)));
        le(v.raw(), primitiveSize(t.primitive));
      }
      return;
    }
    if (t.binaryType == BinaryType::Object || t.binaryType == BinaryType::String) {
      u8(t.binaryType == BinaryType::Object ? 16 : 17);  // ArraySingleObject / ArraySingleString
      i32(id);
      i32(n);
    } else {
      if (t.binaryType == BinaryType::Class) library(t.library);
      u8(7);  // BinaryArray, single dimension
      i32(id);
      u8(0);
      i32(1);
      i32(n);
      u8(static_cast<uint8_t>(t.binaryType));
      typeInfo(t);
    }
    int32_t nulls = 0;
    auto flushNulls = [&] {
      if (nulls == 1) {
        u8(10);
      } else if (nulls > 1 && nulls < 256) {
        u8(13);  // ObjectNullMultiple256
        u8(static_cast<uint8_t>(nulls));
      } else if (nulls >= 256) {
        u8(14);  // ObjectNullMultiple
        i32(nulls);
      }
      nulls = 0;
    };
    for (const Value& v : a.values) {
      if (v.isNull()) {
        ++nulls;
        continue;
      }
      flushNulls();
      nested(v);
    }
    flushNulls();
  }

  GrowableBuffer& out_;
  int32_t next_ = 1;
  int32_t emptyStringId_ = 0;
  SmallMap<const Object*, int32_t> ids_;
  std::vector<std::pair<std::string, int32_t>> libraries_;
  struct Layout {
    const ClassInfo* cls;
    int32_t id;
  };
  std::vector<Layout> classes_;  // few per graph: a list beats hashing
  int inlineDepth_ = 0;
  std::deque<std::pair<const Object*, int32_t>> queue_;
};

}  // namespace

bool writeGraph(const Object& root, GrowableBuffer& out, std::string* error) {
  try {
    Writer(out).run(root);
    return true;
  } catch (const WriteError& e) {
    if (error) *error = e.message;
    return false;
  }
}

}  // namespace engine::nrbf
