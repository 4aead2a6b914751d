#pragma once
// The one way the collection values of a table (seen endings, album rewards, the room photo,
// owned items, items in use) survive a restart of the program. A store lives for the whole run
// (persistent, one per run) and acts only on request: `saveData` writes the whole table in the
// preference store, `loadData` lays the stored collection values over the live records. A save
// and a load asked for in the same frame run in that order, so the load reads back what was
// just written.
//
// The stored form is the graph .NET makes of a Dictionary<int, Record> (MS-NRBF, Base64), each
// record with all its fields as members. Texts, thresholds and pictures go along but are never
// read back, so a newer table file wins for them.
//
// A store class gives: its request flags `loadData`, `saveData`; kKey (the preference key),
// kRecordClass, kMemberPrefix (how the record class names its fields), kNoun (for log lines),
// kCollectionFields; LiveTable(); and Restore(live, stored), its rule for laying values over
// (RestoreChoice below lays over a value that marks one record of a group, such as the item in
// use of each type).
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/DataManager.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/nrbf.h"
#include "platform/serialization/stored_value.h"
#include "platform/services/devlog.h"
#include "platform/services/settings.h"
#include "tables/TableColumn.h"

namespace tables {

// The record's field name for a column: the attribute in capitals ("amount" → AMOUNT).
inline std::string CollectionFieldName(const char* attribute) {
  std::string s = attribute;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A stored member under any of the spellings a .NET record class gives it: a public field
// (AMOUNT), an auto-property (<AMOUNT>k__BackingField) or a private field (m_nAMOUNT).
inline const engine::nrbf::Value* StoredMember(const engine::nrbf::Object& record, const std::string& field) {
  for (const std::string& name : {field, "<" + field + ">k__BackingField", "m_n" + field})
    if (const engine::nrbf::Value* v = record.member(name)) return v;
  return nullptr;
}

// A stored collection value is a mark, 0 or 1 (seen, taken, hung, owned, in use): anything else,
// from a damaged or edited save, is held to that range with a log line, as the game record's
// values are.
inline int HeldMark(const std::string& noun, int key, const char* field, int value) {
  if (value == 0 || value == 1) return value;
  const int held = value < 0 ? 0 : 1;
  engine::devLog("stored " + noun + " " + std::to_string(key) + ": " + field + " " + std::to_string(value) +
                 " is out of range, held to " + std::to_string(held));
  return held;
}

// Lays a stored one-of-a-group choice over the live records: in every group (the live records
// whose `group` value is the same) where the stored table has a record with `field` above 0,
// that record gets the stored value and every other live record of the group gets 0, whatever
// the table file starts them with. Groups the store holds no choice for keep their live values.
// Where the store holds several (the saves of builds that kept the starting choice beside the
// player's), the last in key order is taken, the one the room has shown; a log line says so.
template <class Record>
void RestoreChoice(std::map<int, Record>& live, const std::map<int, Record>& stored, int Record::*field,
                   const char* fieldName, int Record::*group, const std::string& noun) {
  std::map<int, int> chosen;  // group → the stored key chosen
  std::map<int, int> choices;
  for (const auto& [key, s] : stored) {
    auto l = live.find(key);
    if (s.*field <= 0 || l == live.end()) continue;
    const int g = l->second.*group;
    chosen[g] = key;
    ++choices[g];
  }
  for (const auto& [g, n] : choices)
    if (n > 1)
      engine::devLog(std::to_string(n) + " stored " + noun + " of group " + std::to_string(g) +
                     " are chosen; the last, " + std::to_string(chosen[g]) + ", is kept");
  for (auto& [key, l] : live) {
    auto c = chosen.find(l.*group);
    if (c != chosen.end()) l.*field = key == c->second ? HeldMark(noun, key, fieldName, stored.at(key).*field) : 0;
  }
}

template <class Derived, class Record>
class CollectionStore : public engine::Component {
 public:
  using Table = std::map<int, Record>;
  using Format = TableFormat<Record>;

  // The table last saved or loaded (a working copy; the live records stay in the table).
  Table savedTable;

  void declare(engine::Declarer& d) override {
    d.op("SaveData", &CollectionStore::SaveData);
    d.op("LoadData", &CollectionStore::LoadData);
  }

  void awake() override {
    // One for the whole run: a second one (the intro screen shown again) goes at once.
    if (s_instance && s_instance != this) {
      engine()->DestroyImmediate(object());
      return;
    }
    s_instance = this;
    DontDestroyOnLoad();
  }
  void onDestroy() override {
    if (s_instance == this) s_instance = nullptr;
  }
  void start() override { Derived::saveData = false; }
  void update() override {
    if (engine::TakeRequest(Derived::saveData)) SaveData();
    if (engine::TakeRequest(Derived::loadData)) LoadData();
  }

  // The stored graph of a table, and its stored text.
  static engine::nrbf::Object* ToGraph(const Table& table, engine::nrbf::Graph& graph, const std::string& library) {
    namespace nrbf = engine::nrbf;
    auto cls = std::make_shared<nrbf::ClassInfo>();
    cls->name = Derived::kRecordClass;
    cls->library = library;
    for (const auto& col : Format::kColumns) {
      cls->memberNames.push_back(std::string(Derived::kMemberPrefix) + CollectionFieldName(col.attribute));
      cls->memberTypes.push_back(col.kind == ColumnKind::Integer ? nrbf::TypeRef::prim(nrbf::PrimitiveType::Int32)
                                                                 : nrbf::TypeRef::string());
    }
    std::vector<std::pair<int32_t, nrbf::Object*>> entries;
    entries.reserve(table.size());
    for (const auto& [key, rec] : table) {
      nrbf::Object* o = graph.newInstance(cls);
      for (size_t i = 0; i < Format::kColumns.size(); ++i) {
        const auto& col = Format::kColumns[i];
        o->values[i] = col.kind == ColumnKind::Integer ? nrbf::Value::int32(rec.*col.integer)
                                                       : nrbf::Value::string(rec.*col.text);
      }
      entries.emplace_back(key, o);
    }
    // The table was only ever added to, so the dictionary's version is its count.
    return engine::makeIntDictionary(graph, Derived::kRecordClass, library, entries,
                                     static_cast<int32_t>(entries.size()));
  }
  static std::string Encode(const Table& table, const std::string& library) {
    engine::nrbf::Graph graph;
    return engine::encodeStoredValue(*ToGraph(table, graph, library));
  }

  // The records of a stored text, by key. Records that lack a collection value (or hold it in
  // another type) are left out; `skipped` counts them. Fails (empty, `error` set) when the text
  // is no stored dictionary of these records at all.
  static std::optional<Table> Decode(std::string_view text, std::string* error = nullptr, int* skipped = nullptr) {
    namespace nrbf = engine::nrbf;
    if (skipped) *skipped = 0;
    nrbf::ReadResult r = engine::decodeStoredValue(text);
    if (!r.ok()) {
      if (error) *error = r.error;
      return std::nullopt;
    }
    auto entries = engine::readIntDictionary(*r.graph->root, error);
    if (!entries) return std::nullopt;
    Table out;
    for (const auto& [key, record] : *entries) {
      bool whole = record != nullptr;
      for (const char* f : Derived::kCollectionFields) {
        const nrbf::Value* v = whole ? StoredMember(*record, f) : nullptr;
        if (!v || !v->isInt32()) whole = false;
      }
      if (!whole || out.count(key)) {
        if (skipped) ++*skipped;
        continue;
      }
      // Every field the record carries is taken (the collection values are the ones that count).
      Record e;
      e.ID = key;
      for (const auto& col : Format::kColumns) {
        const nrbf::Value* v = StoredMember(*record, CollectionFieldName(col.attribute));
        if (!v) continue;
        if (col.kind == ColumnKind::Integer && v->isInt32()) e.*col.integer = v->asInt32();
        else if (col.kind != ColumnKind::Integer && v->isString()) e.*col.text = v->asString();
      }
      out.emplace(key, std::move(e));
    }
    return out;
  }

  void SaveData() {
    using engine::devLog;
    const std::string key = Derived::kKey;
    engine::PreferenceStore* prefs = engine()->services().prefs;
    if (!prefs) {
      devLog(key + " not saved: no preference store");
      return;
    }
    const Table& live = Derived::LiveTable();
    std::string error;
    engine::nrbf::Graph graph;
    const std::string text = engine::encodeStoredValue(
        *ToGraph(live, graph, engine::Settings::get("serializerLibrary", DataManager::kDefaultLibrary)), &error);
    if (text.empty()) {
      devLog(key + " not saved: " + error);
      return;
    }
    savedTable = live;
    if (DataManager::Write(prefs, key, text)) devLog("save");
  }

  void LoadData() {
    using engine::devLog;
    const std::string key = Derived::kKey;
    engine::PreferenceStore* prefs = engine()->services().prefs;
    auto text = prefs ? prefs->getString(key) : std::nullopt;
    if (!text) return;  // first run: the file values stand
    std::string error;
    int skipped = 0;
    auto stored = Decode(*text, &error, &skipped);
    if (!stored) {
      // Nothing is changed. The next save writes over the stored text: a copy is kept first.
      DataManager::KeepUnreadable(prefs, key, "collection kept", error);
      return;
    }
    if (skipped)
      devLog(key + ": " + std::to_string(skipped) + " stored " + Derived::kNoun + " unreadable, kept as they are");
    savedTable = std::move(*stored);
    Derived::Restore(Derived::LiveTable(), savedTable);
  }

 private:
  static inline CollectionStore* s_instance = nullptr;
};

}  // namespace tables
