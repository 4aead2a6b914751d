#pragma once
// Declaration of the save component's request flag; the save component itself lives here too.
#include "platform/engine/component.h"

class DataManager : public engine::Component {
  COMPONENT(DataManager)

 public:
  static inline bool saveData = false;
};
