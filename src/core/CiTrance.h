#pragma once
// The intro screen's timer: the logo stays a little over 2 s, then a white fade-out is asked for
// and the title screen loads.
#include "platform/engine/component.h"

class CiTrance : public engine::Component {
  COMPONENT(CiTrance)

 public:
  // Seconds since the screen started.
  float timer = 0;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;
  void SceneTrance();
};
