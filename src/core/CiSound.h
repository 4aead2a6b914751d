#pragma once
// The intro's sound: a cat's meow, played when the intro animation calls CiSoundPlay.
#include <string>

#include "platform/engine/component.h"

class CiSound : public engine::Component {
  COMPONENT(CiSound)

 public:
  // The clip, by name in assets/audio/.
  std::string _catSound = "intro_cat";

  void declare(engine::Declarer& d) override;
  void CiSoundPlay();
};
