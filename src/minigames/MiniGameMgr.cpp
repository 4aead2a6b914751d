#include "minigames/MiniGameMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"

REGISTER_COMPONENT(MiniGameMgr)
REGISTER_CLASS_FIELDS(MiniGameMgr, CLASS_FIELD(MiniGameMgr, minigameStartChk))

void MiniGameMgr::declare(engine::Declarer& d) { d.op("BackToPlay", &MiniGameMgr::BackToPlay); }

void MiniGameMgr::start() {
  engine::devLog("mini-game " + std::to_string(GM::minigameNumChk) + " is not built yet; back to the play screen");
  GM::minigameNumChk = 0;
  Invoke("BackToPlay", 2.0f);
}

void MiniGameMgr::BackToPlay() {
  GM::minigameChk = true;
  DataManager::saveData = true;
  engine()->LoadScreen(4);
}
