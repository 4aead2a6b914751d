#include "ads/GoogleAds.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(GoogleAds)
REGISTER_CLASS_FIELDS(GoogleAds, CLASS_FIELD(GoogleAds, AdsNum), CLASS_FIELD(GoogleAds, googleRewardVideoShow))
