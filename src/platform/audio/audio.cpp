#include "platform/audio/audio.h"

#include <sys/stat.h>

#include "platform/assets/late_files.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Clip names come from the game's code and layouts; they are plain file names, never paths.
bool plainName(const std::string& clip) {
  // Refusing a leading dot also shuts out "..", and the separators below keep the joined path
  // inside the folder.
  if (clip.empty() || clip[0] == '.') return false;
  for (char c : clip)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

AudioService::AudioService(std::string audioDir) : dir_(std::move(audioDir)) {}

std::string AudioService::clipPath(const std::string& clip) const {
  if (dir_.empty() || !plainName(clip)) return {};
  // The order decides when both files exist: the .ogg wins.
  for (const char* ext : {".ogg", ".wav"}) {
    std::string p = dir_ + "/" + clip + ext;
    if (isFile(p)) return p;
  }
  return {};
}

bool AudioService::clipComing(const std::string& clip) const {
  return plainName(clip) && late_files::coming(dir_ + "/" + clip + ".ogg");
}

void AudioService::reportMissing(const std::string& clip) {
  // insert() reports whether the name is new, which keeps a clip requested repeatedly from filling
  // the log.
  if (missing_.insert(clip).second) devLog("audio: no clip \"" + clip + "\" in " + dir_);
}

void AudioService::record(Request r) {
  requests_.push_back(std::move(r));
  while (requests_.size() > kHistory) requests_.pop_front();
}

void AudioService::playMusic(const std::string& clip, bool loop) {
  record({Request::Kind::Music, clip, loop});
  musicClip_ = clip;
  lateMusic_.clear();
  const std::string path = clipPath(clip);
  if (path.empty() && !dir_.empty()) {
    // The old music ends all the same: the game asked for a change.
    haltMusic();
    if (clipComing(clip)) {
      lateMusic_ = clip;  // silent until it arrives
      lateLoop_ = loop;
      return;
    }
    reportMissing(clip);
    return;
  }
  startMusic(clip, path, loop);
}

void AudioService::filesArrived() {
  // The music that came late starts once it is here, if it is still the one the game wants.
  if (lateMusic_.empty()) return;
  if (lateMusic_ != musicClip_) {
    lateMusic_.clear();
    return;
  }
  const std::string path = clipPath(lateMusic_);
  if (path.empty()) return;
  const std::string clip = lateMusic_;
  lateMusic_.clear();
  startMusic(clip, path, lateLoop_);
}

void AudioService::stopMusic() {
  record({Request::Kind::StopMusic, {}, false});
  musicClip_.clear();
  lateMusic_.clear();
  haltMusic();
}

void AudioService::playEffect(const std::string& clip) {
  record({Request::Kind::Effect, clip, false});
  const std::string path = clipPath(clip);
  if (path.empty() && !dir_.empty()) {
    // One still on its way is left out: it belongs to its moment.
    if (!clipComing(clip)) reportMissing(clip);
    return;
  }
  startEffect(clip, path);
}

std::unique_ptr<AudioService> makeAudioService(const std::string& audioDir) {
  std::string why;
  if (auto sdl = openSdlAudio(audioDir, &why)) return sdl;
  devLog("audio: no sound device (" + why + "); the game runs silently");
  return std::make_unique<HeadlessAudio>(audioDir);
}

}  // namespace engine
