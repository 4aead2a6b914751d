#pragma once
// Keeps the collection values of the house item table across runs: which items the player owns
// (AMOUNT) and which are in place in the room (USE), under "HouseItem", each record with its
// fields as the record class keeps them (m_nID, m_nTYPE, …). Only the two collection values are
// read back: AMOUNT only when set (a stored 0 never takes away what the table file gives a new
// player); USE as the player's choice per type, so a starting item that was replaced stays out
// of use. How it saves and loads: tables/CollectionStore.h.
#include <map>

#include "tables/CollectionStore.h"
#include "tables/HouseItemInfo.h"

class HouseItemDBMgr : public tables::CollectionStore<HouseItemDBMgr, HouseItemInfo> {
  COMPONENT(HouseItemDBMgr)

 public:
  // Request flags: write the table now; restore the collection values now.
  static inline bool loadData = false;
  static inline bool saveData = false;

  static constexpr const char* kKey = "HouseItem";
  static constexpr const char* kRecordClass = "HouseItemInfo";
  static constexpr const char* kMemberPrefix = "m_n";
  static constexpr const char* kNoun = "house items";
  static constexpr const char* kCollectionFields[] = {"AMOUNT", "USE"};

  // The live house item table (GM::HouseItemDB, or the table object's own map before GM has
  // taken it).
  static std::map<int, HouseItemInfo>& LiveTable();
  // Lays the stored values over the live records of the same key: AMOUNT only when the stored
  // value is above 0; USE of every type the store has an item in use of, as the store has it,
  // 0 for the type's other items (tables::RestoreChoice); both held to 0 or 1
  // (tables::HeldMark). Nothing is added or removed. The number of records looked at.
  static int Restore(std::map<int, HouseItemInfo>& live, const std::map<int, HouseItemInfo>& stored);
};
