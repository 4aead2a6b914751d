#pragma once
// The command line of the game (scripts/play.sh passes its arguments through). Every option is
// one row of the table in options.cpp: its name, its value, its help line and what it sets.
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
  // Set by main(), not an option: dataDir is the player's own folder (a window without
  // --data-dir), whose saves no script replaces.
  bool playersFolder = false;
  std::string assetsDir;
  std::string systemLanguage;
  std::optional<int> startScreen;
  std::string screenshot;
  std::string script;
  std::string record;  // write the session as a script that replays it
  bool dumpState = false;
  // A transfer code to offer in "Move my game" once the play screen shows (the page's #code=).
  std::string transferCode;
  // Empty: the default file in the data folder; "-": stderr.
  std::string logFile;
  bool help = false;
  bool version = false;
};

// Parses argv (with getopt_long: "--opt value", "--opt=value", "-h"); false with a message in
// `error` for anything it does not understand.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string& error);
// The usage text, one line per option of the table.
std::string usageText();
// "littlecell 1.0.7": what --version prints.
std::string versionText();

}  // namespace engine
