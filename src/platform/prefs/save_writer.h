#pragma once
// A thread of its own that writes the preference file, so that a window's frame never waits for
// the disk (a save flushes the file and its folder: tens of milliseconds on a slow disk). It
// holds one text at a time: one handed over while another waits replaces it (the newer holds
// everything the older did), so the file goes through the saves in the order they were made,
// skipping only those already overtaken. Each write goes through `write`, whole or not at all.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SaveWriter {
 public:
  // Writes `text` to `path`; false with the reason in `error`. Called on the writer's thread.
  using Write = std::function<bool(const std::string& path, const std::string& text, std::string& error)>;
  explicit SaveWriter(Write write);
  // What is still waiting is written first.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void hand(std::string path, std::string text);
  // Returns once everything handed over has been written (or has failed).
  void flush();
  // True once for each write that failed since the last call, with the last one's reason.
  bool takeFailure(std::string& error);
  // Whether the latest write that finished failed (its reason in `error`).
  bool failing(std::string& error) const;

 private:
  void run();
  Write write_;
  mutable std::mutex m_;
  std::condition_variable wake_, done_;
  std::string path_, text_;
  bool waiting_ = false;  // a text is handed over and not yet taken
  bool busy_ = false;     // a text is being written
  bool stop_ = false;
  int failures_ = 0;
  bool failing_ = false;
  std::string error_;
  std::thread thread_;  // last: started once the rest is ready
};

}  // namespace engine
