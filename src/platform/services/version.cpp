/*
 * Hands out GAME_VERSION, which the build supplies at compile time.
 */
#include "platform/services/version.h"

namespace engine {

const char* gameVersion() { return GAME_VERSION; }

}  // namespace engine
