// Fuzzes the MS-NRBF reader with raw bytes. Whatever it accepts must map (or refuse to map) to
// our records without harm, and must survive being written and read again as the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/serialization/growable_buffer.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "platform/serialization/save_info.h"

namespace {
using engine::nrbf::Object;
using engine::nrbf::Value;

// Whether two graphs hold the same objects and values, shared and cyclic references alike: each
// object of the first pairs with exactly one of the second.
bool sameGraph(const Object& a, const Object& b) {
  std::map<const Object*, const Object*> paired, back;
  std::vector<std::pair<const Object*, const Object*>> todo{{&a, &b}};
  paired[&a] = &b;
  back[&b] = &a;
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x->isArray != y->isArray || x->values.size() != y->values.size()) return false;
    if (x->isArray ? !(x->elementType == y->elementType)
                   : (!x->cls || !y->cls || x->cls->name != y->cls->name || x->cls->memberNames != y->cls->memberNames ||
                      x->cls->memberTypes != y->cls->memberTypes))
      return false;
    for (size_t i = 0; i < x->values.size(); ++i) {
      const Value &u = x->values[i], &v = y->values[i];
      if (u.kind() != v.kind()) return false;
      switch (u.kind()) {
        case Value::Kind::Null: break;
        case Value::Kind::Primitive:
          if (u.primitiveType() != v.primitiveType() || u.raw() != v.raw()) return false;
          break;
        case Value::Kind::String:
          if (u.asString() != v.asString()) return false;
          break;
        case Value::Kind::Object: {
          auto [it, fresh] = paired.emplace(u.asObject(), v.asObject());
          auto [jt, freshBack] = back.emplace(v.asObject(), u.asObject());
          if (it->second != v.asObject() || jt->second != u.asObject()) return false;
          if (fresh && freshBack) todo.emplace_back(u.asObject(), v.asObject());
          break;
        }
      }
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::nrbf::ReadLimits limits;
  limits.maxValues = 1u << 16;
  limits.maxRecords = 1u << 14;
  auto r = engine::nrbf::readGraph({data, size}, limits);
  if (!r.ok()) {
    if (r.error.empty()) std::abort();
    return 0;
  }
  std::string error;
  engine::saveInfoFromGraph(*r.graph->root, &error);
  engine::readIntDictionary(*r.graph->root, &error);

  engine::GrowableBuffer out;
  if (engine::nrbf::writeGraph(*r.graph->root, out, &error)) {
    auto again = engine::nrbf::readGraph(out.written());
    if (!again.ok()) std::abort();  // our own output must always read back
    if (!sameGraph(*r.graph->root, *again.graph->root)) std::abort();  // as what was read
  }
  return 0;
}
