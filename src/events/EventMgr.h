#pragma once
// Chooses the phone event of an outdoor week. Its request flags are declared here.
#include "platform/engine/component.h"

class EventMgr : public engine::Component {
  COMPONENT(EventMgr)

 public:
  static inline bool eventStartChk = false;
  static inline int eventNumChk = 0;
};
