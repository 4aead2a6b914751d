#include "platform/services/devlog.h"

#include <algorithm>

namespace engine {

DevLog& DevLog::instance() {
  static DevLog log;
  return log;
}

void DevLog::write(std::string_view line) {
  // Keep memory bounded in long runs; tests only look at recent lines.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.emplace_back(line);
  if (sink_) {
    std::fwrite(line.data(), 1, line.size(), sink_);
    std::fputc('\n', sink_);
    std::fflush(sink_);
  }
}

bool DevLog::contains(std::string_view needle) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

size_t DevLog::count(std::string_view exact) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), exact));
}

}  // namespace engine
