#include "core/GM.h"

#include <limits>

#include "core/DataManager.h"
#include "daylife/GamePlayMgr.h"
#include "daylife/MoveGameMenu.h"
#include "endings/AlbumMgr.h"
#include "endings/BgMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/services/version.h"

REGISTER_COMPONENT(GM)
REGISTER_CLASS_FIELDS(GM, CLASS_FIELD(GM, soundOnChk), CLASS_FIELD(GM, firstChk), CLASS_FIELD(GM, popOpen),
                      CLASS_FIELD(GM, languageNum), CLASS_FIELD(GM, menuChk), CLASS_FIELD(GM, verInfo),
                      CLASS_FIELD(GM, EventDB), CLASS_FIELD(GM, EndDB), CLASS_FIELD(GM, HouseItemDB),
                      CLASS_FIELD(GM, lastPlayTime), CLASS_FIELD(GM, freeLifeTimer), CLASS_FIELD(GM, lifeChargeChk),
                      CLASS_FIELD(GM, startLifeChk), CLASS_FIELD(GM, timeText), CLASS_FIELD(GM, data_Hungry),
                      CLASS_FIELD(GM, data_Stress), CLASS_FIELD(GM, data_Dirty), CLASS_FIELD(GM, data_Power),
                      CLASS_FIELD(GM, data_Charm), CLASS_FIELD(GM, data_Int), CLASS_FIELD(GM, data_Gamsu),
                      CLASS_FIELD(GM, data_Day), CLASS_FIELD(GM, data_Life), CLASS_FIELD(GM, generation),
                      CLASS_FIELD(GM, endingNum), CLASS_FIELD(GM, inHouseActionLife),
                      CLASS_FIELD(GM, outHouseActionLife), CLASS_FIELD(GM, minigameNumChk),
                      CLASS_FIELD(GM, minigameChk))

const char* GM::languageColumn(int number) {
  const engine::Language* l = engine::Localization::instance().languageByNumber(number);
  return l ? l->column.c_str() : nullptr;
}

void GM::declare(engine::Declarer& d) {
  d.ref("_QuitPop", _QuitPop);
  d.op("QuitYes", &GM::QuitYes);
  d.op("QuitNo", &GM::QuitNo);
  d.op("QuitApp", &GM::QuitApp);
}

void GM::awake() {
  // One GM for the whole run: a second one (the intro screen loaded again) removes itself.
  if (s_instance && s_instance != this) {
    engine()->DestroyImmediate(object());
    return;
  }
  s_instance = this;
  DontDestroyOnLoad();
  engine()->setBackTaker(&GM::TakesBack);
}

void GM::onDestroy() {
  if (s_instance != this) return;
  s_instance = nullptr;
  engine()->setBackTaker(nullptr);
}

void GM::start() {
  // 1. The three tables, shared with their table objects.
  EventDB = &EventDataManager::INSTANCE()->m_dicData;
  HouseItemDB = &HouseItemDataManager::INSTANCE()->m_dicData;
  EndDB = &EndingDataManager::INSTANCE()->m_dicData;
  // 2. Action costs.
  inHouseActionLife = 5;
  outHouseActionLife = 7;
  // 3. Version.
  verInfo = std::string("Ver ") + engine::gameVersion();
  // 4. Language, and whether its letters can be drawn.
  ChooseLanguage();
  DataManager::CheckLanguageFonts();
  // 5. The catch-up for the time since the game last went away.
  CatchUpTimeAway();
}

void GM::CatchUpTimeAway() {
  // The countdown waits until the catch-up has taken its remainder off (LifeRecharge, step 2).
  startLifeChk = true;
  firstTimeChk = false;
  lifeChargeChk = false;
  passedTimeSecond = SecondsBetween(lastPlayTime, engine()->services().clock->utcNow());
}

void GM::ChooseLanguage() {
  auto& loc = engine::Localization::instance();
  if (const char* column = languageColumn(languageNum)) {
    loc.setLanguage(column);
    return;
  }
  // No choice yet, or a number that names no language (a damaged save): every label would show
  // its key, so the system language decides as on a first run.
  if (languageNum != 0)
    engine::devLog("stored language number " + std::to_string(languageNum) +
                   " is not in the language table; the system language is used");
  const std::string system = engine()->services().device->systemLanguage();
  for (const engine::Language& l : loc.languageTable()) {
    if (system == l.systemName) {
      loc.setLanguage(l.column);
      languageNum = l.number;
      return;
    }
  }
  loc.setLanguage("Values_en");
  languageNum = 2;  // English
}

int GM::SecondsBetween(engine::DateTime from, engine::DateTime to) {
  // Whole seconds, fraction dropped toward zero, held to the 32-bit range.
  const __int128 diff = static_cast<__int128>(to.ticks) - from.ticks;
  // With no stored time, `from` is the minimum date, and the gap to today, over 60 billion
  // seconds, is held to 2147483647; LifeRecharge then adds points up to its limit. A `to` earlier
  // than `from` gives a negative result.
  const __int128 secs = diff / engine::DateTime::kTicksPerSecond;
  if (secs > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (secs < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(secs);
}

void GM::update() {
  LifeRecharge();
  BackKey();
}

bool GM::TakesBack() {
  if (popOpen) return false;
  switch (menuChk) {
    case 0: case 13: case 15: case 12: case 21: case 11: case 17: case 16: case MoveGameMenu::kMenu: return true;
    default: return false;
  }
}

void GM::BackKey() {
  if (!engine()->backPressed() || !TakesBack()) return;
  switch (menuChk) {
    case 0:
      _QuitPop->SetActive(true);
      menuChk = 999;
      popOpen = true;
      break;
    case 13: GamePlayMgr::langPopCloseChk = true; break;
    case 15: GamePlayMgr::setPopCloseChk = true; break;
    case 12: GamePlayMgr::helpPopCloseChk = true; break;
    case 21: BgMgr::roomPopCloseChk = true; break;
    case 11: AlbumMgr::albumPopCloseChk = true; break;
    case 17: AlbumMgr::albumDetailPopCloseChk = true; break;
    case 16: GamePlayMgr::langDetilaPopCloseChk = true; break;
    case MoveGameMenu::kMenu: MoveGameMenu::closeChk = true; break;
    default: break;  // a mini-game, the mini-game offer and the quit dialog ignore the key
  }
}

void GM::QuitYes() {
  _QuitPop->SetActive(false);
  QuitApp();
}

void GM::onScreenLoaded(int) {
  if (popOpen || (_QuitPop && _QuitPop->activeSelf())) QuitNo();
}

void GM::QuitNo() {
  _QuitPop->SetActive(false);
  popOpen = false;
  // Plain 0 is the right value to return to, because BackKey opens the dialog only from 0.
  menuChk = 0;
}

void GM::QuitApp() { engine()->services().device->quit(); }
