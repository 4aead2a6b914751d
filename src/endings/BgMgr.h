#pragma once
// The room and its decoration. Its request flags are declared here; the room panel comes with the decoration work.
#include "platform/engine/component.h"

class BgMgr : public engine::Component {
  COMPONENT(BgMgr)

 public:
  static inline bool roomPopCloseChk = false;
  // Request: redraw the room photo (the album hung another ending's picture).
  static inline bool photoChange = false;
};
