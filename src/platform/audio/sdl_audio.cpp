// The sound device: SDL's audio callback mixes one music stream and up to 16 effects that
// overlap each other and the music. Music streams from its file; an effect is read whole the
// first time it plays and kept (the shipped effects are short). Only Ogg Vorbis and WAV are
// read, through libvorbisfile and SDL, so the game maps no other codec's library.
#include <SDL.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/clip_reader.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {

// One device per process; claimed by the thread that opens it.
std::atomic<bool> g_open{false};

constexpr int kEffectChannels = 16;
constexpr int kMusicVolume = SDL_MIX_MAXVOLUME * 3 / 4;  // music sits under the effects
constexpr int kEffectVolume = SDL_MIX_MAXVOLUME;

class SdlAudio : public AudioService {
 public:
  explicit SdlAudio(std::string dir) : AudioService(std::move(dir)) {}
  // The subsystem (when this holds it) goes after the device is closed.
  ~SdlAudio() override {
    if (dev_) SDL_CloseAudioDevice(dev_);
    g_open = false;
  }
  void hold(std::unique_ptr<SdlAudioSubsystem> subsystem) { subsystem_ = std::move(subsystem); }
  bool audible() const override { return true; }
  bool musicPlaying() const override {
    Locked l(dev_);
    return music_ != nullptr;
  }
  int effectsPlaying() const override {
    Locked l(dev_);
    int n = 0;
    for (const Voice& v : voices_) n += v.clip != nullptr;
    return n;
  }

  bool open(std::string& why) {
    SDL_AudioSpec want{}, have{};
    want.freq = ClipReader::kRate;  // the clips' own rate: nothing is resampled
    want.format = AUDIO_S16SYS;
    want.channels = ClipReader::kChannels;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* out, int len) { static_cast<SdlAudio*>(self)->mix(out, len); };
    want.userdata = this;
    // SDL converts to whatever the hardware takes.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev_) {
      why = std::string("SDL_OpenAudioDevice: ") + SDL_GetError();
      return false;
    }
    scratch_.resize(static_cast<size_t>(have.samples) * ClipReader::kChannels);
    SDL_PauseAudioDevice(dev_, 0);
    return true;
  }

 protected:
  void startMusic(const std::string& clip, const std::string& path, bool loop) override {
    // Playing replaces what played before and starts the clip from its beginning.
    auto next = std::make_unique<ClipReader>();
    std::string why;
    if (broken_.count(clip) || !next->open(path, why)) {
      if (broken_.insert(clip).second) devLog("audio: cannot read " + path + ": " + why);  // tried once
      next.reset();
    } else {
      next->setLooping(loop);
    }
    swapMusic(next);  // the old one is closed here, outside the device's lock
  }
  void haltMusic() override {
    std::unique_ptr<ClipReader> none;
    swapMusic(none);
  }
  void startEffect(const std::string& clip, const std::string& path) override {
    const std::vector<int16_t>* c = chunkOf(clip, path);
    if (!c || c->empty()) return;
    Locked l(dev_);
    // No free channel (many effects at once): this one is left out.
    for (Voice& v : voices_)
      if (!v.clip) {
        v = {c, 0};
        break;
      }
  }

 private:
  struct Locked {
    explicit Locked(SDL_AudioDeviceID d) : dev(d) { SDL_LockAudioDevice(dev); }
    ~Locked() { SDL_UnlockAudioDevice(dev); }
    SDL_AudioDeviceID dev;
  };
  struct Voice {
    const std::vector<int16_t>* clip = nullptr;
    size_t at = 0;  // samples played
  };

  void swapMusic(std::unique_ptr<ClipReader>& with) {
    std::unique_ptr<ClipReader> ended;
    Locked l(dev_);
    std::swap(music_, with);
    std::swap(ended_, ended);
  }

  // On the audio thread, with the device's lock held.
  void mix(Uint8* out, int len) {
    SDL_memset(out, 0, static_cast<size_t>(len));
    const size_t samples = static_cast<size_t>(len) / sizeof(int16_t);
    if (music_ && samples <= scratch_.size()) {
      const size_t n = music_->read(scratch_.data(), samples / ClipReader::kChannels) * ClipReader::kChannels;
      SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(scratch_.data()), AUDIO_S16SYS,
                         static_cast<Uint32>(n * sizeof(int16_t)), kMusicVolume);
      if (n < samples) ended_ = std::move(music_);  // played once to its end; closed by the next change
    }
    for (Voice& v : voices_) {
      if (!v.clip) continue;
      const size_t n = std::min(samples, v.clip->size() - v.at);
      SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(v.clip->data() + v.at), AUDIO_S16SYS,
                         static_cast<Uint32>(n * sizeof(int16_t)), kEffectVolume);
      v.at += n;
      if (v.at >= v.clip->size()) v.clip = nullptr;
    }
  }

  const std::vector<int16_t>* chunkOf(const std::string& clip, const std::string& path) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second.get();
    auto c = std::make_unique<std::vector<int16_t>>();
    std::string why;
    if (!ClipReader::readAll(path, *c, why)) {
      devLog("audio: cannot read " + path + ": " + why);
      c.reset();  // a broken file is tried once
    }
    return (chunks_[clip] = std::move(c)).get();
  }

  std::unique_ptr<SdlAudioSubsystem> subsystem_;  // first: the last member to go
  SDL_AudioDeviceID dev_ = 0;
  std::unique_ptr<ClipReader> music_, ended_;
  std::array<Voice, kEffectChannels> voices_{};
  std::vector<int16_t> scratch_;
  std::map<std::string, std::unique_ptr<std::vector<int16_t>>> chunks_;
  std::set<std::string> broken_;
};

std::unique_ptr<SdlAudio> openDevice(const std::string& audioDir, std::string* why) {
  if (g_open.exchange(true)) {
    if (why) *why = "the audio device is already open";
    return nullptr;
  }
  auto a = std::make_unique<SdlAudio>(audioDir);  // gives the claim back when it goes
  std::string reason;
  if (!a->open(reason)) {
    if (why) *why = std::move(reason);
    return nullptr;
  }
  return a;
}

}  // namespace

std::unique_ptr<SdlAudioSubsystem> SdlAudioSubsystem::start(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlAudioSubsystem>(new SdlAudioSubsystem);
}

SdlAudioSubsystem::~SdlAudioSubsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

std::unique_ptr<AudioService> openSdlAudioDevice(const std::string& audioDir, std::string* why) {
  return openDevice(audioDir, why);
}

std::unique_ptr<AudioService> openSdlAudio(const std::string& audioDir, std::string* why) {
  auto subsystem = SdlAudioSubsystem::start(why);
  if (!subsystem) return nullptr;
  auto a = openDevice(audioDir, why);
  if (a) a->hold(std::move(subsystem));
  return a;  // without a device, the subsystem stops here
}

}  // namespace engine
