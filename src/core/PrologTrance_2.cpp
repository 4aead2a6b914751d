#include "core/PrologTrance_2.h"

#include "platform/engine/engine.h"

REGISTER_COMPONENT(PrologTrance_2)

void PrologTrance_2::declare(engine::Declarer& d) {
  d.ref("_pro1", _pro1);
  d.ref("_pro2", _pro2);
  d.ref("_pro3", _pro3);
  d.ref("_pro4", _pro4);
  d.op("StartScene", &PrologTrance_2::StartScene);
  d.op("Talk1", &PrologTrance_2::Talk1);
  d.op("Talk2", &PrologTrance_2::Talk2);
  d.op("Talk3", &PrologTrance_2::Talk3);
  d.op("Talk4", &PrologTrance_2::Talk4);
  d.op("NextScene", &PrologTrance_2::NextScene);
}

void PrologTrance_2::start() { StartScene(); }

void PrologTrance_2::StartScene() {
  for (engine::Object* p : {_pro1, _pro2, _pro3, _pro4}) engine::SetShown(p, false);
  Invoke("Talk1", 1.0f);
}

void PrologTrance_2::Talk1() {
  engine::SetShown(_pro1, true);
  Invoke("Talk2", 2.0f);
}

void PrologTrance_2::Talk2() {
  engine::SetShown(_pro2, true);
  Invoke("Talk3", 2.0f);
}

void PrologTrance_2::Talk3() {
  engine::SetShown(_pro3, true);
  Invoke("Talk4", 2.0f);
}

void PrologTrance_2::Talk4() {
  engine::SetShown(_pro4, true);
  Invoke("NextScene", 2.0f);
}

void PrologTrance_2::NextScene() { engine()->LoadScreen(4); }
