/*
 * Maps SaveInfo to and from the stored object graph through one table that gives each member's
 * name, primitive type and byte offset. Encoding turns the table into a class layout and an
 * object, which then become stored text; decoding checks the root's class, then each member's
 * presence and type, before copying the value into a fresh record. Values cross between the two as
 * raw 64-bit patterns.
 */
#include "platform/serialization/save_info.h"

#include <array>
#include <cstddef>

#include "platform/serialization/stored_value.h"

namespace engine {
namespace {

using nrbf::PrimitiveType;

#define SAVE_MEMBER(m, type) SaveInfoMember{#m, PrimitiveType::type, offsetof(SaveInfo, m)}

// The type picks the width at which get and set touch the field, so it must fit the field's C++
// type. Reordering entries changes the stored class record.
const std::array<SaveInfoMember, 16> kMembers = {
    SAVE_MEMBER(save_soundOnChk, Boolean),  SAVE_MEMBER(save_firstChk, Boolean),
    SAVE_MEMBER(save_languageNum, Int32),   SAVE_MEMBER(save_lastPlayTime, DateTime),
    SAVE_MEMBER(save_freeLifeTimer, Int32), SAVE_MEMBER(save_MinigameChk, Boolean),
    SAVE_MEMBER(save_Gen, Int32),           SAVE_MEMBER(save_Day, Int32),
    SAVE_MEMBER(save_Life, Int32),          SAVE_MEMBER(save_Hungry, Int32),
    SAVE_MEMBER(save_Stress, Int32),        SAVE_MEMBER(save_Dirty, Int32),
    SAVE_MEMBER(save_Power, Int32),         SAVE_MEMBER(save_Charm, Int32),
    SAVE_MEMBER(save_Int, Int32),           SAVE_MEMBER(save_Gamsu, Int32),
};

#undef SAVE_MEMBER

}  // namespace

std::span<const SaveInfoMember> saveInfoMembers() { return kMembers; }

uint64_t SaveInfoMember::get(const SaveInfo& s) const {
  const char* p = reinterpret_cast<const char*>(&s) + offset;
  switch (type) {
    case PrimitiveType::Boolean: return *reinterpret_cast<const bool*>(p) ? 1 : 0;
    // Going through uint32_t keeps the upper half zero: -1 becomes 0x00000000FFFFFFFF, not a
    // sign-extended 64-bit value.
    case PrimitiveType::Int32: return static_cast<uint32_t>(*reinterpret_cast<const int32_t*>(p));
    // Touches eight bytes, which fits the DateTime field; a narrower type added to the table needs
    // its own case here and in set.
    default: return *reinterpret_cast<const uint64_t*>(p);
  }
}

void SaveInfoMember::set(SaveInfo& s, uint64_t raw) const {
  char* p = reinterpret_cast<char*>(&s) + offset;
  switch (type) {
    case PrimitiveType::Boolean: *reinterpret_cast<bool*>(p) = raw != 0; break;
    case PrimitiveType::Int32: *reinterpret_cast<int32_t*>(p) = static_cast<int32_t>(static_cast<uint32_t>(raw)); break;
    default: *reinterpret_cast<uint64_t*>(p) = raw; break;
  }
}

std::shared_ptr<const nrbf::ClassInfo> saveInfoClass(const std::string& library) {
  // Every save uses the same library; the last layout made is kept for the next one.
  thread_local std::shared_ptr<const nrbf::ClassInfo> last;
  // The writer's layout cache compares ClassInfo by pointer, so handing out the same object lets
  // it reuse the bytes it wrote before. Being per thread, the kept pointer needs no lock.
  if (last && last->library == library) return last;
  auto c = std::make_shared<nrbf::ClassInfo>();
  c->name = "SaveInfo";
  c->library = library;
  for (const auto& m : kMembers) {
    c->memberNames.emplace_back(m.name);
    c->memberTypes.push_back(nrbf::TypeRef::prim(m.type));
  }
  last = c;
  return c;
}

nrbf::Object* saveInfoToGraph(const SaveInfo& s, nrbf::Graph& graph, const std::string& library) {
  nrbf::Object* o = graph.newInstance(saveInfoClass(library));
  // Slots are assigned by index, so newInstance must have sized values to the member list.
  for (size_t i = 0; i < kMembers.size(); ++i)
    o->values[i] = nrbf::Value::primitive(kMembers[i].type, kMembers[i].get(s));
  return o;
}

std::optional<SaveInfo> saveInfoFromGraph(const nrbf::Object& root, std::string* error) {
  auto failWith = [&](std::string m) -> std::optional<SaveInfo> {
    if (error) *error = std::move(m);
    return std::nullopt;
  };
  if (root.isArray || !root.cls) return failWith("the stored object is an array, not a SaveInfo");
  if (root.cls->name != "SaveInfo") return failWith("the stored object is a " + root.cls->name + ", not a SaveInfo");
  SaveInfo s;
  const auto& names = root.cls->memberNames;
  for (size_t i = 0; i < kMembers.size(); ++i) {
    const auto& m = kMembers[i];
    // Stored records have the members in our order; look further only when one does not.
    const nrbf::Value* v = i < names.size() && names[i] == m.name ? &root.values[i] : root.member(m.name);
    if (!v) return failWith("SaveInfo lacks the member " + std::string(m.name));
    // Types must match exactly: a stored Int64 is refused where the table says Int32, even if the
    // number would fit.
    if (v->primitiveType() != m.type)
      return failWith("SaveInfo member " + std::string(m.name) + " is not " + nrbf::primitiveName(m.type));
    m.set(s, v->raw());
  }
  return s;
}

std::string encodeSaveInfo(const SaveInfo& s, const std::string& library) {
  nrbf::Graph g;
  return encodeStoredValue(*saveInfoToGraph(s, g, library));
}

std::optional<SaveInfo> decodeSaveInfo(std::string_view text, std::string* error) {
  auto r = decodeStoredValue(text);
  if (!r.ok()) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return saveInfoFromGraph(*r.graph->root, error);
}

}  // namespace engine
