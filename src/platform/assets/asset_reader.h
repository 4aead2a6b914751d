#pragma once
// Reads files of the app package (assets/) as UTF-8 text, off the main thread, each up to the
// size cap of content_limits.h. Completions are handed back on the main thread by deliver(),
// which the frame loop calls once a frame; a screen load first waits for every read still
// running (so tables are whole before a screen starts).
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine {

class AssetReader {
 public:
  // ok is false (and text empty) when the file could not be read.
  using Done = std::function<void(std::string text, bool ok)>;

  explicit AssetReader(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  std::string pathOf(const std::string& relative) const { return root_ + "/" + relative; }

  void readTextAsync(const std::string& relative, Done done);
  // Synchronous read, for content the engine itself needs (layouts, clips).
  bool readText(const std::string& relative, std::string& out) const;

  // One file's contents; a file over the size cap (content_limits.h) is refused with a reason.
  struct Read {
    std::string text;
    bool ok = false;
    std::string refusal;
  };

  // Runs the completions of finished reads (all of them when wait is true).
  void deliver(bool wait = false);
  bool idle() const { return pending_.empty(); }

 private:
  struct Pending {
    std::future<Read> result;
    Done done;
  };
  std::string root_;
  std::vector<Pending> pending_;
};

}  // namespace engine
