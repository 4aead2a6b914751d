// The page's program: the game in a browser tab. The page (index.html) turns its URL parameters
// into the same options the desktop takes, pre.js mounts the saves; this file runs the frame
// loop from the browser's animation frames, the runtime stepping the game at its fixed rate and
// drawing it as the desktop window does.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/app/object_ref.h"
#include "platform/app/options.h"
#include "platform/assets/late_files.h"
#include "platform/engine/access_tree.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/localization/localization.h"
#include "platform/render/renderer.h"
#include "platform/services/devlog.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"
#include "platform/web/web_device.h"
#include "platform/web/web_prefs.h"

namespace engine {
namespace {

struct WebApp {
  RunOptions options;
  std::unique_ptr<Runtime> runtime;
  WebDevice* device = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  double lastMs = 0;
  bool stopped = false;
  bool looping = false;  // the frame loop is set
  bool dumped = false;
  int cssW = 0, cssH = 0;
  int drawnScreen = -1;
  std::string language;  // the page is told when it changes (its faces, the next start's guess)
  AccessWatch access;    // the screen reader's mirror is sent the tree when it changes (mirror.js)
  long accessFrames = 0;
  // Main-thread time since the last reading (the benchmark): steps, and the rest of the frames
  // (input, drawing), so that a frame is one step and one drawing however many steps it ran.
  double stepMs = 0, otherMs = 0;
  long stepsTimed = 0, framesTimed = 0;
};

WebApp* g_app = nullptr;

// The canvas follows its element's size, drawn at the device's pixel ratio (SDL's high-DPI
// window makes the drawing buffer CSS size x devicePixelRatio), so text stays crisp on phones.
void followCanvasSize(WebApp& a) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  if (iw > 0 && ih > 0 && (iw != a.cssW || ih != a.cssH)) {
    a.cssW = iw;
    a.cssH = ih;
    SDL_SetWindowSize(a.window, iw, ih);
  }
}

void finish(WebApp& a) {
  if (a.options.dumpState && !a.dumped) {
    a.dumped = true;
    std::fputs(a.runtime->dumpState().c_str(), stdout);
    std::fflush(stdout);
  }
}

// Ends the frame loop; the page learns why ("quit", "error" with the reason, ...).
void stop(WebApp& a, const char* why, const std::string& detail = {}) {
  if (a.stopped) return;
  a.stopped = true;
  finish(a);
  devLog(std::string("web: the game stopped (") + why + ")");
  emscripten_cancel_main_loop();
  EM_ASM({ if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0), UTF8ToString($1)); }, why, detail.c_str());
}

void frame(void* p) {
  WebApp& a = *static_cast<WebApp*>(p);
  if (a.stopped) return;
  const double start = emscripten_get_now();
  followCanvasSize(a);
  Runtime& rt = *a.runtime;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) rt.takeInput(ev, a.sdl);
  // The first frame counts as one display frame; a stalled tab (hidden, paused) resumes where it
  // was rather than racing to catch up (the runtime caps the steps of a frame).
  const double now = emscripten_get_now();
  const double seconds = a.lastMs == 0 ? 1.0 / a.options.fps : (now - a.lastMs) / 1000.0;
  a.lastMs = now;
  const long stepsBefore = rt.logicSteps();
  const bool going = rt.advance(seconds);
  a.stepMs += emscripten_get_now() - now;
  a.stepsTimed += rt.logicSteps() - stepsBefore;
  if (!going) {
    std::fprintf(stderr, "%s\n", rt.error().c_str());
    stop(a, "error", rt.error());
    return;
  }
  rt.present(*a.renderer);
  a.otherMs += emscripten_get_now() - start;
  ++a.framesTimed;
  if (Localization::instance().language() != a.language) {
    a.language = Localization::instance().language();
    EM_ASM({ if (Module.languageInUse) Module.languageInUse(UTF8ToString($0)); }, a.language.c_str());
  }
  // Looked at every third frame (about 16 us a look on the play screen, bench_access): a text the
  // game set, a popup that came in, are in the mirror within a twentieth of a second; the page
  // rebuilds nothing while the tree stays the same.
  if (++a.accessFrames % 3 == 0 && a.access.refresh(rt.engine()))
    EM_ASM({ if (Module.onAccessTree) Module.onAccessTree(UTF8ToString($0)); }, a.access.json().c_str());
  if (rt.engine().currentScreen() != a.drawnScreen) {
    a.drawnScreen = rt.engine().currentScreen();
    EM_ASM({ if (Module.onScreenDrawn) Module.onScreenDrawn($0); }, a.drawnScreen);
  }
  if (a.options.frames && rt.displayFrames() >= *a.options.frames) stop(a, "frame limit");
  else if (a.device->quitRequested()) stop(a, "quit");
}

}  // namespace
}  // namespace engine

extern "C" {
void web_sdl_runtime();  // library.js: what SDL's JavaScript needs linked in

// The page is hidden or going away (pre.js): what a closed tab must not lose is written now,
// the time the game went away among it; the saves' flush to IndexedDB follows.
EMSCRIPTEN_KEEPALIVE void web_pause(int paused) {
  if (engine::g_app && engine::g_app->runtime) engine::g_app->runtime->engine().applicationPause(paused != 0);
}
// The page's back gesture (history) and its own back button land here, when the game takes
// the key now (web_back_taken); else the browser's back leaves the page.
EMSCRIPTEN_KEEPALIVE void web_key_back() {
  if (engine::g_app && engine::g_app->runtime) engine::g_app->runtime->engine().queueBack();
}
// Files the page downloaded after the start are in the file system (loader.js): with faces
// among them text is drawn anew (every text once: a frame's work), and the music that waited
// for its clip starts.
EMSCRIPTEN_KEEPALIVE void web_files_arrived(int faces) {
  engine::WebApp* a = engine::g_app;
  if (!a || !a->runtime) return;
  if (faces) {
    engine::TextRenderer::instance().reloadFonts();
    if (a->renderer) a->renderer->forgetText();
  }
  if (engine::AudioService* audio = a->runtime->engine().services().audio) audio->filesArrived();
}
EMSCRIPTEN_KEEPALIVE int web_back_taken() {
  return engine::g_app && engine::g_app->runtime && engine::g_app->runtime->engine().backTaken() ? 1 : 0;
}
// Another copy of the game took the saves (pre.js): this one stops where it is.
EMSCRIPTEN_KEEPALIVE void web_stop() {
  if (engine::g_app && engine::g_app->looping) {
    engine::stop(*engine::g_app, "taken over");
  } else if (engine::g_app && !engine::g_app->stopped) {
    engine::g_app->stopped = true;  // main() does not start the loop
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped("taken over", ""); });
  }
}
// For the browser tests, which play by real touches: the screen shown, and the name of the
// button under a canvas point (720x1280) so that a test knows where to touch.
EMSCRIPTEN_KEEPALIVE int web_screen() {
  return engine::g_app && engine::g_app->runtime ? engine::g_app->runtime->engine().currentScreen() : -1;
}
EMSCRIPTEN_KEEPALIVE const char* web_button_at(float x, float y) {
  static std::string name;
  engine::Object* o = engine::g_app && engine::g_app->runtime ? engine::g_app->runtime->engine().buttonAt(x, y) : nullptr;
  name = o ? o->name() : std::string();
  return name.c_str();
}
// A button of the screen reader's mirror was pressed: its control in the tree as the page last
// had it (by id, or by name when the tree moved on), pressed as Enter on the focus ring does.
EMSCRIPTEN_KEEPALIVE int web_access_press(int id, const char* name) {
  if (!engine::g_app || !engine::g_app->runtime || id < 0 || !name) return 0;
  return engine::g_app->runtime->engine().pressAccessible(static_cast<size_t>(id), name) ? 1 : 0;
}
// The name of the control the focus ring is on ("" for none): the browser tests play by keys.
EMSCRIPTEN_KEEPALIVE const char* web_focused() {
  static std::string name;
  engine::Object* o = engine::g_app && engine::g_app->runtime ? engine::g_app->runtime->engine().focused() : nullptr;
  name = o ? o->name() : std::string();
  return name.c_str();
}
// Where the list a finger at a canvas point would drag stands (its scroll position), or NaN
// when there is none: the browser tests swipe and look.
EMSCRIPTEN_KEEPALIVE double web_list_position(float x, float y) {
  engine::Object* o = engine::g_app && engine::g_app->runtime ? engine::g_app->runtime->engine().listAt(x, y) : nullptr;
  if (auto* sv = o ? o->get<engine::ScrollViewWidget>() : nullptr) return sv->scrollPosition();
  if (auto* t = o ? o->get<engine::TextListWidget>() : nullptr) return t->scrollPosition();
  return std::nan("");
}
EMSCRIPTEN_KEEPALIVE void web_hold(int screen, int steps) {
  if (engine::g_app && engine::g_app->runtime) engine::g_app->runtime->holdAt(screen, steps);
}
// The game's picture drawn by the software canvas the desktop's approved pictures come from,
// as a PNG in the page's file system (the tests compare it with them).
EMSCRIPTEN_KEEPALIVE int web_canvas_png(const char* path) {
  if (!engine::g_app || !engine::g_app->runtime) return 0;
  engine::SoftwareCanvas canvas;
  if (!canvas.ok()) return 0;
  canvas.draw(engine::g_app->runtime->engine());
  return canvas.savePng(path) ? 1 : 0;
}
// The main-thread time of one frame (one step, input and drawing) since the last call, in ms.
EMSCRIPTEN_KEEPALIVE double web_frame_ms() {
  engine::WebApp* a = engine::g_app;
  if (!a || a->framesTimed == 0 || a->stepsTimed == 0) return 0;
  const double step = a->stepMs / static_cast<double>(a->stepsTimed);
  const double rest = (a->otherMs - a->stepMs) / static_cast<double>(a->framesTimed);
  a->stepMs = a->otherMs = 0;
  a->stepsTimed = a->framesTimed = 0;
  return step + rest;
}
// How many glyphs of text, shaped as it is drawn in language column `column`, are .notdef boxes.
EMSCRIPTEN_KEEPALIVE int web_missing_glyphs(const char* column, const char* text, int bold) {
  auto& r = engine::TextRenderer::instance();
  r.setLanguage(column);
  const int n = r.missingGlyphs(text, bold != 0);
  r.setLanguage(engine::Localization::instance().language());
  return n;
}
// What a shown label says, by its key when it has one (the browser tests read the save notice);
// empty when the object is not there, is hidden or is no label.
EMSCRIPTEN_KEEPALIVE const char* web_label(const char* ref) {
  static std::string out;
  out.clear();
  engine::ObjectRef r;
  std::string error;
  if (!engine::g_app || !engine::g_app->runtime || !r.parse(ref, error)) return out.c_str();
  const engine::Object* o = r.resolve(engine::g_app->runtime->engine());
  const auto* label = o && o->activeInHierarchy() ? o->get<engine::LabelWidget>() : nullptr;
  if (label) out = label->key().empty() ? label->text() : label->key();
  return out.c_str();
}
// The state dump of --dump-state, on demand (the browser tests read it).
EMSCRIPTEN_KEEPALIVE const char* web_dump_state() {
  static std::string text;
  text = engine::g_app && engine::g_app->runtime ? engine::g_app->runtime->dumpState() : std::string();
  return text.c_str();
}
}

int main(int argc, char** argv) {
  using namespace engine;
  auto* app = new WebApp;  // lives as long as the page: the main loop outlives main()
  g_app = app;
  std::string error;
  if (!parseOptions(argc, argv, app->options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (app->options.dataDir.empty()) app->options.dataDir = kWebSavesDir;
  if (app->options.assetsDir.empty()) app->options.assetsDir = "/assets";  // the page's package
  app->options.headless = false;
  // The page knows which files come later and fetches them when asked.
  late_files::setSource([](const std::string& path) {
    return EM_ASM_INT({ return Module.lateFile ? Module.lateFile(UTF8ToString($0)) : 0; }, path.c_str()) != 0;
  });
  web_sdl_runtime();
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  // A touch is a tap, never also a hover or a second synthetic click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  app->runtime = std::make_unique<Runtime>(app->options);
  auto device = std::make_unique<WebDevice>(app->options.systemLanguage);
  app->device = device.get();
  app->runtime->useDevice(std::move(device));
  // A script's saves go only into a store that holds nothing yet (Runtime::boot refuses them
  // otherwise, before anything is written).
  auto prefs = openWebPreferenceStore(app->options.dataDir);
  const bool fresh = prefs->foundNothing();
  app->runtime->usePreferences(std::move(prefs), fresh);
  // The sound device opens beside the first frame, as in the window; the first touch lets the
  // browser start it (pre.js).
  app->runtime->useAudio(makeDeferredAudioService(app->options.assetsDir + "/audio"));
  if (!app->runtime->boot()) {
    std::fprintf(stderr, "%s\n", app->runtime->error().c_str());
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped("error", UTF8ToString($0)); }, app->runtime->error().c_str());
    return app->runtime->scriptFailed() ? 2 : 1;
  }
  app->window = SDL_CreateWindow("Little Cell", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 450, 800,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  app->sdl = app->window ? SDL_CreateRenderer(app->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                         : nullptr;
  if (!app->sdl) {
    std::fprintf(stderr, "cannot draw in the page: %s\n", SDL_GetError());
    return 1;
  }
  setUpWindowRenderer(app->sdl);
  app->renderer = std::make_unique<Renderer>(app->sdl);
  EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
  if (app->stopped) return 0;  // another copy took the saves while this one started
  app->looping = true;
  emscripten_set_main_loop_arg(frame, app, 0, 0);
  return 0;
}
