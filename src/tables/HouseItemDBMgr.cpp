#include "tables/HouseItemDBMgr.h"

#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "tables/TableObjects.h"

REGISTER_COMPONENT(HouseItemDBMgr)
REGISTER_CLASS_FIELDS(HouseItemDBMgr, CLASS_FIELD(HouseItemDBMgr, loadData), CLASS_FIELD(HouseItemDBMgr, saveData))

std::map<int, HouseItemInfo>& HouseItemDBMgr::LiveTable() {
  return GM::HouseItemDB ? *GM::HouseItemDB : HouseItemDataManager::INSTANCE()->GetAllItems();
}

int HouseItemDBMgr::Restore(std::map<int, HouseItemInfo>& live, const std::map<int, HouseItemInfo>& stored) {
  int restored = 0;
  for (auto& [key, l] : live) {
    auto s = stored.find(key);
    if (s == stored.end()) continue;  // the table file gained this row: its file values stand
    if (s->second.AMOUNT > 0) l.AMOUNT = tables::HeldMark("house item", key, "AMOUNT", s->second.AMOUNT);
    ++restored;
  }
  // The player's choice is the one item in use of its type: a starting item replaced stays out.
  tables::RestoreChoice(live, stored, &HouseItemInfo::USE, "USE", &HouseItemInfo::TYPE, "house items in use");
  return restored;
}
