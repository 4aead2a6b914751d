// The game's entry point: options, then the window (or the headless loop).
#include <SDL.h>

#include <cstdio>

#include "platform/app/options.h"
#include "platform/app/runtime.h"

int main(int argc, char** argv) {
  engine::RunOptions options;
  std::string error;
  if (!engine::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::usageText());
    return 2;
  }
  // A headless run plays no sound: SDL's silent driver keeps it from probing the sound card
  // (and the sound system's complaints out of the output), unless a driver is asked for.
  if (options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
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
