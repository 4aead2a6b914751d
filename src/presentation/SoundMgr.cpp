#include "presentation/SoundMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(SoundMgr)
REGISTER_CLASS_FIELDS(SoundMgr, CLASS_FIELD(SoundMgr, enterBgmOn), CLASS_FIELD(SoundMgr, outerBgmOn), CLASS_FIELD(SoundMgr, ingameBgmOn), CLASS_FIELD(SoundMgr, bgmStop))
