#pragma once
// Rewarded videos. The request values are declared here; the ad service comes with its own work.
#include "platform/engine/component.h"

class GoogleAds : public engine::Component {
  COMPONENT(GoogleAds)

 public:
  static inline int AdsNum = 0;
  static inline bool googleRewardVideoShow = false;
};
