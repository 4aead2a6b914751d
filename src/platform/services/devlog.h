#pragma once
// The developer log: short plain lines for developers, never shown to the player.
// Tests read back what it received; the app sends it to stderr or to --log FILE.
// Any thread may write: the sound library reports from the thread that opens the sound device.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DevLog {
 public:
  static DevLog& instance();
  void write(std::string_view line);
  // Where lines go besides the in-memory record; nullptr keeps them in memory only.
  void setSink(std::FILE* sink);
  // A copy (keep it, not a reference into it): another thread may write meanwhile.
  std::vector<std::string> lines() const;
  bool contains(std::string_view needle) const;
  size_t count(std::string_view exact) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::FILE* sink_ = stderr;
};

inline void devLog(std::string_view line) { DevLog::instance().write(line); }

}  // namespace engine
