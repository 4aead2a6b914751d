#include "core/CiTrance.h"

#include "platform/engine/engine.h"
#include "presentation/FadeEffect.h"

REGISTER_COMPONENT(CiTrance)

void CiTrance::declare(engine::Declarer& d) { d.op("SceneTrance", &CiTrance::SceneTrance); }

void CiTrance::start() { timer = 0; }

void CiTrance::update() {
  timer += engine()->deltaTime();
  // Strictly above: the title comes with the first frame past 2 s, never at exactly 2 s.
  if (timer > 2.0f) {
    timer = 0;
    FadeEffect::fadeOut_white = true;
    SceneTrance();
  }
}

void CiTrance::SceneTrance() { engine()->LoadScreen(1); }
