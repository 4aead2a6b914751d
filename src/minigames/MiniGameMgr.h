#pragma once
// The mini-game screen. Until the four games are built, the screen greets the player, counts
// the generation's mini-game as played (with no points) and goes back to the play screen, so
// that day 21 never blocks a generation.
#include "platform/engine/component.h"

class MiniGameMgr : public engine::Component {
  COMPONENT(MiniGameMgr)

 public:
  static inline bool minigameStartChk = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void BackToPlay();
};
