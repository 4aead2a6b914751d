#include "core/GM.h"

// The life recharge and the play clock run here once a frame.
void GM::LifeRecharge() {}
