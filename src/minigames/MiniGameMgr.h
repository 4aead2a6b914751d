#pragma once
// The mini-game screen. It takes the game chosen on the play screen (GM.minigameNumChk), asks
// for that game's music, shows that game's panel and tells the game on it to begin
// (minigameStartChk). The games run the shared frame themselves: READY, START, the clock, the
// result popup that adds the points and marks the generation's mini-game as played, and the
// fade back to the play screen.
//
// A game whose panel the layout does not hold is counted as played with no points and the
// screen goes back to the play screen after 2 s, so day 21 never blocks a generation.
#include "platform/engine/component.h"

namespace engine {
class Object;
}

class MiniGameMgr : public engine::Component {
  COMPONENT(MiniGameMgr)

 public:
  // Tells the game of the shown panel to begin; taken by that game.
  static inline bool minigameStartChk = false;

  engine::Object* _minigame1 = nullptr;  // power: jump rope
  engine::Object* _minigame2 = nullptr;  // intelligence: arithmetic
  engine::Object* _minigame3 = nullptr;  // sensitivity: card pairs
  engine::Object* _minigame4 = nullptr;  // charm: block breaking

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;
  void BackToPlay();
};
