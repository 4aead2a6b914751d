/*
 * Ties the shared collection store to the ending table: saving encodes the map LiveTable gives,
 * and loading has Restore write decoded marks into that same map.
 */
#include "tables/EndDBMgr.h"

#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "tables/TableObjects.h"

REGISTER_COMPONENT(EndDBMgr)
REGISTER_CLASS_FIELDS(EndDBMgr, CLASS_FIELD(EndDBMgr, loadData), CLASS_FIELD(EndDBMgr, saveData))

std::map<int, EndingInfo>& EndDBMgr::LiveTable() {
  return GM::EndDB ? *GM::EndDB : EndingDataManager::INSTANCE()->GetAllItems();
}

int EndDBMgr::Restore(std::map<int, EndingInfo>& live, const std::map<int, EndingInfo>& stored) {
  int restored = 0;
  for (auto& [key, l] : live) {
    auto s = stored.find(key);
    if (s == stored.end()) continue;  // the table file gained this row: its file values stand
    // A stored 5 comes back as 1 and a stored -2 as 0.
    l.AMOUNT = tables::HeldMark("ending", key, "AMOUNT", s->second.AMOUNT);
    l.EVT = tables::HeldMark("ending", key, "EVT", s->second.EVT);
    l.PHOTO = tables::HeldMark("ending", key, "PHOTO", s->second.PHOTO);
    // Counts matched keys, even where no value changed.
    ++restored;
  }
  return restored;
}
