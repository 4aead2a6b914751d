#pragma once
// Keeps the collection values of the house item table across runs. Its request flags are declared here.
#include "platform/engine/component.h"

class HouseItemDBMgr : public engine::Component {
  COMPONENT(HouseItemDBMgr)

 public:
  static inline bool loadData = false;
  static inline bool saveData = false;
};
