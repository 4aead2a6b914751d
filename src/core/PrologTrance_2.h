#pragma once
// Prologue part 2: its four panels (core/PrologPanels.h), then screen 4.
#include "core/PrologPanels.h"

class PrologTrance_2 : public PrologPanels {
  COMPONENT(PrologTrance_2)

 public:
  PrologTrance_2() : PrologPanels(4) {}
};
