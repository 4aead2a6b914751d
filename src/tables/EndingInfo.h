#pragma once
// One ending: four stat thresholds, picture and texts, and the player's collection values
// (seen, album reward taken, room photo) which change in play and are saved separately.
#include <array>
#include <string>

#include "tables/TableColumn.h"

struct EndingInfo {
  int ID = 0;
  int AMOUNT = 0;  // seen: exactly 1 once a generation finished with this ending
  std::string NAME;
  int EVT = 0;    // album reward taken
  int PHOTO = 0;  // the picture hangs in the room's frame
  int POWER = 0;  // thresholds: each stat must be at least this
  int CHARM = 0;
  int INT = 0;
  int GAMSU = 0;
  std::string IMG;
  int END = 0;  // work counter of the ending choice; 0 at rest
  std::string ENDTEXT;

  friend bool operator==(const EndingInfo&, const EndingInfo&) = default;
};

namespace tables {

template <>
struct TableFormat<EndingInfo> {
  static constexpr const char* kFileName = "EndData.xml";
  static constexpr const char* kRowNoun = "ending";
  using R = EndingInfo;
  static constexpr std::array<TableColumn<R>, 12> kColumns{{
      IntColumn<R>("id", &R::ID),
      IntColumn<R>("amount", &R::AMOUNT),
      KeyColumn<R>("name", &R::NAME),
      IntColumn<R>("evt", &R::EVT),
      IntColumn<R>("photo", &R::PHOTO),
      IntColumn<R>("power", &R::POWER),
      IntColumn<R>("charm", &R::CHARM),
      IntColumn<R>("int", &R::INT),
      IntColumn<R>("gamsu", &R::GAMSU),
      SpriteColumn<R>("img", &R::IMG),
      IntColumn<R>("end", &R::END),
      KeyColumn<R>("endtext", &R::ENDTEXT),
  }};
};

}  // namespace tables
