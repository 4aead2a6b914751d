#include "platform/assets/asset_reader.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::pair<std::string, bool> readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::string(), false};
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return {std::string(), false};
  return {ss.str(), true};
}
}  // namespace

void AssetReader::readTextAsync(const std::string& relative, Done done) {
  pending_.push_back({std::async(std::launch::async, readWhole, pathOf(relative)), std::move(done)});
}

bool AssetReader::readText(const std::string& relative, std::string& out) const {
  auto [text, ok] = readWhole(pathOf(relative));
  out = std::move(text);
  return ok;
}

void AssetReader::deliver(bool wait) {
  // A completion may start another read; keep going until nothing finished is left.
  bool progressed = true;
  while (progressed) {
    progressed = false;
    for (size_t i = 0; i < pending_.size(); ++i) {
      auto& p = pending_[i];
      if (!wait && p.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
      auto [text, ok] = p.result.get();
      Done done = std::move(p.done);
      pending_.erase(pending_.begin() + static_cast<long>(i));
      done(std::move(text), ok);
      progressed = true;
      break;
    }
  }
}

}  // namespace engine
