// The game's entry point: options, the data folder, the log and the display, then the window
// (or the headless loop).
#include <SDL.h>

#include <cstdio>

#include "app/start_failure.h"
#include "platform/app/options.h"
#include "platform/app/runtime.h"
#include "platform/app/startup.h"
#include "platform/services/devlog.h"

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
  if (options.dataDir.empty() && !options.headless) {
    options.dataDir = engine::userDataDir();
    options.playersFolder = !options.dataDir.empty();
  }
  if (!options.dataDir.empty() && !engine::makeDataDir(options.dataDir, error)) {
    tellStartFailure(options, "start_no_data_folder", "littlecell: " + error);
    SDL_Quit();
    return 2;
  }
  // One copy at a time on a data folder, before anything there is touched (the log rotates):
  // two would each write their own game over the other's.
  engine::DataDirLock lock;
  std::string unlocked;
  if (!options.dataDir.empty()) {
    switch (lock.take(options.dataDir, error)) {
      case engine::DataDirLock::Result::Taken: break;
      case engine::DataDirLock::Result::HeldByAnother:
        tellStartFailure(options, "start_already_open", "littlecell: " + error);
        SDL_Quit();
        return 2;
      case engine::DataDirLock::Result::Unavailable: unlocked = error; break;
    }
  }
  engine::LogFile log;
  if (!log.open(options.logFile, options.dataDir, error)) {
    tellStartFailure(options, "start_failed", "littlecell: " + error);
    SDL_Quit();
    return 2;
  }
  engine::devLog(engine::logHeader());
  if (!unlocked.empty()) engine::devLog(unlocked + "; this run goes on without one");
  engine::quietSoundLibrary();
  engine::installTerminationHandlers();
  int code = 0;
  {
    engine::Runtime runtime(options);
    if (!runtime.boot()) {
      tellStartFailure(options, "start_failed", runtime.error());
      return runtime.scriptFailed() ? 2 : 1;
    }
    code = runtime.run();
    if (options.dumpState) std::fputs(runtime.dumpState().c_str(), stdout);
  }
  SDL_Quit();
  return code;
}
