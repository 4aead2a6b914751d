#pragma once
// Prologue part 2: four panels appear one after another (at 1, 3, 5 and 7 s), then screen 4
// follows at 9 s. NextScene is also bound to the skip button.
#include "platform/engine/component.h"

class PrologTrance_2 : public engine::Component {
  COMPONENT(PrologTrance_2)

 public:
  engine::Object* _pro1 = nullptr;
  engine::Object* _pro2 = nullptr;
  engine::Object* _pro3 = nullptr;
  engine::Object* _pro4 = nullptr;

  void declare(engine::Declarer& d) override;
  void start() override;
  void StartScene();
  void Talk1();
  void Talk2();
  void Talk3();
  void Talk4();
  void NextScene();
};
