#include "core/CiSound.h"

#include "core/GM.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

REGISTER_COMPONENT(CiSound)

void CiSound::declare(engine::Declarer& d) { d.op("CiSoundPlay", &CiSound::CiSoundPlay); }

void CiSound::CiSoundPlay() {
  // The player's sound setting (restored from the save before the intro starts) holds here too.
  if (!GM::soundOnChk) return;
  if (auto* audio = engine()->services().audio) audio->playEffect(_catSound);
}
