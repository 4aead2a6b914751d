#pragma once
// Placeholder declarations of the three table objects so the global state can refer to their
// dictionaries; the tables subsystem gives them their full form.
#include <map>

struct EventInfo { int m_nID = 0; };
struct EndingInfo { int ID = 0; };
struct HouseItemInfo { int m_nID = 0; };

class EventDataManager {
 public:
  static EventDataManager* INSTANCE() { static EventDataManager m; return &m; }
  std::map<int, EventInfo> m_dicData;
};
class EndingDataManager {
 public:
  static EndingDataManager* INSTANCE() { static EndingDataManager m; return &m; }
  std::map<int, EndingInfo> m_dicData;
};
class HouseItemDataManager {
 public:
  static HouseItemDataManager* INSTANCE() { static HouseItemDataManager m; return &m; }
  std::map<int, HouseItemInfo> m_dicData;
};
