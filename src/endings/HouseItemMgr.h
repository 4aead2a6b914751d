#pragma once
// One entry of the room decoration list: a house item with its icon and name. An owned item
// offers "use" (or shows that it is in use); an item not owned yet shows "?" and no button.
#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class Object;
class SpriteWidget;
}  // namespace engine

class HouseItemMgr : public engine::Component {
  COMPONENT(HouseItemMgr)

 public:
  int id = 0;    // the item's ID
  int type = 0;  // the item's TYPE (room layer 1..8)

  engine::SpriteWidget* _icon = nullptr;
  engine::LabelWidget* _nameObj = nullptr;
  engine::Object* _iconObj = nullptr;
  engine::LabelWidget* _noObj = nullptr;
  engine::Object* _useBtnObj = nullptr;
  engine::Object* _alreadyBtnObj = nullptr;

  void declare(engine::Declarer& d) override;

  void UseBtn();
  void UsingBtn();
};
