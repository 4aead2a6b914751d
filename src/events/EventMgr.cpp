#include "events/EventMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(EventMgr)
REGISTER_CLASS_FIELDS(EventMgr, CLASS_FIELD(EventMgr, eventStartChk), CLASS_FIELD(EventMgr, eventNumChk))
