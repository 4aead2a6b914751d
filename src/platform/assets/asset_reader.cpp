#include "platform/assets/asset_reader.h"

#include "platform/assets/content_input.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
AssetReader::Read readWhole(const std::string& path) {
  AssetReader::Read r;
  std::string why;
  r.ok = readContentFile(path, r.text, &why);
  // A missing file is the caller's to report; one refused for its size is said on the main
  // thread, when it is delivered.
  if (!r.ok && why.rfind("cannot read", 0) != 0) r.refusal = "assets: " + why;
  return r;
}
}  // namespace

void AssetReader::readTextAsync(const std::string& relative, Done done) {
#ifdef __EMSCRIPTEN__
  // A browser page has no threads for a reader; the app package is in memory, so the read is
  // done at once and delivered on the next frame like any other.
  std::promise<Read> ready;
  ready.set_value(readWhole(pathOf(relative)));
  pending_.push_back({ready.get_future(), std::move(done)});
#else
  pending_.push_back({std::async(std::launch::async, readWhole, pathOf(relative)), std::move(done)});
#endif
}

bool AssetReader::readText(const std::string& relative, std::string& out) const {
  Read r = readWhole(pathOf(relative));
  if (!r.refusal.empty()) devLog(r.refusal);
  out = std::move(r.text);
  return r.ok;
}

void AssetReader::deliver(bool wait) {
  // A completion may start another read; keep going until nothing finished is left.
  bool progressed = true;
  while (progressed) {
    progressed = false;
    for (size_t i = 0; i < pending_.size(); ++i) {
      auto& p = pending_[i];
      if (!wait && p.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
      Read r = p.result.get();
      Done done = std::move(p.done);
      pending_.erase(pending_.begin() + static_cast<long>(i));
      if (!r.refusal.empty()) devLog(r.refusal);
      done(std::move(r.text), r.ok);
      progressed = true;
      break;
    }
  }
}

}  // namespace engine
