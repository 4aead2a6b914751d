#pragma once
// Puts a run together: services, the engine, the app package, the window or the headless loop,
// scripts, screenshots and the state dump. main() and the end-to-end tests use it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/fixed_step.h"
#include "platform/app/options.h"

union SDL_Event;
struct SDL_Renderer;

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
class Renderer;
class Gamepads;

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
  // One display frame of a front end that draws in real time (the desktop window, the page):
  // the logic steps that `seconds` of display time are worth, at most a tenth of a second's
  // worth (a stall is not a jump in game time). False when the game stops: an error (error()),
  // the script's end.
  bool advance(double seconds);
  // The player's input from a window's events (the mouse's left button or a finger: down, moves,
  // up; the keys and a game controller's buttons, keys.h; the wheel), taken in at the next logic
  // step; true when the event was one (a controller plugged in or pulled out counts).
  // `sdl` maps the wheel's pointer onto the canvas.
  bool takeInput(const SDL_Event& ev, SDL_Renderer* sdl);
  // Draws the game into the window and shows it; then the sprite cache lets idle pictures go
  // and the sound is fed.
  bool present(Renderer& renderer);  // false when the frame before is kept
  // The logic stops once screen `screen` has run `steps` steps, while the frames go on drawing:
  // a picture of an exact moment (the page's tests).
  void holdAt(int screen, long steps);
  // Logic steps run so far.
  long logicSteps() const { return steps_; }
  // Display frames so far.
  long displayFrames() const { return frames_; }
  Engine& engine() { return *engine_; }
  const std::string& error() const { return error_; }
  bool scriptFailed() const { return scriptFailed_; }
  // Where a run stops before its script is done: a wait still going on fails the run
  // (scriptFailed(), error() says which line and what it saw), lines not reached are logged.
  // The headless loop and the window call it as they end; a front end that ends a run itself
  // (the page's frame limit) calls it too.
  void scriptCutShort();
  bool saveScreenshot(const std::string& path);
  std::string dumpState() const;
  // The session so far as a script that replays it (window runs and --record), or nullptr.
  const Recorder* recorder() const { return recorder_.get(); }
  // F9 in the window: a folder <data folder>/bug-reports/<UTC time>/ with the recording so far,
  // the state, a screenshot and the developer log. False when it could not be written; `where`
  // gets the folder.
  bool saveBugReport(std::string* where = nullptr);
  // What the window shows over the game for a few seconds (where F9 saved its report), or "".
  const std::string& toast() const { return toast_; }
  // Replaces the preference store before boot (tests, the page). `madeFresh`: the store holds
  // nothing of anyone's yet, so a script's `save` lines may go into it (see boot()).
  void usePreferences(std::unique_ptr<PreferenceStore> p, bool madeFresh = false);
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
  bool held() const;
  bool enterStartScreen();
  bool loadScript();
  bool scriptSavesAllowed();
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
  // LITTLECELL_PHASES names a file of "NAME CONDITION" lines (bench/phases.sh): before each
  // presented frame of a window the name of the first that holds is printed when it changes
  // ("PHASE name"), and the screen's build index when that does ("SCREEN n").
  struct PhaseRules;
  std::unique_ptr<PhaseRules> phases_;
  bool loadPhases(const std::string& file);
  void notePhase();
  // Window input waits here for the next logic step, so it is applied (and recorded) at one.
  struct Input {
    enum class Kind { Press, Move, Release, Key, Scroll, Text } kind;
    float x, y, pixels;
    int key = 0;  // Engine::Key
    std::string text = {};
  };
  std::vector<Input> pendingInput_;
  std::unique_ptr<Gamepads> gamepads_;
  bool pointerDown_ = false;  // the left button or a finger is down: its moves count
  uint64_t seed_ = 0;
  bool ownClock_ = true, ownDevice_ = true;  // not replaced by a test
  std::string dataDir_;                      // where the saves live; empty: memory only
  bool storeFresh_ = false;                  // the store holds nothing a script's saves would replace
  std::string finalDump_;                    // the state as the window closed
  std::string toast_;                        // the window's message over the game, and since when
  uint64_t toastAt_ = 0;
  std::function<bool(const std::string&)> windowShot_;  // a PNG of what the window shows
  std::string error_;
  bool scriptFailed_ = false;
  bool startFailed_ = false;
  long frames_ = 0;  // display frames
  long steps_ = 0;   // logic steps
  bool startWaiting_ = false;  // --start-screen's screen came and has not shown yet (see present)
  FixedStep stepper_;
  struct Hold {
    int screen = -1;  // none
    long steps = 0, ran = 0;
  } hold_;
};

// Sets up a window's renderer for the game: it draws straight into the window, the canvas
// letterboxed by the renderer's logical size, blending, and smoothing where pictures are scaled.
void setUpWindowRenderer(SDL_Renderer* sdl);

// Set by SIGINT/SIGTERM: the loop ends as if the window was closed.
void installTerminationHandlers();
bool terminationRequested();

}  // namespace engine
