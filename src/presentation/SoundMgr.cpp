#include "presentation/SoundMgr.h"

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"

REGISTER_COMPONENT(SoundMgr)
REGISTER_CLASS_FIELDS(SoundMgr, CLASS_FIELD(SoundMgr, enterBgmOn), CLASS_FIELD(SoundMgr, titleBgmOn),
                      CLASS_FIELD(SoundMgr, outerBgmOn), CLASS_FIELD(SoundMgr, endBgmOn),
                      CLASS_FIELD(SoundMgr, charmBgmOn), CLASS_FIELD(SoundMgr, int_gamsuBgmOn),
                      CLASS_FIELD(SoundMgr, powerBgmOn), CLASS_FIELD(SoundMgr, eventBgmOn),
                      CLASS_FIELD(SoundMgr, bgmStop), CLASS_FIELD(SoundMgr, ingameBgmOn))

namespace {
SoundMgr* s_instance = nullptr;
}

void SoundMgr::declare(engine::Declarer& d) {
  d.op("EnterSound", &SoundMgr::EnterSound);
  d.op("TitleSound", &SoundMgr::TitleSound);
  d.op("OuterSound", &SoundMgr::OuterSound);
  d.op("EndSound", &SoundMgr::EndSound);
  d.op("CharmSound", &SoundMgr::CharmSound);
  d.op("Int_GamsuSound", &SoundMgr::Int_GamsuSound);
  d.op("PowerSound", &SoundMgr::PowerSound);
  d.op("EventSound", &SoundMgr::EventSound);
  d.op("BgmStop", &SoundMgr::BgmStop);
}

void SoundMgr::awake() {
  // One music player for the whole run: a second one (the intro screen loaded again) goes.
  if (s_instance && s_instance != this) {
    // This destroys the component's own object, so awake() must return straight after it and touch
    // no member.
    engine()->DestroyImmediate(object());
    return;
  }
  s_instance = this;
  DontDestroyOnLoad();
}

void SoundMgr::onDestroy() {
  // A duplicate destroyed in awake() also comes through here; the check keeps it from clearing the
  // pointer to the player that stays.
  if (s_instance == this) s_instance = nullptr;
}

void SoundMgr::DropRequests() {
  for (bool* f : {&enterBgmOn, &titleBgmOn, &outerBgmOn, &endBgmOn, &charmBgmOn, &int_gamsuBgmOn, &powerBgmOn,
                  &eventBgmOn, &bgmStop, &ingameBgmOn})
    *f = false;
}

void SoundMgr::update() {
  // With sound off the requests wait (the sound-on button drops them and asks for the music
  // of where the creature is); the last one in this order is what is left playing.
  if (GM::soundOnChk) {
    if (engine::TakeRequest(enterBgmOn)) EnterSound();
    if (engine::TakeRequest(titleBgmOn)) TitleSound();
    if (engine::TakeRequest(outerBgmOn)) OuterSound();
    if (engine::TakeRequest(endBgmOn)) EndSound();
    // The clip depends on ActionMgr::inhouseChk at the moment the request is taken, not when it
    // was raised. If sound was off in between, the place the player is in now decides.
    if (engine::TakeRequest(ingameBgmOn)) {
      if (ActionMgr::inhouseChk) EnterSound();
      else OuterSound();
    }
    if (engine::TakeRequest(charmBgmOn)) CharmSound();
    if (engine::TakeRequest(int_gamsuBgmOn)) Int_GamsuSound();
    if (engine::TakeRequest(powerBgmOn)) PowerSound();
    if (engine::TakeRequest(eventBgmOn)) EventSound();
  }
  // The sound-off button lowers the setting and asks for the stop in one step.
  if (engine::TakeRequest(bgmStop)) BgmStop();
}

void SoundMgr::Play(const std::string& clip) {
  if (auto* audio = engine()->services().audio) audio->playMusic(clip, true);
}

void SoundMgr::EnterSound() { Play(_enterBgm); }
void SoundMgr::TitleSound() { Play(_titleBgm); }
void SoundMgr::OuterSound() { Play(_outerBgm); }
void SoundMgr::EndSound() { Play(_endBgm); }
void SoundMgr::CharmSound() { Play(_charmMiniBgm); }
void SoundMgr::Int_GamsuSound() { Play(_int_gamsuMiniBgm); }
void SoundMgr::PowerSound() { Play(_powerMiniBgm); }
void SoundMgr::EventSound() { Play(_eventBgm); }

// Leaves the start flags alone: one raised while sound is off still plays once it is on again.
void SoundMgr::BgmStop() {
  if (auto* audio = engine()->services().audio) audio->stopMusic();
}
