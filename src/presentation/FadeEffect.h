#pragma once
// Full-screen fades by request flag. The flags are declared here; drawing them comes with the fade work.
#include "platform/engine/component.h"

class FadeEffect : public engine::Component {
  COMPONENT(FadeEffect)

 public:
  static inline bool fadeIn_black = false;
  static inline bool fadeOut_black = false;
};
