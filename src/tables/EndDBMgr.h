#pragma once
// Keeps the collection values of the ending table across runs: which endings were seen
// (AMOUNT), whose album reward was taken (EVT) and which one hangs as the room photo (PHOTO),
// under "EndData", each record with its fields as plainly named members (ID, AMOUNT, NAME, …).
// How it saves and loads: tables/CollectionStore.h.
#include <map>

#include "tables/CollectionStore.h"
#include "tables/EndingInfo.h"

class EndDBMgr : public tables::CollectionStore<EndDBMgr, EndingInfo> {
  COMPONENT(EndDBMgr)

 public:
  // Request flags: write the table now; restore the collection values now.
  static inline bool loadData = false;
  static inline bool saveData = false;

  static constexpr const char* kKey = "EndData";
  static constexpr const char* kRecordClass = "EndingInfo";
  static constexpr const char* kMemberPrefix = "";
  static constexpr const char* kNoun = "endings";
  static constexpr const char* kCollectionFields[] = {"AMOUNT", "EVT", "PHOTO"};

  // The live ending table (GM::EndDB, or the table object's own map before GM has taken it).
  static std::map<int, EndingInfo>& LiveTable();
  // Lays the stored collection values over the live records of the same key: AMOUNT, EVT and
  // PHOTO are always copied, 0 included, each held to 0 or 1 (tables::HeldMark). Live records without a stored one keep their values;
  // nothing is added or removed. The number of records restored.
  static int Restore(std::map<int, EndingInfo>& live, const std::map<int, EndingInfo>& stored);
};
