#pragma once
// Audio playback for the game: one music source that plays one clip from its beginning (looping
// or once) until it is stopped or replaced, and one-shot effects that overlap. Clips are named by
// their file in the app package's audio folder without the extension ("bgm_home" is
// assets/audio/bgm_home.ogg or .wav).
//
// Every implementation keeps a short history of what it was asked, so a headless run (and a test)
// can see which clips the game chose whatever the backend.
#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace engine {

class AudioService {
 public:
  struct Request {
    enum class Kind { Music, StopMusic, Effect };
    Kind kind;
    std::string clip;  // empty for StopMusic
    bool loop = false;
  };

  explicit AudioService(std::string audioDir);
  virtual ~AudioService() = default;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // Makes `clip` the music and plays it from its beginning, replacing whatever played before
  // (also when it is the same clip).
  void playMusic(const std::string& clip, bool loop);
  void stopMusic();
  // Plays `clip` once, over whatever already plays.
  void playEffect(const std::string& clip);
  // Clips that were on their way arrived (late_files.h): the music asked for meanwhile starts.
  void filesArrived();

  // The music clip last started and not stopped since ("" when none).
  const std::string& musicClip() const { return musicClip_; }
  // True when a device plays the sound; false for the silent form.
  virtual bool audible() const = 0;
  // Called once a display frame, after it is presented, on the main thread.
  virtual void pump() {}
  // What sounds at this moment: music, and how many effects (nothing for the silent form).
  virtual bool musicPlaying() const { return false; }
  virtual int effectsPlaying() const { return 0; }

  // What was asked, oldest first; the oldest entries go once there are more than kHistory.
  const std::deque<Request>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  static constexpr size_t kHistory = 512;

  const std::string& audioDir() const { return dir_; }
  // The file of a clip: <dir>/<clip>.ogg, else <dir>/<clip>.wav; "" when neither exists or the
  // name could reach outside the folder.
  std::string clipPath(const std::string& clip) const;

 protected:
  virtual void startMusic(const std::string& clip, const std::string& path, bool loop) = 0;
  virtual void haltMusic() = 0;
  virtual void startEffect(const std::string& clip, const std::string& path) = 0;
  // Logs a clip that has no file, once per clip name.
  void reportMissing(const std::string& clip);
  // Whether a clip that has no file is on its way (asked for now if it was not yet).
  bool clipComing(const std::string& clip) const;

 private:
  void record(Request r);
  std::string dir_;
  std::string musicClip_;
  std::string lateMusic_;  // asked for while it was still on its way
  bool lateLoop_ = false;
  std::deque<Request> requests_;
  std::set<std::string> missing_;
};

// Plays nothing; it only keeps what was asked (tests, and runs without a sound device).
class HeadlessAudio : public AudioService {
 public:
  explicit HeadlessAudio(std::string audioDir = {}) : AudioService(std::move(audioDir)) {}
  bool audible() const override { return false; }
  // Effects started so far (the history forgets; this does not).
  size_t effectsStarted() const { return effects_; }

 protected:
  void startMusic(const std::string&, const std::string&, bool) override {}
  void haltMusic() override {}
  void startEffect(const std::string&, const std::string&) override { ++effects_; }

 private:
  size_t effects_ = 0;
};

// SDL's audio subsystem (the sound driver), up while this is held. SDL starts and stops its
// subsystems safely only away from every other SDL call: make and drop it on the main thread.
class SdlAudioSubsystem {
 public:
  // nullptr, with the reason in *why, when no sound driver starts.
  static std::unique_ptr<SdlAudioSubsystem> start(std::string* why = nullptr);
  ~SdlAudioSubsystem();
  SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
  SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;

 private:
  SdlAudioSubsystem() = default;
};

// The form that plays on SDL's sound device, on a subsystem that is up and outlives it, or
// nullptr (with the reason in *why) when the device does not open. The one step that may run on
// another thread (it can take long); the object may be dropped there too when it holds no open
// device. Only one device can be open at a time in a process.
std::unique_ptr<AudioService> openSdlAudioDevice(const std::string& audioDir, std::string* why = nullptr);

// Both at once on the calling thread (the main one): the form that plays, holding its own
// subsystem, or nullptr (with the reason in *why).
std::unique_ptr<AudioService> openSdlAudio(const std::string& audioDir, std::string* why = nullptr);

// What a run uses: the SDL form when audio opens, else the silent form; the failure is written
// to the developer log once.
std::unique_ptr<AudioService> makeAudioService(const std::string& audioDir);

// The same, but the device opens on its own thread from the first pump(), so the first frame
// waits for nothing; silent until the device is open, then the current music starts. The
// subsystem starts in the first pump() and, when no device opens, stops in the pump() that
// learns it: both on the thread that pumps.
std::unique_ptr<AudioService> makeDeferredAudioService(const std::string& audioDir);

}  // namespace engine
