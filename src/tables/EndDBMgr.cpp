#include "tables/EndDBMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(EndDBMgr)
REGISTER_CLASS_FIELDS(EndDBMgr, CLASS_FIELD(EndDBMgr, loadData), CLASS_FIELD(EndDBMgr, saveData))
