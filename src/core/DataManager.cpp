#include "core/DataManager.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(DataManager)
REGISTER_CLASS_FIELDS(DataManager, CLASS_FIELD(DataManager, saveData))
