#pragma once
// Keeps the collection values of the ending table across runs. Its request flags are declared here.
#include "platform/engine/component.h"

class EndDBMgr : public engine::Component {
  COMPONENT(EndDBMgr)

 public:
  static inline bool loadData = false;
  static inline bool saveData = false;
};
