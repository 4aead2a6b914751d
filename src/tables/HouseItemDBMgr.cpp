#include "tables/HouseItemDBMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(HouseItemDBMgr)
REGISTER_CLASS_FIELDS(HouseItemDBMgr, CLASS_FIELD(HouseItemDBMgr, loadData), CLASS_FIELD(HouseItemDBMgr, saveData))
