#include "endings/EndObjMgr.h"

#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "endings/AlbumMgr.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "tables/EndDBMgr.h"

REGISTER_COMPONENT(EndObjMgr)

void EndObjMgr::declare(engine::Declarer& d) {
  d.ref("_sprImg", _sprImg);
  d.ref("_QusObj", _QusObj);
  d.ref("_nameObj", _nameObj);
  d.ref("_rewardBtn", _rewardBtn);
  d.optionalRef("_lockObj", _lockObj);
  d.op("OnClick", &EndObjMgr::OnClick);
  d.op("BtnPress", &EndObjMgr::BtnPress);
}

// Any card opens the detail popup, seen or not.
void EndObjMgr::OnClick() {
  engine::devLog(std::to_string(id));
  AlbumMgr::selectedId = id;
  AlbumMgr::albumDetailOpenChk = true;
}

void EndObjMgr::BtnPress() {
  if (!GM::EndDB) return;
  auto it = GM::EndDB->find(id);
  if (it == GM::EndDB->end()) return;
  EndingInfo& e = it->second;
  // The button only shows for a seen ending whose reward is still there; a second press in the
  // same frame (or a stale copy of the entry) must not pay twice.
  if (e.AMOUNT != 1 || e.EVT != 0) {
    engine::SetShown(_rewardBtn, false);
    return;
  }
  e.EVT = 1;
  GM::data_Life += kAlbumReward;  // no upper limit here: the reward may lift life above 20
  EftSoundMgr::getSound = true;
  GamePlayMgr::statResetChk = true;
  DataManager::saveData = true;
  EndDBMgr::saveData = true;
  engine::SetShown(_rewardBtn, false);
}
