#include "presentation/EftSoundMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(EftSoundMgr)
REGISTER_CLASS_FIELDS(EftSoundMgr, CLASS_FIELD(EftSoundMgr, clickSound), CLASS_FIELD(EftSoundMgr, resultSound), CLASS_FIELD(EftSoundMgr, countSound))
