#pragma once
// Prologue part 1: its four panels (core/PrologPanels.h), then screen 3.
#include "core/PrologPanels.h"

class PrologTrance_1 : public PrologPanels {
  COMPONENT(PrologTrance_1)

 public:
  PrologTrance_1() : PrologPanels(3) {}
};
