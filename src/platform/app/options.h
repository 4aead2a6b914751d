#pragma once
// The command line of the game (scripts/play.sh passes its arguments through).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::optional<long> frames;
  float fps = 60;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string assetsDir;
  std::string systemLanguage;
  std::optional<int> startScreen;
  std::string screenshot;
  std::string script;
  bool dumpState = false;
  std::string logFile;
};

// Parses argv; false with a message in `error` for anything it does not understand.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string& error);
const char* usageText();

}  // namespace engine
