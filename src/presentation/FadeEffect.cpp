#include "presentation/FadeEffect.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(FadeEffect)
REGISTER_CLASS_FIELDS(FadeEffect, CLASS_FIELD(FadeEffect, fadeIn_black), CLASS_FIELD(FadeEffect, fadeOut_black))
