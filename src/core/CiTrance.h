#pragma once
// The intro screen: shows the logo, then moves on after 2 s.
#include "platform/engine/component.h"

class CiTrance : public engine::Component {
  COMPONENT(CiTrance)

 public:
  void declare(engine::Declarer& d) override;
  void start() override;
  void NextScene();
};
