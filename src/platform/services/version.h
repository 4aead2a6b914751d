#pragma once
// The game's version, as the build names it (the project version in CMakeLists.txt): what
// --version prints and what the "Ver" texts of the game show.

namespace engine {

const char* gameVersion();

}  // namespace engine
