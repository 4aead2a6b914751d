/*
 * Registers the three table loader components, which start the file reads, with the engine.
 */
#include "tables/TableLoaders.h"

REGISTER_COMPONENT(EventDataParse)
REGISTER_COMPONENT(EndingDataParse)
REGISTER_COMPONENT(HouseItemDataParse)
