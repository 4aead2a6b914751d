#pragma once
// A part of the prologue: four panels appear one after another (at 1, 3, 5 and 7 s), then the
// next screen follows at 9 s. NextScene is also bound to the skip button. PrologTrance_1 and
// PrologTrance_2 differ only in the screen that follows.
#include "platform/engine/component.h"

class PrologPanels : public engine::Component {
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

 protected:
  explicit PrologPanels(int nextScreen) : nextScreen_(nextScreen) {}

 private:
  int nextScreen_;
};
