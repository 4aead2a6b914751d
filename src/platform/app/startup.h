#pragma once
// What a desktop run settles before the game boots: where the app package, the saves and the
// developer log are, and whether there is a display for the window.
#include <cstdio>
#include <string>

namespace engine {

// The app package beside the program: <prefix>/share/littlecell for <prefix>/bin/littlecell.
// The build tree has the same shape (build/<preset>/share/littlecell links to assets/), so a
// build runs in place and an install runs from wherever it was installed.
std::string installedAssetsDir();

// The player's folder for the game (~/.local/share/LittleCell/LittleCell/); empty when there
// is none.
std::string userDataDir();

// Makes the folder and its parents; false with the reason in `error`.
bool makeDataDir(const std::string& dir, std::string& error);

// One copy of the game at a time keeps its saves in a data folder: each run with a folder
// holds an advisory lock (flock) on <dir>/littlecell.lock for as long as it runs, and the
// system lets it go however the run ends. The file names the holder's process id.
class DataDirLock {
 public:
  static constexpr const char* kFileName = "littlecell.lock";
  ~DataDirLock();
  enum class Result {
    Taken,
    HeldByAnother,  // `error` says so, with the other copy's process id when it is known
    Unavailable,    // no lock can be had here (a read-only folder, a file system without locks):
                    // the run goes on without one, `error` says why for the log
  };
  Result take(const std::string& dir, std::string& error);

 private:
  int fd_ = -1;
};

// Whether a window can be shown. False, with a sentence for the player, when there is no
// display: neither DISPLAY nor WAYLAND_DISPLAY is set, or SDL finds only its invisible drivers
// (offscreen, dummy) without being asked for them through SDL_VIDEODRIVER. On true, SDL's video
// subsystem is left initialised for the window.
bool displayAvailable(std::string& why);

// The log's first line: the game's version, the time the run started (UTC) and the platform it
// runs on ("littlecell 1.0.7 started 2027-01-02 19:40:01 UTC on Linux 6.1.0 x86_64, Debian
// GNU/Linux 12 (bookworm), SDL 2.26.5"), so a log sent with a bug report says what made it.
std::string logHeader();

// The developer log's file for one run. "-" sends the log to stderr; a path writes that file;
// empty writes littlecell.log in the data folder, keeping the logs of the last few runs beside
// it (littlecell.log.1 is the run before). With neither a path nor a data folder the log stays
// in memory (tests still read it through DevLog).
class LogFile {
 public:
  static constexpr int kKeptRuns = 5;
  ~LogFile();
  // False with the reason in `error` when a path that was asked for cannot be written.
  bool open(const std::string& option, const std::string& dataDir, std::string& error);
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

// Sets the allocator up for a game's memory: large pictures go back to the system when freed.
// Called first thing in main().
void tuneHeap();

// Sends the sound library's own complaints (ALSA on a machine without a sound card) to the
// developer log instead of the terminal.
void quietSoundLibrary();

// Moves <path> to <path>.1, <path>.1 to <path>.2, … keeping `keep` files in all.
void rotateLogs(const std::string& path, int keep);

}  // namespace engine
