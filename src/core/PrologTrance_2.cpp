/*
 * Registers the class with the component system under its own name.
 */
#include "core/PrologTrance_2.h"

REGISTER_COMPONENT(PrologTrance_2)
