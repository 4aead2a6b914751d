#pragma once
// One block of the block game: its kind (0 to 3, the sprite of that kind) and its dealing index.
#include "platform/engine/component.h"

namespace engine {
class SpriteWidget;
}

class BlockObjMgr : public engine::Component {
  COMPONENT(BlockObjMgr)

 public:
  engine::SpriteWidget* _blockImg = nullptr;
  int blockNum = 0;
  int id = 0;

  void declare(engine::Declarer& d) override { d.ref("_blockImg", _blockImg); }
};
