#pragma once
// Puts a run together: services, the engine, the app package, the window or the headless loop,
// scripts, screenshots and the state dump. main() and the end-to-end tests use it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/fixed_step.h"
#include "platform/app/options.h"

namespace engine {

class Engine;
class ScriptPlayer;
class Recorder;
class Clock;
class Random;
class Device;
class PreferenceStore;
class AssetReader;
class GamesService;
class AudioService;
class AdClient;

class Runtime {
 public:
  explicit Runtime(RunOptions o);
  ~Runtime();
  // Loads the app package and screen 0; false (with the reason in error()) when it cannot.
  bool boot();
  // Runs the loop until the frame limit, the end of the script or a quit; the exit code.
  int run();
  // One display frame of the headless loop, 1/fps s long: the logic steps (60 a second) that
  // this much time is worth (tests drive this).
  bool step();
  // Logic steps run so far.
  long logicSteps() const { return steps_; }
  Engine& engine() { return *engine_; }
  const std::string& error() const { return error_; }
  bool scriptFailed() const { return scriptFailed_; }
  bool saveScreenshot(const std::string& path);
  std::string dumpState() const;
  // The session so far as a script that replays it (window runs and --record), or nullptr.
  const Recorder* recorder() const { return recorder_.get(); }
  // F9 in the window: a folder <data folder>/bug-reports/<UTC time>/ with the recording so far,
  // the state, a screenshot and the developer log. False when it could not be written; `where`
  // gets the folder.
  bool saveBugReport(std::string* where = nullptr);
  // Replaces the preference store before boot (tests).
  void usePreferences(std::unique_ptr<PreferenceStore> p);
  void useClock(std::unique_ptr<Clock> c);
  void useDevice(std::unique_ptr<Device> d);
  // Replaces the ad client before boot (tests script a headless one).
  void useAdClient(std::unique_ptr<AdClient> a);
  // Replaces the audio before boot (a simulator that forks wants no sound thread).
  void useAudio(std::unique_ptr<AudioService> a);

 private:
  int runHeadless();
  int runWindowed();
  bool scriptStep();
  bool logicStep();
  bool displayFrame(double seconds);
  bool enterStartScreen();
  bool loadScript();
  void startRecording();
  void finishRecording();
  void applyInput();
  RunOptions opt_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<AssetReader> assets_;
  std::unique_ptr<GamesService> games_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<AdClient> ads_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<Recorder> recorder_;
  // Window input waits here for the next logic step, so it is applied (and recorded) at one.
  struct Input {
    enum class Kind { Tap, Back, Scroll } kind;
    float x, y, pixels;
  };
  std::vector<Input> pendingInput_;
  uint64_t seed_ = 0;
  bool ownClock_ = true, ownDevice_ = true;  // not replaced by a test
  std::string dataDir_;                      // where the saves live; empty: memory only
  std::string finalDump_;                    // the state as the window closed
  std::function<bool(const std::string&)> windowShot_;  // a PNG of what the window shows
  std::string error_;
  bool scriptFailed_ = false;
  bool startFailed_ = false;
  long frames_ = 0;  // display frames
  long steps_ = 0;   // logic steps
  FixedStep stepper_;
};

// Set by SIGINT/SIGTERM: the loop ends as if the window was closed.
void installTerminationHandlers();
bool terminationRequested();

}  // namespace engine
