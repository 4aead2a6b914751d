#include "platform/app/runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ads/desktop_ad_client.h"
#include "platform/app/fixed_step.h"
#include "platform/app/keys.h"
#include "platform/app/recorder.h"
#include "platform/app/script.h"
#include "platform/app/startup.h"
#include "platform/app/window.h"
#include "platform/assets/asset_reader.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/games/games_service.h"
#include "platform/localization/localization.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/services/settings.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/sprite_atlas.h"

namespace engine {

namespace {
volatile std::sig_atomic_t g_terminate = 0;
void onSignal(int) { g_terminate = 1; }
// When game controllers are started: after this many frames and milliseconds of the window.
constexpr long kPadsAfterFrames = 30;
constexpr Uint64 kPadsAfterMs = 1000;
}  // namespace

void installTerminationHandlers() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);  // the terminal went away: the game goes away too
}
bool terminationRequested() { return g_terminate != 0; }

Runtime::Runtime(RunOptions o) : opt_(std::move(o)) {
  if (opt_.assetsDir.empty()) opt_.assetsDir = installedAssetsDir();
  clock_ = std::make_unique<SystemClock>();
  seed_ = opt_.seed ? *opt_.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
  random_ = std::make_unique<Random>(seed_);
  device_ = std::make_unique<DesktopDevice>(opt_.systemLanguage);
  assets_ = std::make_unique<AssetReader>(opt_.assetsDir);
  // A window catches up at most a tenth of a second per frame; a headless run is exact.
  if (!opt_.headless) stepper_ = FixedStep(FixedStep::kRate / 10);
}

struct Runtime::PhaseRules {
  std::vector<std::pair<std::string, ScriptCondition>> rules;
  std::string now;
  int screen = -1;
};

bool Runtime::loadPhases(const std::string& file) {
  std::string text, why;
  if (!FilePreferenceStore::readWholeFile(file, text, why)) {
    error_ = "cannot read the phases " + file + ": " + why;
    return false;
  }
  phases_ = std::make_unique<PhaseRules>();
  std::istringstream in(text);
  std::string line;
  for (int no = 1; std::getline(in, line); ++no) {
    std::istringstream words(line);
    std::string name, rest;
    if (!(words >> name) || name[0] == '#') continue;
    std::getline(words, rest);
    ScriptCondition c;
    if (!parseCondition(rest, c, why)) {
      error_ = file + ": line " + std::to_string(no) + ": " + why;
      return false;
    }
    phases_->rules.emplace_back(name, std::move(c));
  }
  return true;
}

void Runtime::notePhase() {
  // A screen's first drawing is told apart from a phase's (a measurement excuses neither).
  if (engine_->currentScreen() != phases_->screen) {
    phases_->screen = engine_->currentScreen();
    std::printf("SCREEN %d\n", phases_->screen);
  }
  std::string name = "other";
  for (auto& [n, c] : phases_->rules) {
    bool yes = false;
    std::string why;
    if (holds(*engine_, c, yes, why) && yes) {
      name = n;
      break;
    }
  }
  if (name != phases_->now) {
    phases_->now = name;
    std::printf("PHASE %s\n", name.c_str());
  }
  std::fflush(stdout);  // in order with what a measuring shim writes at the present
}

Runtime::~Runtime() {
  if (engine_) engine_->shutdown();
  // Only a run that got going writes: one refused at boot leaves the store as it found it.
  if (engine_ && prefs_) prefs_->save();
  engine_.reset();
}

void Runtime::usePreferences(std::unique_ptr<PreferenceStore> p, bool madeFresh) {
  prefs_ = std::move(p);
  storeFresh_ = madeFresh;
}
void Runtime::useClock(std::unique_ptr<Clock> c) {
  clock_ = std::move(c);
  ownClock_ = false;
}
void Runtime::useAdClient(std::unique_ptr<AdClient> a) { ads_ = std::move(a); }
void Runtime::useDevice(std::unique_ptr<Device> d) {
  device_ = std::move(d);
  ownDevice_ = false;
}

bool Runtime::loadScript() {
  // A folder opens as a file would and reads as nothing: it is said, not run as an empty script.
  std::string text, why;
  if (!FilePreferenceStore::readWholeFile(opt_.script, text, why)) {
    error_ = "cannot read the script " + opt_.script + ": " + why;
    scriptFailed_ = true;
    return false;
  }
  Script s;
  if (!s.parse(text, why)) {
    error_ = opt_.script + ": " + why;
    scriptFailed_ = true;
    return false;
  }
  // How the script's session began, where the command line leaves it open.
  const ScriptSettings& set = s.settings;
  if (set.seed && !opt_.seed) {
    opt_.seed = seed_ = *set.seed;
    random_ = std::make_unique<Random>(seed_);
  }
  if (set.startScreen && !opt_.startScreen) opt_.startScreen = set.startScreen;
  if (!set.systemLanguage.empty() && opt_.systemLanguage.empty()) {
    opt_.systemLanguage = set.systemLanguage;
    if (ownDevice_) device_ = std::make_unique<DesktopDevice>(opt_.systemLanguage);
  }
  if (!set.clockReadings.empty() && ownClock_) clock_ = std::make_unique<ReplayClock>(set.clockReadings);
  script_ = std::make_unique<ScriptPlayer>(std::move(s));
  return true;
}

bool Runtime::scriptSavesAllowed() {
  // A script's `save` lines replace what the store holds, and the game soon writes them back:
  // only a store this run made (a headless run's memory, --data-dir to a folder with no saves)
  // takes them. Refused before anything is written.
  if (script_->script().settings.saves.empty() || storeFresh_) return true;
  const std::string where = dataDir_.empty() ? std::string("this run's store") : dataDir_;
  error_ = opt_.script + ": its save lines would replace the saves in " + where +
           "; nothing was written. Play it headless without --data-dir, or with --data-dir naming a folder "
           "that holds no saves";
  scriptFailed_ = true;
  return false;
}

void Runtime::startRecording() {
  ScriptSettings start;
  start.seed = seed_;
  start.startScreen = opt_.startScreen;
  start.systemLanguage = device_->systemLanguage();
  for (const std::string& key : prefs_->keys())
    if (auto v = prefs_->getString(key)) start.saves[key] = *v;
  recorder_ = std::make_unique<Recorder>(start);
  clock_ = std::make_unique<RecordingClock>(std::move(clock_), *recorder_);
}

void Runtime::finishRecording() {
  if (!recorder_ || !engine_) return;
  recorder_->stepAt(engine_->time());
  recorder_->finish();
}
void Runtime::useAudio(std::unique_ptr<AudioService> a) { audio_ = std::move(a); }

bool Runtime::boot() {
  if (!opt_.script.empty() && !loadScript()) return false;
  device_->offeredCode = opt_.transferCode;
  if (!prefs_) {
    // The saves: <data-dir>/prefs.json, by default in the user's folder for the game. A headless
    // run without --data-dir (a check, a script) keeps them in memory and leaves the player's
    // own game alone.
    std::string dir = opt_.dataDir;
    const bool players = opt_.playersFolder || (dir.empty() && !opt_.headless);
    if (dir.empty() && !opt_.headless) dir = userDataDir();
    if (dir.empty()) {
      // A window with nowhere to save still plays, and the player is told that nothing is kept.
      if (!opt_.headless) devLog("no folder for saves; this run keeps them in memory only");
      prefs_ = std::make_unique<MemoryPreferenceStore>(opt_.headless ? StoreTrouble::None : StoreTrouble::NoPlace);
      storeFresh_ = true;
    } else {
      std::string warning;
      auto file = FilePreferenceStore::open(dir, &warning);
      if (!warning.empty()) devLog(warning);
      storeFresh_ = !players && file->foundNothing();
      // A window's saves are written beside its frames; a headless run's at once, where it
      // makes them (checks and tools read the folder as soon as a run ends or is killed).
      if (!opt_.headless) file->writeInBackground();
      prefs_ = std::move(file);
    }
    dataDir_ = dir;
  }
  if (script_ && !scriptSavesAllowed()) return false;
  // A recorded session starts from the saves it found.
  if (script_)
    for (auto& [key, value] : script_->script().settings.saves) prefs_->setString(key, value);
  // The window always keeps a recording (F9 saves it with a bug report); --record writes it out.
  if (!opt_.record.empty() || !opt_.headless) startRecording();
  if (!opt_.record.empty() && !recorder_->writeTo(opt_.record)) {
    error_ = "cannot write the recording " + opt_.record;
    return false;
  }
  if (const char* p = SDL_getenv("LITTLECELL_PHASES"); p && *p && !opt_.headless && !loadPhases(p)) return false;
  Settings::load(*assets_);
  SpriteAtlas::instance().setRoot(opt_.assetsDir + "/sprites");
  TextRenderer::instance().setPhraseModels(opt_.assetsDir + "/text/phrases");
  if (!Localization::instance().loadFile(opt_.assetsDir + "/localization/Localization.csv"))
    devLog("the game runs without its texts: every label shows its key");

  Services s;
  s.clock = clock_.get();
  s.random = random_.get();
  s.device = device_.get();
  s.prefs = prefs_.get();
  s.assets = assets_.get();
  if (!games_) games_ = std::make_unique<DesktopGamesService>();
  s.games = games_.get();
  if (!audio_) {
    // A window opens the sound device beside its first frame; a headless run opens none (it
    // costs tens of milliseconds and nobody listens) unless LITTLECELL_AUDIO=1 asks for one.
    const std::string dir = opt_.assetsDir + "/audio";
    const char* ask = SDL_getenv("LITTLECELL_AUDIO");
    if (!opt_.headless) audio_ = makeDeferredAudioService(dir);
    else if (ask && std::string(ask) == "1") audio_ = makeAudioService(dir);  // silent when no device opens
    else audio_ = std::make_unique<HeadlessAudio>(dir);
  }
  s.audio = audio_.get();
  if (!ads_) ads_ = std::make_unique<DesktopAdClient>();  // the desktop has no ad network: a stand-in
  s.ads = ads_.get();
  engine_ = std::make_unique<Engine>(s);
  if (recorder_) {
    engine_->setInputObserver([this](const Engine::InputSeen& in) { recorder_->input(*engine_, in); });
    if (script_) script_->onCall = [this](const std::string& op) { recorder_->call(op); };
  }
  if (!engine_->loadScreenNow(0)) {
    error_ = engine_->lastLoadError();
    return false;
  }
  return true;
}

bool Runtime::scriptStep() {
  if (!script_) return true;
  std::string why;
  if (!script_->runDue(*engine_, why)) {
    error_ = opt_.script + ": " + why;
    scriptFailed_ = true;
    return false;
  }
  return !script_->ended();  // an end line: the run stops before this step
}

void Runtime::applyInput() {
  for (const Input& in : pendingInput_) {
    switch (in.kind) {
      case Input::Kind::Press: engine_->queuePointer(Engine::Pointer::Down, in.x, in.y); break;
      case Input::Kind::Move: engine_->queuePointer(Engine::Pointer::Move, in.x, in.y); break;
      case Input::Kind::Release: engine_->queuePointer(Engine::Pointer::Up, in.x, in.y); break;
      case Input::Kind::Key: engine_->queueKey(static_cast<Engine::Key>(in.key)); break;
      case Input::Kind::Scroll: engine_->queueScroll(in.x, in.y, in.pixels); break;
      case Input::Kind::Text: engine_->queueText(in.text); break;
    }
  }
  pendingInput_.clear();
}

bool Runtime::logicStep() {
  if (recorder_) recorder_->stepAt(engine_->time());
  if (!scriptStep()) return false;
  applyInput();
  engine_->frame(FixedStep::kSecondsF);
  ++steps_;
  // --start-screen: screen 0's start-up has run in the first step; the screen follows at once.
  if (steps_ == 1 && opt_.startScreen && *opt_.startScreen != 0) return enterStartScreen();
  return true;
}

bool Runtime::held() const {
  return hold_.screen >= 0 && engine_->currentScreen() == hold_.screen && hold_.ran >= hold_.steps;
}

void Runtime::holdAt(int screen, long steps) { hold_ = {screen, steps, 0}; }

bool Runtime::advance(double seconds) {
  for (int n = stepper_.advance(seconds); n > 0 && !device_->quitRequested() && !held(); --n) {
    if (!logicStep()) return false;
    if (hold_.screen >= 0 && engine_->currentScreen() == hold_.screen) ++hold_.ran;
  }
  ++frames_;
  return true;
}

bool Runtime::step() { return advance(1.0 / opt_.fps); }

bool Runtime::takeInput(const SDL_Event& ev, SDL_Renderer* sdl) {
  // A finger arrives as the mouse's left button too (SDL's touch mouse: the first finger, on
  // the desktop and in the page); the renderer's logical size has already mapped it onto the
  // canvas. The engine decides what a press, its moves and its release were.
  if (!gamepads_) gamepads_ = std::make_unique<Gamepads>();
  if (gamepads_->handle(ev)) return true;
  const Device* device = engine_->services().device;
  if (device && device->typing()) {
    // A code being typed: the keyboard's characters, Backspace, and Enter while the focus ring
    // is away (with the ring on a control, Enter presses it). Space is a character then, not a
    // press.
    const SDL_Keycode sym = ev.type == SDL_KEYDOWN ? ev.key.keysym.sym : SDLK_UNKNOWN;
    if (ev.type == SDL_TEXTINPUT) {
      pendingInput_.push_back({Input::Kind::Text, 0, 0, 0, 0, ev.text.text});
      return true;
    }
    if (sym == SDLK_BACKSPACE) {
      pendingInput_.push_back({Input::Kind::Text, 0, 0, 0, 0, "\b"});
      return true;
    }
    if (sym == SDLK_SPACE) return true;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !ev.key.repeat && !engine_->focused()) {
      pendingInput_.push_back({Input::Kind::Text, 0, 0, 0, 0, "\n"});
      return true;
    }
  }
  if (const auto k = keyOf(ev)) {
    pendingInput_.push_back({Input::Kind::Key, 0, 0, 0, static_cast<int>(*k)});
  } else if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
    // A press on the letterbox bars lies off the canvas and presses nothing; it is not recorded
    // either (a script's press must be on the canvas). Its moves and release, which may stray
    // off the canvas, go on to the engine.
    if (!onCanvas(ev.button.x, ev.button.y)) return true;
    pointerDown_ = true;
    pendingInput_.push_back({Input::Kind::Press, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), 0});
  } else if (ev.type == SDL_MOUSEMOTION && pointerDown_) {
    pendingInput_.push_back({Input::Kind::Move, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), 0});
  } else if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT && pointerDown_) {
    pointerDown_ = false;
    pendingInput_.push_back(
        {Input::Kind::Release, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), 0});
  } else if (ev.type == SDL_MOUSEWHEEL) {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(sdl, mx, my, &lx, &ly);
    pendingInput_.push_back({Input::Kind::Scroll, lx, ly, static_cast<float>(ev.wheel.y) * 40.0f});
  } else {
    return false;
  }
  return true;
}

bool Runtime::present(Renderer& renderer) {
  // --start-screen: the screen loaded by the first step shows once it has run two steps of its
  // own. Until then its labels hold the layout's placeholders and what its first step asked for
  // (the room's furniture) comes in the next, so a cached picture of it would be made two or
  // three times in as many frames, the last time beside all the pictures of the times before;
  // the window keeps the frame before (a run held at that screen still shows it).
  const bool unstepped = startWaiting_ && steps_ < 3 && !held();
  if (!unstepped) startWaiting_ = false;
  if (!unstepped) {
    if (phases_) notePhase();
    // What this screen may draw next is rasterized beside this frame.
    SpriteAtlas::instance().prepareAhead(engine_->screenRoot(), engine_->persistentRoot());
    renderer.draw(*engine_);
    if (!toast_.empty()) {
      // Four seconds, the last half fading out.
      constexpr uint64_t kShown = 4000, kFade = 500;
      const uint64_t age = SDL_GetTicks64() - toastAt_;
      if (age >= kShown) toast_.clear();
      else renderer.drawToast(toast_, std::min(1.0f, static_cast<float>(kShown - age) / kFade));
    }
    SDL_RenderPresent(renderer.sdl());
  }
  SpriteAtlas::instance().endFrame(SDL_GetTicks64());
  audio_->pump();
  return !unstepped;
}

void setUpWindowRenderer(SDL_Renderer* sdl) {
  SpriteAtlas::instance().setPrepareAhead(true);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderSetLogicalSize(sdl, kCanvasWidth, kCanvasHeight);
}

bool Runtime::enterStartScreen() {
  startWaiting_ = true;
  engine_->LoadScreen(*opt_.startScreen);
  engine_->frame(0);
  if (engine_->currentScreen() == *opt_.startScreen) return true;
  error_ = "cannot start on screen " + std::to_string(*opt_.startScreen) + ": " + engine_->lastLoadError();
  startFailed_ = true;
  return false;
}

int Runtime::run() { return opt_.headless ? runHeadless() : runWindowed(); }

int Runtime::runHeadless() {
  // Without a frame limit: until the script has run (plus a second), else a second.
  long limit = opt_.frames ? *opt_.frames : -1;
  while (!device_->quitRequested() && !terminationRequested()) {
    if (limit < 0 && (!script_ || script_->done())) limit = frames_ + static_cast<long>(opt_.fps);
    if (limit >= 0 && frames_ >= limit) break;
    if (!step()) break;
  }
  finishRecording();
  scriptCutShort();
  // A failed script's picture shows where it failed; it is taken before the exit code is.
  const bool shot = opt_.screenshot.empty() || startFailed_ || saveScreenshot(opt_.screenshot);
  if (!shot) std::fprintf(stderr, "cannot save the screenshot %s\n", opt_.screenshot.c_str());
  if (scriptFailed_) {
    std::fprintf(stderr, "%s\n", error_.c_str());
    return 2;
  }
  if (startFailed_) {
    std::fprintf(stderr, "%s\n", error_.c_str());
    return 1;
  }
  return shot ? 0 : 1;
}

void Runtime::scriptCutShort() {
  if (!script_ || scriptFailed_ || startFailed_) return;
  const std::string left = script_->cutShort(*engine_);
  if (left.empty()) return;
  // A wait still going on is a check that never got its answer: a failure. Lines merely not
  // reached yet (a frame limit on a long script) are worth a log line.
  if (script_->waiting()) {
    error_ = opt_.script + ": " + left;
    scriptFailed_ = true;
  } else {
    devLog(opt_.script + ": " + left);
  }
}

bool Runtime::saveScreenshot(const std::string& path) {
  SoftwareCanvas canvas;
  if (!canvas.ok()) return false;
  canvas.draw(*engine_);
  return canvas.savePng(path);
}

std::string Runtime::dumpState() const {
  if (!finalDump_.empty()) return finalDump_;
  std::string out;
  for (auto& l : ClassFields::instance().dump()) out += l + "\n";
  return out;
}

namespace {
// A window's picture of the game: the frame drawn once more into a canvas-sized picture (reading
// the window would give only its letterboxed part, at the window's scale).
bool saveWindowPng(SDL_Renderer* sdl, Renderer& renderer, const Engine& e, const std::string& path) {
  SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = false;
  if (target && s && SDL_SetRenderTarget(sdl, target) == 0) {
    SDL_RenderSetLogicalSize(sdl, 0, 0);
    renderer.draw(e);
    ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
         IMG_SavePNG(s, path.c_str()) == 0;
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetLogicalSize(sdl, kCanvasWidth, kCanvasHeight);
  }
  if (s) SDL_FreeSurface(s);
  if (target) SDL_DestroyTexture(target);
  return ok;
}
}  // namespace

bool Runtime::saveBugReport(std::string* where) {
  // <data folder>/bug-reports/<UTC time>/: what the player did, where it led, what it looked
  // like and what the game logged on the way.
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  namespace fs = std::filesystem;
  const fs::path reports = fs::path(dataDir_.empty() ? "." : dataDir_) / "bug-reports";
  fs::path dir = reports / stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(dir, ec); ++n) dir = reports / (std::string(stamp) + "-" + std::to_string(n));
  fs::create_directories(dir, ec);
  bool ok = !ec;
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
    ok = ok && static_cast<bool>(out.flush());
  };
  if (ok) {
    write("recording.txt", recorder_ ? recorder_->textSoFar(engine_->time()) : std::string());
    write("state.txt", dumpState());
    std::string log;
    for (const std::string& l : DevLog::instance().lines()) log += l + "\n";
    write("log.txt", log);
    const std::string png = (dir / "screenshot.png").string();
    ok = ok && (windowShot_ ? windowShot_(png) : saveScreenshot(png));
  }
  if (where) *where = dir.string();
  devLog(ok ? "bug report saved in " + dir.string() : "cannot save a bug report in " + dir.string());
  // F9 leaves no other sign: the window says where the report went, the home folder as "~".
  std::string shown = dir.string();
  const char* home = std::getenv("HOME");
  if (home && *home && shown.rfind(std::string(home) + "/", 0) == 0) shown = "~" + shown.substr(std::strlen(home));
  toast_ = Localization::instance().format(ok ? "bug_report_saved" : "bug_report_failed", 0, {{"folder", shown}});
  toastAt_ = SDL_GetTicks64();
  return ok;
}

int Runtime::runWindowed() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  // Game controllers play as the keys do; without them the keyboard and the mouse still do.
  // They are started once the first screen has been drawn for a while, not beside its first
  // drawing, the most memory a run holds: SDL brings libudev and its device list with them.
  // Controllers already plugged in are announced then, as those plugged in later are.
  bool pads = false, padsTried = false;
  const Uint64 openedAt = SDL_GetTicks64();
  DesktopWindow window;
  std::string why;
  if (!window.open("Little Cell", opt_.dataDir, opt_.assetsDir + "/icon.svg", why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  SDL_Window* win = window.sdl();
  SDL_Renderer* sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl) {
    std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
    return 1;
  }
  setUpWindowRenderer(sdl);
  {
    Renderer renderer(sdl);
    windowShot_ = [&](const std::string& png) { return saveWindowPng(sdl, renderer, *engine_, png); };
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !device_->quitRequested() && !terminationRequested()) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) running = false;
        else if (window.handle(ev)) continue;
        else if (ev.type == SDL_KEYDOWN && !ev.key.repeat && ev.key.keysym.sym == SDLK_F9) saveBugReport();
        else takeInput(ev, sdl);
      }
      if (!running) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      if (!advance(dt)) break;
      if (!present(renderer)) SDL_Delay(1);  // nothing shown, nothing to wait for: the next step is soon
      if (!padsTried && frames_ >= kPadsAfterFrames && SDL_GetTicks64() - openedAt >= kPadsAfterMs) {
        padsTried = true;
        pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!pads) devLog(std::string("no game controllers: ") + SDL_GetError());
      }
      if (opt_.frames && frames_ >= *opt_.frames) break;
    }
    if (!opt_.screenshot.empty() && !saveWindowPng(sdl, renderer, *engine_, opt_.screenshot))
      std::fprintf(stderr, "cannot save the screenshot %s\n", opt_.screenshot.c_str());
    finishRecording();
    scriptCutShort();
    finalDump_ = dumpState();  // the state the session ended in, before the game goes away
    windowShot_ = nullptr;
    engine_->shutdown();  // the game goes away while its renderer still exists
  }
  window.remember();
  SDL_DestroyRenderer(sdl);
  gamepads_.reset();
  if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (scriptFailed_ || startFailed_) {
    std::fprintf(stderr, "%s\n", error_.c_str());
    return scriptFailed_ ? 2 : 1;
  }
  return 0;
}

}  // namespace engine
