/*
 * Plays one jump-rope round as a chain of timed steps, each booking the next by name through
 * Invoke. A request flag taken in update() starts it, and the countdown runs only while
 * timerStartChk is set. The skipping animation calls JumpCount, so the animator's speed decides
 * how fast points come. The result popup adds the jumps to GM::data_Power, and closing it fades
 * out and loads another screen.
 */
#include "minigames/PowerMiniGameMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "minigames/MiniGameClock.h"
#include "presentation/LabelText.h"
#include "minigames/MiniGameMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/FadeEffect.h"

REGISTER_COMPONENT(PowerMiniGameMgr)

void PowerMiniGameMgr::declare(engine::Declarer& d) {
  d.ref("_timerText", _timerText);
  d.ref("_jumpText", _jumpText);
  d.ref("_resultText", _resultText);
  d.ref("_resultPopObj", _resultPopObj);
  // Invoke and animation events find operations by these texts, so a renamed method needs the same
  // change there; the compiler cannot catch a mismatch.
  d.op("MiniGameInitialization", &PowerMiniGameMgr::MiniGameInitialization);
  d.op("ReadyTextOpen", &PowerMiniGameMgr::ReadyTextOpen);
  d.op("StartTextOpen", &PowerMiniGameMgr::StartTextOpen);
  d.op("MiniGameStart", &PowerMiniGameMgr::MiniGameStart);
  d.op("JumpCount", &PowerMiniGameMgr::JumpCount);
  d.op("BoosterBtnPress", &PowerMiniGameMgr::BoosterBtnPress);
  d.op("BoosterBtnRelased", &PowerMiniGameMgr::BoosterBtnRelased);
  d.op("GameEnd", &PowerMiniGameMgr::GameEnd);
  d.op("ResultPopOpen", &PowerMiniGameMgr::ResultPopOpen);
  d.op("ResultPopClose", &PowerMiniGameMgr::ResultPopClose);
  d.op("SceneChange", &PowerMiniGameMgr::SceneChange);
}

engine::AnimatorWidget* PowerMiniGameMgr::animator() const { return object()->get<engine::AnimatorWidget>(); }

void PowerMiniGameMgr::update() {
  const float dt = engine()->deltaTime();
  if (timerStartChk) {
    _jumpText->setText(std::to_string(jump));
    // ClockStep clears timerStartChk on the frame the time runs out, so GameEnd is called once per
    // round.
    if (minigame::ClockStep(timer, timerStartChk, dt, _timerText)) {
      if (auto* a = animator()) a->SetTrigger("stop");
      GameEnd();
    }
  }
  if (boosterChk) {
    boosterTimer -= dt;
    if (boosterTimer <= 0) {
      boosterChk = false;
      BoosterBtnRelased();
    }
  }
  if (engine::TakeRequest(MiniGameMgr::minigameStartChk)) MiniGameInitialization();
}

void PowerMiniGameMgr::MiniGameInitialization() {
  jump = 0;
  boosterChk = false;
  timerStartChk = false;
  ShowText(_timerText, minigame::ClockText(kPlaySeconds));  // its full clock under READY
  // READY comes after 1 s, START 1.5 s later and play 1 s after that: 3.5 s in all.
  Invoke("ReadyTextOpen", 1.0f);
}

void PowerMiniGameMgr::ReadyTextOpen() {
  _jumpText->setText("READY");
  Invoke("StartTextOpen", 1.5f);
}

void PowerMiniGameMgr::StartTextOpen() {
  _jumpText->setText("START");
  Invoke("MiniGameStart", 1.0f);
}

void PowerMiniGameMgr::MiniGameStart() {
  GM::menuChk = 20;
  timer = kPlaySeconds;
  if (auto* a = animator()) a->SetTrigger("act");
  timerStartChk = true;
}

void PowerMiniGameMgr::JumpCount() {
  jump += 1;
  EftSoundMgr::ropeSound = true;
}

void PowerMiniGameMgr::BoosterBtnPress() {
  if (GM::menuChk != 20) return;
  if (auto* a = animator()) a->speed = kBoosterSpeed;
  // A press restarts the time rather than adding to it: presses at 0 and 0.06 s end the boost at
  // about 0.16 s.
  boosterTimer = kBoosterSeconds;
  boosterChk = true;
}

void PowerMiniGameMgr::BoosterBtnRelased() {
  if (auto* a = animator()) a->speed = 1;
}

void PowerMiniGameMgr::GameEnd() { Invoke("ResultPopOpen", 2.0f); }

void PowerMiniGameMgr::ResultPopOpen() {
  EftSoundMgr::resultSound = true;
  _resultPopObj->SetActive(true);
  _resultText->setText(minigame::PointsText(jump));
  // Added when the popup opens, so ResultPopClose can clear jump without losing the points.
  GM::data_Power += jump;
  GamePlayMgr::statResetChk = true;
  GM::minigameChk = true;
  DataManager::saveData = true;
}

void PowerMiniGameMgr::ResultPopClose() {
  GM::menuChk = 0;
  jump = 0;
  _resultPopObj->SetActive(false);
  FadeEffect::fadeOut_black = true;
  Invoke("SceneChange", 1.2f);
}

void PowerMiniGameMgr::SceneChange() { engine()->LoadScreen(4); }
