/*
 * Registers the three table object components, which hold the records, with the engine.
 */
#include "tables/TableObjects.h"

REGISTER_COMPONENT(EventDataManager)
REGISTER_COMPONENT(EndingDataManager)
REGISTER_COMPONENT(HouseItemDataManager)
