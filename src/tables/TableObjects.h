#pragma once
// The three content tables of the game and their records. Each table object exists once per
// run (INSTANCE) and owns its records; the global state refers to their m_dicData maps.
#include <map>

#include "tables/EndingInfo.h"
#include "tables/EventInfo.h"
#include "tables/HouseItemInfo.h"
#include "tables/TableObject.h"

class EventDataManager : public tables::TableObject<EventDataManager, EventInfo> {
  COMPONENT(EventDataManager)
};

class EndingDataManager : public tables::TableObject<EndingDataManager, EndingInfo> {
  COMPONENT(EndingDataManager)
};

class HouseItemDataManager : public tables::TableObject<HouseItemDataManager, HouseItemInfo> {
  COMPONENT(HouseItemDataManager)
};
