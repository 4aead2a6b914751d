#pragma once
// One entry of the album: an ending's card. A seen ending shows its picture and title and, until
// it has been taken, the reward button; an unseen one shows "?" on a locked card.
#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class Object;
class SpriteWidget;
}  // namespace engine

class EndObjMgr : public engine::Component {
  COMPONENT(EndObjMgr)

 public:
  static constexpr int kAlbumReward = 20;  // life points, once per seen ending

  int id = 0;  // the ending's ID

  engine::SpriteWidget* _sprImg = nullptr;
  engine::LabelWidget* _QusObj = nullptr;
  engine::LabelWidget* _nameObj = nullptr;
  engine::Object* _rewardBtn = nullptr;
  // Optional: the locked look of an unseen card (shown only while the ending is unseen).
  engine::Object* _lockObj = nullptr;

  void declare(engine::Declarer& d) override;

  void OnClick();
  void BtnPress();
};
