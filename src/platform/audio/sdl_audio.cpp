// The SDL2_mixer form of the audio service: the music stream plays one clip; effects take any
// free mixing channel, so they overlap each other and the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "platform/audio/audio.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {

bool g_open = false;  // SDL_mixer has one device per process

constexpr int kClipRate = 48000;
constexpr int kEffectChannels = 16;
constexpr int kMusicVolume = MIX_MAX_VOLUME * 3 / 4;  // music sits under the effects
constexpr int kEffectVolume = MIX_MAX_VOLUME;

class SdlAudio : public AudioService {
 public:
  explicit SdlAudio(std::string dir) : AudioService(std::move(dir)) {}
  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, m] : music_)
      if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }
  bool audible() const override { return true; }

 protected:
  void startMusic(const std::string& clip, const std::string& path, bool loop) override {
    Mix_Music* m = musicOf(clip, path);
    if (!m) {
      Mix_HaltMusic();
      return;
    }
    // Playing replaces what played before and starts the clip from its beginning.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) devLog("audio: cannot play " + clip + ": " + Mix_GetError());
  }
  void haltMusic() override { Mix_HaltMusic(); }
  void startEffect(const std::string& clip, const std::string& path) override {
    Mix_Chunk* c = chunkOf(clip, path);
    if (!c) return;
    // No free channel (many effects at once): this one is left out.
    Mix_PlayChannel(-1, c, 0);
  }

 private:
  Mix_Music* musicOf(const std::string& clip, const std::string& path) {
    auto it = music_.find(clip);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) devLog("audio: cannot read " + path + ": " + Mix_GetError());
    music_[clip] = m;  // a broken file is tried once
    return m;
  }
  Mix_Chunk* chunkOf(const std::string& clip, const std::string& path) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) devLog("audio: cannot read " + path + ": " + Mix_GetError());
    else Mix_VolumeChunk(c, kEffectVolume);
    chunks_[clip] = c;
    return c;
  }
  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioService> openSdlAudio(const std::string& audioDir, std::string* why) {
  auto fail = [why](std::string reason) -> std::unique_ptr<AudioService> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (g_open) return fail("the audio device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  // Codecs load once for the process (SDL_mixer asks for a single Mix_Init).
  static const int codecs = Mix_Init(MIX_INIT_OGG);
  if (!(codecs & MIX_INIT_OGG)) devLog(std::string("audio: no Ogg Vorbis decoder: ") + Mix_GetError());
  // The clips are stereo at 48 kHz: the device opens at their rate, so nothing is resampled.
  if (Mix_OpenAudio(kClipRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string reason = std::string("Mix_OpenAudio: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  Mix_AllocateChannels(kEffectChannels);
  Mix_VolumeMusic(kMusicVolume);
  g_open = true;
  return std::make_unique<SdlAudio>(audioDir);
}

}  // namespace engine
