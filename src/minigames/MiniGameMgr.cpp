/*
 * Polls GM::minigameNumChk every frame and turns a number from 1 to 4 into music, one visible
 * panel and a start request. The request is a static flag that the game on the panel takes in its
 * own update.
 */
#include "minigames/MiniGameMgr.h"

#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "presentation/SoundMgr.h"

REGISTER_COMPONENT(MiniGameMgr)
REGISTER_CLASS_FIELDS(MiniGameMgr, CLASS_FIELD(MiniGameMgr, minigameStartChk))

void MiniGameMgr::declare(engine::Declarer& d) {
  d.optionalRef("_minigame1", _minigame1);
  d.optionalRef("_minigame2", _minigame2);
  d.optionalRef("_minigame3", _minigame3);
  d.optionalRef("_minigame4", _minigame4);
  d.op("BackToPlay", &MiniGameMgr::BackToPlay);
}

// The flag is static, so a request left from an earlier visit would otherwise start a game at
// once.
void MiniGameMgr::start() { minigameStartChk = false; }

void MiniGameMgr::update() {
  const int n = GM::minigameNumChk;
  if (n < 1 || n > 4) return;
  // The art game plays the charm clip and the charm game the clip it shares with intelligence.
  switch (n) {
    case 1: SoundMgr::powerBgmOn = true; break;
    case 2: SoundMgr::int_gamsuBgmOn = true; break;
    case 3: SoundMgr::charmBgmOn = true; break;
    case 4: SoundMgr::int_gamsuBgmOn = true; break;
  }
  // Consuming the number makes later frames return at the range check, so the choice is handled
  // once.
  GM::minigameNumChk = 0;
  engine::Object* panels[4] = {_minigame1, _minigame2, _minigame3, _minigame4};
  // Game 3 shows panels[2] and hides the others.
  for (int i = 0; i < 4; ++i) engine::SetShown(panels[i], i == n - 1);
  if (!panels[n - 1]) {
    engine::devLog("mini-game " + std::to_string(n) + " has no panel on this screen; back to the play screen");
    Invoke("BackToPlay", 2.0f);
    return;
  }
  minigameStartChk = true;
}

void MiniGameMgr::BackToPlay() {
  GM::minigameChk = true;
  DataManager::saveData = true;
  engine()->LoadScreen(4);
}
