#pragma once
// One house item: the room layer it occupies, its pictures, and whether the player owns it and
// has it in place (collection values, saved separately).
#include <array>
#include <string>

#include "tables/TableColumn.h"

struct HouseItemInfo {
  int ID = 0;
  int TYPE = 0;    // room layer 1..8; 3 is the photo frame
  int AMOUNT = 0;  // owned: only exactly 1 counts
  int USE = 0;     // in use: the room draws only exactly 1, the list treats any non-zero as used
  std::string NAME;
  std::string IMG;   // picture in the room and in the reward popup
  std::string ICON;  // icon in the decoration list

  friend bool operator==(const HouseItemInfo&, const HouseItemInfo&) = default;
};

namespace tables {

template <>
struct TableFormat<HouseItemInfo> {
  static constexpr const char* kFileName = "HouseItemData.xml";
  static constexpr const char* kRowNoun = "house item";
  using R = HouseItemInfo;
  static constexpr std::array<TableColumn<R>, 7> kColumns{{
      IntColumn<R>("id", &R::ID),
      IntColumn<R>("type", &R::TYPE),
      IntColumn<R>("amount", &R::AMOUNT),
      IntColumn<R>("use", &R::USE),
      KeyColumn<R>("name", &R::NAME),
      SpriteColumn<R>("img", &R::IMG),
      SpriteColumn<R>("icon", &R::ICON),
  }};
};

}  // namespace tables
