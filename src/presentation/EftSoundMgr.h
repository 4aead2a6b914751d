#pragma once
// Sound effects by request flag. The flags are declared here; playing them comes with the audio work.
#include "platform/engine/component.h"

class EftSoundMgr : public engine::Component {
  COMPONENT(EftSoundMgr)

 public:
  static inline bool clickSound = false;
  static inline bool resultSound = false;
  static inline bool countSound = false;
};
