#include "core/CiTrance.h"

#include "platform/engine/engine.h"

REGISTER_COMPONENT(CiTrance)

void CiTrance::declare(engine::Declarer& d) { d.op("NextScene", &CiTrance::NextScene); }

void CiTrance::start() { Invoke("NextScene", 2.0f); }

// Until the title and prologue exist, the intro leads straight to the play screen.
void CiTrance::NextScene() { engine()->LoadScreen(4); }
