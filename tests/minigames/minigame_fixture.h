#pragma once
// A headless game standing on the mini-game screen with one game chosen, as the play screen's
// offer leaves it; helpers to run to the moments of the shared frame.
#include "core/GM.h"
#include "minigames/MiniGameMgr.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

namespace minigame_tests {

struct MiniGame : ::testing::Test {
  testing_support::Game g{[] {
    testing_support::GameOptions o;
    o.startScreen = 6;
    return o;
  }()};

  // Boots onto screen 6 and chooses game n, as an entry operation of the play screen does.
  void choose(int n) {
    ASSERT_TRUE(g.boot());
    GM::menuChk = 90;  // the offer was showing
    GM::minigameNumChk = n;
    g.frames(1);
  }
  engine::LabelWidget* label(const char* name) {
    auto* o = g.find(name);
    return o ? o->get<engine::LabelWidget>() : nullptr;
  }
  std::string text(const char* name) {
    auto* l = label(name);
    return l ? l->text() : "<missing " + std::string(name) + ">";
  }
};

}  // namespace minigame_tests
