#include "platform/app/startup.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/utsname.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/app/options.h"
#include "platform/services/devlog.h"

namespace engine {

namespace fs = std::filesystem;

std::string installedAssetsDir() {
  std::string base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  if (base.empty()) return GAME_ASSETS_FROM_BIN;
  return (fs::path(base) / GAME_ASSETS_FROM_BIN).lexically_normal().string();
}

std::string userDataDir() {
  // XDG's base directory rules count an empty or relative XDG_DATA_HOME as unset; SDL would take
  // "" as is and put the saves in /LittleCell.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && (x[0] == '\0' || x[0] != '/')) unsetenv("XDG_DATA_HOME");
  std::string dir;
  if (char* p = SDL_GetPrefPath("LittleCell", "LittleCell")) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

bool makeDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot make the data folder " + dir + ": " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor; the file stays for the next run
}

DataDirLock::Result DataDirLock::take(const std::string& dir, std::string& error) {
  const std::string path = (fs::path(dir) / kFileName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "no lock on the data folder " + dir + " (cannot open " + path + ": " + std::strerror(errno) + ")";
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err != EWOULDBLOCK) {
      ::close(fd);
      error = "no lock on the data folder " + dir + " (" + std::strerror(err) + ")";
      return Result::Unavailable;
    }
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    const long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    error = "Little Cell is already open on the data folder " + dir +
            (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
            ": one copy of the game at a time keeps its saves there. Close the other one first";
    return Result::HeldByAnother;
  }
  // The holder's process id, for the message a second copy gives.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;  // without it only a second copy's message lacks the id
  }
  fd_ = fd;
  return Result::Taken;
}

bool displayAvailable(std::string& why) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driverAsked = asked && *asked;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string noDisplay =
      "There is no display to show the game's window on: start Little Cell in a desktop session "
      "(DISPLAY or WAYLAND_DISPLAY set), or use --headless to run it without a window.";
  if (!driverAsked && !(x && *x) && !(wayland && *wayland)) {
    why = noDisplay;
    return false;
  }
  // A display is named but nothing answers there (a session that has ended, a display
  // forwarded from elsewhere): the player still needs one that does.
  auto unreachable = [&](const std::string& reason) {
    std::string named;
    if (x && *x) named = std::string("DISPLAY=") + x;
    if (wayland && *wayland) named += (named.empty() ? "" : " and ") + std::string("WAYLAND_DISPLAY=") + wayland;
    return "There is no display to show the game's window on: " + named + " cannot be reached" +
           (reason.empty() ? std::string() : " (" + reason + ")") +
           ". Start Little Cell in a desktop session (DISPLAY or WAYLAND_DISPLAY set to a display that is "
           "running), or use --headless to run it without a window.";
  };
  // With only DISPLAY named, X11 is the one to try: SDL would go on to Wayland's default
  // socket after X11 failed, and Wayland's library prints its own complaint to the terminal.
  if (!driverAsked && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = driverAsked ? std::string("Cannot open the game's window: ") + SDL_GetError() : unreachable(SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverAsked && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    why = unreachable("");
    return false;
  }
  return true;
}

namespace {
// ALSA's own error printer writes to stderr whenever a machine has no sound card; its lines go
// to the developer log instead.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  (void)file, (void)line, (void)function, (void)err;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  devLog(std::string("audio: ALSA: ") + text);
}
}  // namespace

void tuneHeap() {
#ifdef __GLIBC__
  // Pictures are large blocks that come and go (a software renderer keeps its textures in the
  // heap too): from this size on each gets its own mapping and goes back to the system when it
  // is freed, instead of raising the top of the heap for good. Fixing the threshold also keeps
  // glibc from raising it after the first large block is freed, which would send every later
  // picture into the heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // One heap for every thread: the picture worker's blocks (the rasterizer's, a picture's runs)
  // come and go beside the drawing thread's, and a second arena kept 1.3 MB that the first
  // would have reused.
  mallopt(M_ARENA_MAX, 1);
#endif
}

void quietSoundLibrary() {
  // SDL opens ALSA by this name at run time; opening it here first gives the same library.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&alsaToLog);
  // Kept open: the handler must stay in place while SDL uses the library.
}

void rotateLogs(const std::string& path, int keep) {
  std::error_code ec;
  for (int i = keep - 1; i >= 1; --i) {
    const std::string from = i == 1 ? path : path + "." + std::to_string(i - 1);
    if (fs::exists(from, ec)) fs::rename(from, path + "." + std::to_string(i), ec);
  }
  if (keep <= 1) fs::remove(path, ec);
}

std::string logHeader() {
  char when[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::string platform = SDL_GetPlatform();
  utsname u{};
  if (::uname(&u) == 0) platform = std::string(u.sysname) + " " + u.release + " " + u.machine;
  // The distribution, as os-release names it.
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string name = line.substr(12);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!name.empty()) platform += ", " + name;
    break;
  }
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  return versionText() + " started " + when + " on " + platform + ", SDL " + std::to_string(sdl.major) + "." +
         std::to_string(sdl.minor) + "." + std::to_string(sdl.patch);
}

LogFile::~LogFile() {
  if (file_) {
    DevLog::instance().setSink(nullptr);
    std::fclose(file_);
  }
}

bool LogFile::open(const std::string& option, const std::string& dataDir, std::string& error) {
  if (option == "-") {
    DevLog::instance().setSink(stderr);
    return true;
  }
  DevLog::instance().setSink(nullptr);
  if (option.empty() && dataDir.empty()) return true;
  path_ = option.empty() ? (fs::path(dataDir) / "littlecell.log").string() : option;
  if (option.empty()) rotateLogs(path_, kKeptRuns);
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    // The default log is a convenience: without it the game still runs, logging to memory.
    if (option.empty()) return true;
    error = "cannot write the log file " + path_ + ": " + std::strerror(errno);
    return false;
  }
  DevLog::instance().setSink(file_);
  return true;
}

}  // namespace engine
