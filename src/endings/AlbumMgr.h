#pragma once
// The album of endings. Its request flags are declared here; the album itself comes with the album screen work.
#include "platform/engine/component.h"

class AlbumMgr : public engine::Component {
  COMPONENT(AlbumMgr)

 public:
  static inline bool albumOpenChk = false;
  static inline bool albumPopCloseChk = false;
  static inline bool albumDetailPopCloseChk = false;
};
