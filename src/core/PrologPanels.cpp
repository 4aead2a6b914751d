/*
 * Hides the panels, then runs a chain of timed calls in which each step reveals one panel and
 * schedules the next step by name, until the last loads the screen given to the constructor.
 */
#include "core/PrologPanels.h"

#include "platform/engine/engine.h"

void PrologPanels::declare(engine::Declarer& d) {
  d.ref("_pro1", _pro1);
  d.ref("_pro2", _pro2);
  d.ref("_pro3", _pro3);
  d.ref("_pro4", _pro4);
  // Invoke is given these same strings, so renaming a step means changing both places.
  d.op("StartScene", &PrologPanels::StartScene);
  d.op("Talk1", &PrologPanels::Talk1);
  d.op("Talk2", &PrologPanels::Talk2);
  d.op("Talk3", &PrologPanels::Talk3);
  d.op("Talk4", &PrologPanels::Talk4);
  d.op("NextScene", &PrologPanels::NextScene);
}

void PrologPanels::start() { StartScene(); }

void PrologPanels::StartScene() {
  // All panels start hidden, whatever state the screen loaded them in.
  for (engine::Object* p : {_pro1, _pro2, _pro3, _pro4}) engine::SetShown(p, false);
  Invoke("Talk1", 1.0f);
}

void PrologPanels::Talk1() {
  engine::SetShown(_pro1, true);
  Invoke("Talk2", 2.0f);
}

void PrologPanels::Talk2() {
  engine::SetShown(_pro2, true);
  Invoke("Talk3", 2.0f);
}

void PrologPanels::Talk3() {
  engine::SetShown(_pro3, true);
  Invoke("Talk4", 2.0f);
}

void PrologPanels::Talk4() {
  engine::SetShown(_pro4, true);
  Invoke("NextScene", 2.0f);
}

void PrologPanels::NextScene() { engine()->LoadScreen(nextScreen_); }
