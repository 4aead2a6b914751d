#include "platform/app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

const char* usageText() {
  return "usage: littlecell [options]\n"
         "  --headless              run without a window\n"
         "  --frames N              stop after N frames\n"
         "  --fps F                 display rate (default 60); the logic always steps at 60 Hz\n"
         "  --seed N                seed of the random source\n"
         "  --data-dir DIR          where the preference store lives\n"
         "  --assets DIR            the app package (default: the built-in one)\n"
         "  --system-language NAME  the system language as the device reports it (e.g. Korean)\n"
         "  --start-screen K        after the start-up on screen 0, load screen K at once\n"
         "  --screenshot FILE       save a PNG of the last frame\n"
         "  --script FILE           play a script of calls, taps and keys\n"
         "  --dump-state            print every class-wide field at exit\n"
         "  --log FILE              write the developer log to FILE (default stderr)\n";
}

namespace {
bool toLong(const char* s, long& v) {
  if (!s || !*s) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtol(s, &end, 10);
  return errno == 0 && *end == '\0';
}
}  // namespace

bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dump-state") {
      o.dumpState = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!toLong(v, n) || n < 0) return error = "--frames needs a whole number of frames", false;
      o.frames = n;
    } else if (a == "--fps") {
      if (!value(v)) return false;
      char* end = nullptr;
      float f = std::strtof(v, &end);
      if (*end != '\0' || !(f >= 1 && f <= 1000)) return error = "--fps needs a number from 1 to 1000", false;
      o.fps = f;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!toLong(v, n) || n < 0) return error = "--seed needs a whole number", false;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--start-screen") {
      if (!value(v)) return false;
      if (!toLong(v, n) || n < 0 || n > 6) return error = "--start-screen needs a screen number from 0 to 6", false;
      o.startScreen = static_cast<int>(n);
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assetsDir = v;
    } else if (a == "--system-language") {
      if (!value(v)) return false;
      o.systemLanguage = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      o.screenshot = v;
    } else if (a == "--script") {
      if (!value(v)) return false;
      o.script = v;
    } else if (a == "--log") {
      if (!value(v)) return false;
      o.logFile = v;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace engine
