#include "endings/HouseItemMgr.h"

#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "endings/BgMgr.h"
#include "platform/ui/widgets.h"
#include "tables/HouseItemDBMgr.h"

REGISTER_COMPONENT(HouseItemMgr)

void HouseItemMgr::declare(engine::Declarer& d) {
  d.ref("_icon", _icon);
  d.ref("_nameObj", _nameObj);
  d.ref("_iconObj", _iconObj);
  d.ref("_noObj", _noObj);
  d.ref("_useBtnObj", _useBtnObj);
  d.ref("_alreadyBtnObj", _alreadyBtnObj);
  d.op("UseBtn", &HouseItemMgr::UseBtn);
  d.op("UsingBtn", &HouseItemMgr::UsingBtn);
}

// Puts this item in use: the only one of its exact type (a toy listed beside the plants leaves
// the plants alone).
void HouseItemMgr::UseBtn() {
  if (!GM::HouseItemDB) return;
  const int count = static_cast<int>(GM::HouseItemDB->size());
  for (int k = 0; k < count; ++k) {
    auto it = GM::HouseItemDB->find(k);
    if (it == GM::HouseItemDB->end() || it->second.TYPE != type) continue;
    it->second.USE = it->second.ID == id ? 1 : 0;
    HouseItemDBMgr::saveData = true;
  }
  GamePlayMgr::bgChange = true;
  BgMgr::usingPopChk = true;
  BgMgr::alreadyChk = false;
}

void HouseItemMgr::UsingBtn() {
  BgMgr::usingPopChk = true;
  BgMgr::alreadyChk = true;
}
