#include "tables/HouseItemDBMgr.h"

#include <cctype>

#include "core/DataManager.h"
#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/stored_value.h"
#include "platform/services/devlog.h"
#include "platform/services/settings.h"
#include "tables/TableObjects.h"

REGISTER_COMPONENT(HouseItemDBMgr)
REGISTER_CLASS_FIELDS(HouseItemDBMgr, CLASS_FIELD(HouseItemDBMgr, loadData), CLASS_FIELD(HouseItemDBMgr, saveData))

namespace nrbf = engine::nrbf;
using engine::devLog;

namespace {

using Format = tables::TableFormat<HouseItemInfo>;

// The record's field name for a column: the attribute in capitals ("amount" → AMOUNT).
std::string fieldName(const char* attribute) {
  std::string s = attribute;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A stored member under any of the spellings a .NET record class gives it: a public field
// (AMOUNT), an auto-property (<AMOUNT>k__BackingField) or a private field (m_nAMOUNT).
const nrbf::Value* storedMember(const nrbf::Object& record, const std::string& field) {
  for (const std::string& name : {field, "<" + field + ">k__BackingField", "m_n" + field})
    if (const nrbf::Value* v = record.member(name)) return v;
  return nullptr;
}

const char* const kCollectionFields[] = {"AMOUNT", "USE"};

}  // namespace

void HouseItemDBMgr::declare(engine::Declarer& d) {
  d.op("SaveData", &HouseItemDBMgr::SaveData);
  d.op("LoadData", &HouseItemDBMgr::LoadData);
}

void HouseItemDBMgr::awake() {
  // One for the whole run: a second one (the intro screen shown again) goes at once.
  if (s_instance && s_instance != this) {
    engine()->DestroyImmediate(object());
    return;
  }
  s_instance = this;
  DontDestroyOnLoad();
}

void HouseItemDBMgr::onDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void HouseItemDBMgr::start() { saveData = false; }

void HouseItemDBMgr::update() {
  if (saveData) {
    SaveData();
    saveData = false;
  }
  if (loadData) {
    LoadData();
    loadData = false;
  }
}

std::map<int, HouseItemInfo>& HouseItemDBMgr::LiveTable() {
  return GM::HouseItemDB ? *GM::HouseItemDB : HouseItemDataManager::INSTANCE()->GetAllItems();
}

nrbf::Object* HouseItemDBMgr::ToGraph(const std::map<int, HouseItemInfo>& table, nrbf::Graph& graph,
                                const std::string& library) {
  auto cls = std::make_shared<nrbf::ClassInfo>();
  cls->name = kRecordClass;
  cls->library = library;
  for (const auto& col : Format::kColumns) {
    cls->memberNames.push_back(HouseItemDBMgr::kMemberPrefix + fieldName(col.attribute));
    cls->memberTypes.push_back(col.kind == tables::ColumnKind::Integer ? nrbf::TypeRef::prim(nrbf::PrimitiveType::Int32)
                                                                      : nrbf::TypeRef::string());
  }
  std::vector<std::pair<int32_t, nrbf::Object*>> entries;
  entries.reserve(table.size());
  for (const auto& [key, rec] : table) {
    nrbf::Object* o = graph.newInstance(cls);
    for (size_t i = 0; i < Format::kColumns.size(); ++i) {
      const auto& col = Format::kColumns[i];
      o->values[i] = col.kind == tables::ColumnKind::Integer ? nrbf::Value::int32(rec.*col.integer)
                                                             : nrbf::Value::string(rec.*col.text);
    }
    entries.emplace_back(key, o);
  }
  // The table was only ever added to, so the dictionary's version is its count.
  return engine::makeIntDictionary(graph, kRecordClass, library, entries, static_cast<int32_t>(entries.size()));
}

std::string HouseItemDBMgr::Encode(const std::map<int, HouseItemInfo>& table, const std::string& library) {
  nrbf::Graph graph;
  nrbf::Object* root = ToGraph(table, graph, library);
  return engine::encodeStoredValue(*root);
}

std::optional<std::map<int, HouseItemInfo>> HouseItemDBMgr::Decode(std::string_view text, std::string* error, int* skipped) {
  if (skipped) *skipped = 0;
  nrbf::ReadResult r = engine::decodeStoredValue(text);
  if (!r.ok()) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  auto entries = engine::readIntDictionary(*r.graph->root, error);
  if (!entries) return std::nullopt;
  std::map<int, HouseItemInfo> out;
  for (const auto& [key, record] : *entries) {
    bool whole = record != nullptr;
    for (const char* f : kCollectionFields) {
      const nrbf::Value* v = whole ? storedMember(*record, f) : nullptr;
      if (!v || !v->isInt32()) whole = false;
    }
    if (!whole || out.count(key)) {
      if (skipped) ++*skipped;
      continue;
    }
    // Every field the record carries is taken (the collection values are the ones that count).
    HouseItemInfo e;
    e.ID = key;
    for (const auto& col : Format::kColumns) {
      const nrbf::Value* v = storedMember(*record, fieldName(col.attribute));
      if (!v) continue;
      if (col.kind == tables::ColumnKind::Integer && v->isInt32()) e.*col.integer = v->asInt32();
      else if (col.kind != tables::ColumnKind::Integer && v->isString()) e.*col.text = v->asString();
    }
    out.emplace(key, std::move(e));
  }
  return out;
}

int HouseItemDBMgr::Restore(std::map<int, HouseItemInfo>& live, const std::map<int, HouseItemInfo>& stored) {
  int restored = 0;
  for (auto& [key, l] : live) {
    auto s = stored.find(key);
    if (s == stored.end()) continue;  // the table file gained this row: its file values stand
    if (s->second.AMOUNT > 0) l.AMOUNT = s->second.AMOUNT;
    if (s->second.USE > 0) l.USE = s->second.USE;
    ++restored;
  }
  return restored;
}

void HouseItemDBMgr::SaveData() {
  engine::PreferenceStore* prefs = engine()->services().prefs;
  if (!prefs) {
    devLog(std::string(kKey) + " not saved: no preference store");
    return;
  }
  const std::map<int, HouseItemInfo>& live = LiveTable();
  std::string error;
  nrbf::Graph graph;
  const std::string text =
      engine::encodeStoredValue(*ToGraph(live, graph, engine::Settings::get("serializerLibrary", DataManager::kDefaultLibrary)), &error);
  if (text.empty()) {
    devLog(std::string(kKey) + " not saved: " + error);
    return;
  }
  saveItemDB = live;
  prefs->setString(kKey, text);
  if (!prefs->save()) {
    auto* file = dynamic_cast<engine::FilePreferenceStore*>(prefs);
    devLog(std::string(kKey) + " not written to storage" + (file ? ": " + file->lastError() : ""));
    return;
  }
  devLog("save");
}

void HouseItemDBMgr::LoadData() {
  engine::PreferenceStore* prefs = engine()->services().prefs;
  auto text = prefs ? prefs->getString(kKey) : std::nullopt;
  if (!text) return;  // first run: the file values stand
  std::string error;
  int skipped = 0;
  auto stored = Decode(*text, &error, &skipped);
  if (!stored) {
    // Nothing is changed, and the stored text stays until the next save replaces it.
    devLog(std::string(kKey) + " unreadable, collection kept: " + error);
    return;
  }
  if (skipped) devLog(std::string(kKey) + ": " + std::to_string(skipped) + " stored house items unreadable, kept as they are");
  saveItemDB = std::move(*stored);
  Restore(LiveTable(), saveItemDB);
}
