/*
 * Turns class-wide request flags into sound effects. Code elsewhere raises a flag, update() takes
 * it and calls the matching method, and that method hands its clip name to Play(), which passes it
 * to the engine's audio service. A new effect needs its flag in the field list, in DropRequests()
 * and in update().
 */
#include "presentation/EftSoundMgr.h"

#include "core/GM.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"

REGISTER_COMPONENT(EftSoundMgr)
REGISTER_CLASS_FIELDS(EftSoundMgr, CLASS_FIELD(EftSoundMgr, badSound), CLASS_FIELD(EftSoundMgr, blockbreakSound),
                      CLASS_FIELD(EftSoundMgr, clickSound), CLASS_FIELD(EftSoundMgr, goodSound),
                      CLASS_FIELD(EftSoundMgr, ropeSound), CLASS_FIELD(EftSoundMgr, alramSound),
                      CLASS_FIELD(EftSoundMgr, swingSound), CLASS_FIELD(EftSoundMgr, resultSound),
                      CLASS_FIELD(EftSoundMgr, getSound), CLASS_FIELD(EftSoundMgr, countSound))

void EftSoundMgr::declare(engine::Declarer& d) {
  // These bind the methods themselves, so a call through them skips the flags and update()'s sound
  // check.
  d.op("Bad", &EftSoundMgr::Bad);
  d.op("BlockBreak", &EftSoundMgr::BlockBreak);
  d.op("ClickSound", &EftSoundMgr::ClickSound);
  d.op("Good", &EftSoundMgr::Good);
  d.op("Rope", &EftSoundMgr::Rope);
  d.op("Alram", &EftSoundMgr::Alram);
  d.op("Swing", &EftSoundMgr::Swing);
  d.op("Result", &EftSoundMgr::Result);
  d.op("GetItem", &EftSoundMgr::GetItem);
  d.op("Count", &EftSoundMgr::Count);
}

void EftSoundMgr::DropRequests() {
  // Pointers, so the loop clears the flags themselves and not copies.
  for (bool* f : {&badSound, &blockbreakSound, &clickSound, &goodSound, &ropeSound, &alramSound, &swingSound,
                  &resultSound, &getSound, &countSound})
    *f = false;
}

void EftSoundMgr::update() {
  // With sound off the requests wait (each at most once); the sound-on button drops them.
  if (!GM::soundOnChk) return;
  // Separate ifs, not an else chain: with goodSound and getSound both raised, Good() and GetItem()
  // run in the same update. A bool cannot count, so two raises of one flag before an update play
  // once.
  if (engine::TakeRequest(badSound)) Bad();
  if (engine::TakeRequest(blockbreakSound)) BlockBreak();
  if (engine::TakeRequest(clickSound)) ClickSound();
  if (engine::TakeRequest(goodSound)) Good();
  if (engine::TakeRequest(ropeSound)) Rope();
  if (engine::TakeRequest(alramSound)) Alram();
  if (engine::TakeRequest(swingSound)) Swing();
  if (engine::TakeRequest(resultSound)) Result();
  if (engine::TakeRequest(getSound)) GetItem();
  if (engine::TakeRequest(countSound)) Count();
}

void EftSoundMgr::Play(const std::string& clip) {
  // Without an audio service the effect is dropped, not kept for later.
  if (auto* audio = engine()->services().audio) audio->playEffect(clip);
}

void EftSoundMgr::Bad() { Play(_badEft); }
void EftSoundMgr::BlockBreak() { Play(_blockbreskEft); }
void EftSoundMgr::ClickSound() { Play(_clickEft); }
void EftSoundMgr::Good() { Play(_goodEft); }
void EftSoundMgr::Rope() { Play(_ropeEft); }
void EftSoundMgr::Alram() { Play(_alramEft); }
void EftSoundMgr::Swing() { Play(_swingEft); }
void EftSoundMgr::Result() { Play(_resultEft); }
void EftSoundMgr::GetItem() { Play(_getEft); }
void EftSoundMgr::Count() { Play(_countEft); }
