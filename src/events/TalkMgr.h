#pragma once
// One entry of the phone event chat: the writer's face, the message, its bubble and tail, and a
// picture. It has no behaviour of its own; the chat fills it.
#include "platform/engine/component.h"

namespace engine {
class Object;
class SpriteWidget;
}  // namespace engine

class TalkMgr : public engine::Component {
  COMPONENT(TalkMgr)

 public:
  engine::SpriteWidget* faceImg = nullptr;
  engine::Object *talkMsg = nullptr, *_bg = nullptr, *localObj1 = nullptr, *_resultImg = nullptr, *_arrowSp = nullptr;

  void declare(engine::Declarer& d) override;
};
