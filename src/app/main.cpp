// The game's entry point: options, the data folder, the log and the display, then the window
// (or the headless loop).
#include <SDL.h>

#include <cstdio>

#include "platform/app/options.h"
#include "platform/app/runtime.h"
#include "platform/app/startup.h"

int main(int argc, char** argv) {
  engine::tuneHeap();
  engine::RunOptions options;
  std::string error;
  if (!engine::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "littlecell: %s\nTry 'littlecell --help' for the options.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", engine::versionText().c_str());
    return 0;
  }
  // A headless run that asks for sound (LITTLECELL_AUDIO=1) gets SDL's silent driver, so it never
  // probes the sound card (nor prints the sound system's complaints), unless a driver is named.
  if (options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "littlecell: SDL: %s\n", SDL_GetError());
    return 1;
  }
  // Without a display a window would run unseen: say so at once instead.
  if (!options.headless && !engine::displayAvailable(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    SDL_Quit();
    return 1;
  }
  // A windowed run keeps its saves and log in the player's folder; a headless one only where
  // --data-dir says, so checks never touch the player's game.
  if (options.dataDir.empty() && !options.headless) options.dataDir = engine::userDataDir();
  if (!options.dataDir.empty() && !engine::makeDataDir(options.dataDir, error)) {
    std::fprintf(stderr, "littlecell: %s\n", error.c_str());
    SDL_Quit();
    return 2;
  }
  engine::LogFile log;
  if (!log.open(options.logFile, options.dataDir, error)) {
    std::fprintf(stderr, "littlecell: %s\n", error.c_str());
    SDL_Quit();
    return 2;
  }
  engine::quietSoundLibrary();
  engine::installTerminationHandlers();
  int code = 0;
  {
    engine::Runtime runtime(options);
    if (!runtime.boot()) {
      std::fprintf(stderr, "%s\n", runtime.error().c_str());
      return runtime.scriptFailed() ? 2 : 1;
    }
    code = runtime.run();
    if (options.dumpState) std::fputs(runtime.dumpState().c_str(), stdout);
  }
  SDL_Quit();
  return code;
}
