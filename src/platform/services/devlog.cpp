/*
 * Keeps one process-wide list of log lines and copies each new line to a stream when one is set.
 * Writers, readers and setSink take the same mutex, so a line is stored and sent as one step.
 * Searches run under that lock too.
 */
#include "platform/services/devlog.h"

#include <algorithm>

namespace engine {

DevLog& DevLog::instance() {
  static DevLog log;
  return log;
}

// A write that finds 100000 lines drops the oldest 50000 first, leaving 50001 after the append.
void DevLog::write(std::string_view line) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Keep memory bounded in long runs; tests only look at recent lines.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.emplace_back(line);
  if (sink_) {
    // Written by length, since a string_view need not end in a null.
    std::fwrite(line.data(), 1, line.size(), sink_);
    std::fputc('\n', sink_);
    std::fflush(sink_);
  }
}

void DevLog::setSink(std::FILE* sink) {
  std::lock_guard<std::mutex> hold(mutex_);
  sink_ = sink;
}

std::vector<std::string> DevLog::lines() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return lines_;
}

void DevLog::clear() {
  std::lock_guard<std::mutex> hold(mutex_);
  lines_.clear();
}

bool DevLog::contains(std::string_view needle) const {
  std::lock_guard<std::mutex> hold(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

size_t DevLog::count(std::string_view exact) const {
  std::lock_guard<std::mutex> hold(mutex_);
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), exact));
}

}  // namespace engine
