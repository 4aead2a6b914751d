#pragma once
// Keeps the collection values of the ending table across runs: which endings were seen
// (AMOUNT), whose album reward was taken (EVT) and which one hangs as the room photo (PHOTO).
// It lives for the whole run (made persistent on the intro screen) and acts only on request:
// `saveData` writes the whole table under "EndData" in the preference store, `loadData` lays the
// stored collection values over the live records. A save and a load asked for in the same frame
// run in that order, so the load reads back what was just written.
//
// The stored form is the graph .NET makes of a Dictionary<int, EndingInfo> (MS-NRBF, Base64),
// each record with all its fields as plainly named members (ID, AMOUNT, NAME, …). Texts,
// thresholds and pictures go along but are never read back, so a newer table file wins for them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/serialization/nrbf.h"
#include "tables/EndingInfo.h"

class EndDBMgr : public engine::Component {
  COMPONENT(EndDBMgr)

 public:
  // Request flags: write the table now; restore the collection values now.
  static inline bool loadData = false;
  static inline bool saveData = false;

  static constexpr const char* kKey = "EndData";
  static constexpr const char* kRecordClass = "EndingInfo";

  // The table last saved or loaded (a working copy; the live records stay in GM::EndDB).
  std::map<int, EndingInfo> saveEndDB;

  void declare(engine::Declarer& d) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void SaveData();
  void LoadData();

  // The live ending table (GM::EndDB, or the table object's own map before GM has taken it).
  static std::map<int, EndingInfo>& LiveTable();

  // The stored graph of a table, and its stored text.
  static engine::nrbf::Object* ToGraph(const std::map<int, EndingInfo>& table, engine::nrbf::Graph& graph,
                                       const std::string& library);
  static std::string Encode(const std::map<int, EndingInfo>& table, const std::string& library);
  // The records of a stored text, by key. Records that lack a collection value (or hold it in
  // another type) are left out; `skipped` counts them. Fails (empty, `error` set) when the
  // text is no stored ending dictionary at all.
  static std::optional<std::map<int, EndingInfo>> Decode(std::string_view text, std::string* error = nullptr,
                                                         int* skipped = nullptr);
  // Lays the stored collection values over the live records of the same key: AMOUNT, EVT and
  // PHOTO are always copied, 0 included. Live records without a stored one keep their values;
  // nothing is added or removed. The number of records restored.
  static int Restore(std::map<int, EndingInfo>& live, const std::map<int, EndingInfo>& stored);

 private:
  static inline EndDBMgr* s_instance = nullptr;
};
