#pragma once
// Keeps the collection values of the house item table across runs: which items the player owns
// (AMOUNT) and which are in place in the room (USE). It lives for the whole run (made persistent
// on the intro screen) and acts only on request: `saveData` writes the whole table under
// "HouseItem" in the preference store, `loadData` lays the stored values over the live records.
// A save and a load asked for in the same frame run in that order.
//
// The stored form is the graph .NET makes of a Dictionary<int, HouseItemInfo> (MS-NRBF, Base64),
// each record with all its fields as the record class keeps them (m_nID, m_nTYPE, …). Only the
// two collection values are read back, and only when they are set: a stored 0 never takes away
// what the table file gives a new player.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/serialization/nrbf.h"
#include "tables/HouseItemInfo.h"

class HouseItemDBMgr : public engine::Component {
  COMPONENT(HouseItemDBMgr)

 public:
  // Request flags: write the table now; restore the collection values now.
  static inline bool loadData = false;
  static inline bool saveData = false;

  static constexpr const char* kKey = "HouseItem";
  static constexpr const char* kRecordClass = "HouseItemInfo";
  static constexpr const char* kMemberPrefix = "m_n";

  // The table last saved or loaded (a working copy; the live records stay in GM::HouseItemDB).
  std::map<int, HouseItemInfo> saveItemDB;

  void declare(engine::Declarer& d) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void SaveData();
  void LoadData();

  // The live house item table (GM::HouseItemDB, or the table object's own map before GM has
  // taken it).
  static std::map<int, HouseItemInfo>& LiveTable();

  // The stored graph of a table, and its stored text.
  static engine::nrbf::Object* ToGraph(const std::map<int, HouseItemInfo>& table, engine::nrbf::Graph& graph,
                                       const std::string& library);
  static std::string Encode(const std::map<int, HouseItemInfo>& table, const std::string& library);
  // The records of a stored text, by key. Records that lack a collection value (or hold it in
  // another type) are left out; `skipped` counts them. Fails (empty, `error` set) when the text
  // is no stored house item dictionary at all.
  static std::optional<std::map<int, HouseItemInfo>> Decode(std::string_view text, std::string* error = nullptr,
                                                            int* skipped = nullptr);
  // Lays the stored values over the live records of the same key: AMOUNT and USE each only when
  // the stored value is above 0. Nothing is added or removed. The number of records looked at.
  static int Restore(std::map<int, HouseItemInfo>& live, const std::map<int, HouseItemInfo>& stored);

 private:
  static inline HouseItemDBMgr* s_instance = nullptr;
};
