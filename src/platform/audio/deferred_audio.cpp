// Opening a sound device can take a long while (a sound server is asked for a stream, SDL waits
// for the device to settle): the window must not wait for it. This form opens the device on its
// own thread once the first frame is on screen, stays silent until then and starts the music the
// game asked for meanwhile as soon as the device is there.
//
// Only the device opens on that thread. SDL's audio subsystem (the driver) starts and stops in
// pump(), on the thread that draws: SDL_InitSubSystem and SDL_QuitSubSystem are not safe beside
// the window's own SDL calls. Starting the driver takes a millisecond or two.
#include <SDL_thread.h>

#include <atomic>

#include "platform/audio/audio.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {

class DeferredAudio : public AudioService {
 public:
  explicit DeferredAudio(std::string dir) : AudioService(std::move(dir)) {}
  ~DeferredAudio() override {
    if (opener_) SDL_WaitThread(opener_, nullptr);
  }
  bool audible() const override { return device_ && device_->audible(); }
  bool musicPlaying() const override { return device_ && device_->musicPlaying(); }
  int effectsPlaying() const override { return device_ ? device_->effectsPlaying() : 0; }

  void pump() override {
    if (!started_) {
      started_ = true;
#ifdef __EMSCRIPTEN__
      // A browser page has no threads, and Web Audio opens at once: open it here.
      opened_ = openSdlAudio(audioDir(), &why_);
      done_ = true;
#else
      subsystem_ = SdlAudioSubsystem::start(&why_);
      if (!subsystem_) {
        done_ = true;  // no driver: said just below, as for a device that does not open
      } else {
        // An SDL thread, not a std::thread: SDL keeps per-thread data (its error text) that it
        // frees only for threads of its own.
        opener_ = SDL_CreateThread(
            [](void* self) {
              auto* me = static_cast<DeferredAudio*>(self);
              me->opened_ = openSdlAudioDevice(me->audioDir(), &me->why_);
              me->done_ = true;
              return 0;
            },
            "audio-open", this);
        if (!opener_) {
          devLog(std::string("audio: cannot start opening the sound device: ") + SDL_GetError());
          subsystem_.reset();
          done_ = adopted_ = true;
        }
        return;
      }
#endif
    }
    if (!done_ || adopted_) return;
    adopted_ = true;
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    device_ = std::move(opened_);
    if (!device_) {
      subsystem_.reset();
      devLog("audio: no sound device (" + why_ + "); the game runs silently");
      return;
    }
    if (!musicClip().empty()) device_->playMusic(musicClip(), musicLoop_);
  }

 protected:
  void startMusic(const std::string& clip, const std::string&, bool loop) override {
    musicLoop_ = loop;
    if (device_) device_->playMusic(clip, loop);
  }
  void haltMusic() override {
    if (device_) device_->stopMusic();
  }
  // An effect asked for before the device is open is left out: it belongs to its moment.
  void startEffect(const std::string& clip, const std::string&) override {
    if (device_) device_->playEffect(clip);
  }

 private:
  // Declared first, so that it goes last, after the device.
  std::unique_ptr<SdlAudioSubsystem> subsystem_;
  bool started_ = false;
  bool adopted_ = false;  // what the opener made has been taken over
  SDL_Thread* opener_ = nullptr;
  std::atomic<bool> done_{false};
  std::unique_ptr<AudioService> opened_;  // written by the opener, read after it is joined
  std::string why_;
  std::unique_ptr<AudioService> device_;
  bool musicLoop_ = false;
};

}  // namespace

std::unique_ptr<AudioService> makeDeferredAudioService(const std::string& audioDir) {
  return std::make_unique<DeferredAudio>(audioDir);
}

}  // namespace engine
