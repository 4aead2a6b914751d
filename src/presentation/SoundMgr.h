#pragma once
// Background music by request flag. The flags are declared here; playing them comes with the audio work.
#include "platform/engine/component.h"

class SoundMgr : public engine::Component {
  COMPONENT(SoundMgr)

 public:
  static inline bool enterBgmOn = false;
  static inline bool outerBgmOn = false;
  static inline bool ingameBgmOn = false;
  static inline bool bgmStop = false;
};
