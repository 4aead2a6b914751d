#include "endings/BgMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(BgMgr)
REGISTER_CLASS_FIELDS(BgMgr, CLASS_FIELD(BgMgr, roomPopCloseChk), CLASS_FIELD(BgMgr, photoChange))
