#include "platform/serialization/save_info.h"

#include <array>

#include "platform/serialization/stored_value.h"

namespace engine {
namespace {

using nrbf::PrimitiveType;

#define SAVE_BOOL(m)                                                       \
  SaveInfoMember {                                                         \
    #m, PrimitiveType::Boolean, [](const SaveInfo& s) -> uint64_t { return s.m ? 1 : 0; }, \
        [](SaveInfo& s, uint64_t v) { s.m = v != 0; }                      \
  }
#define SAVE_INT(m)                                                                  \
  SaveInfoMember {                                                                   \
    #m, PrimitiveType::Int32,                                                        \
        [](const SaveInfo& s) -> uint64_t { return static_cast<uint32_t>(s.m); },    \
        [](SaveInfo& s, uint64_t v) { s.m = static_cast<int32_t>(static_cast<uint32_t>(v)); } \
  }

const std::array<SaveInfoMember, 16> kMembers = {
    SAVE_BOOL(save_soundOnChk),
    SAVE_BOOL(save_firstChk),
    SAVE_INT(save_languageNum),
    SaveInfoMember{"save_lastPlayTime", PrimitiveType::DateTime,
                   [](const SaveInfo& s) -> uint64_t { return s.save_lastPlayTime; },
                   [](SaveInfo& s, uint64_t v) { s.save_lastPlayTime = v; }},
    SAVE_INT(save_freeLifeTimer),
    SAVE_BOOL(save_MinigameChk),
    SAVE_INT(save_Gen),
    SAVE_INT(save_Day),
    SAVE_INT(save_Life),
    SAVE_INT(save_Hungry),
    SAVE_INT(save_Stress),
    SAVE_INT(save_Dirty),
    SAVE_INT(save_Power),
    SAVE_INT(save_Charm),
    SAVE_INT(save_Int),
    SAVE_INT(save_Gamsu),
};

#undef SAVE_BOOL
#undef SAVE_INT

}  // namespace

std::span<const SaveInfoMember> saveInfoMembers() { return kMembers; }

std::shared_ptr<const nrbf::ClassInfo> saveInfoClass(const std::string& library) {
  auto c = std::make_shared<nrbf::ClassInfo>();
  c->name = "SaveInfo";
  c->library = library;
  for (const auto& m : kMembers) {
    c->memberNames.emplace_back(m.name);
    c->memberTypes.push_back(nrbf::TypeRef::prim(m.type));
  }
  return c;
}

nrbf::Object* saveInfoToGraph(const SaveInfo& s, nrbf::Graph& graph, const std::string& library) {
  nrbf::Object* o = graph.newInstance(saveInfoClass(library));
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
  for (const auto& m : kMembers) {
    const nrbf::Value* v = root.member(m.name);
    if (!v) return failWith(std::string("SaveInfo lacks the member ") + m.name);
    if (v->primitiveType() != m.type)
      return failWith(std::string("SaveInfo member ") + m.name + " is not " + nrbf::primitiveName(m.type));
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
