#pragma once
// The engine: screens by build index, the object trees, the frame loop, delayed calls, input and
// the platform services. One engine runs per process; game code reaches it through
// Engine::current().
//
// Order within a frame (docs/engine.md):
//   1. asset reads that finished are delivered
//   2. input: queued taps run their buttons' operations; a back key press is noted for the frame
//   3. components that have not started yet (and are shown) start
//   4. the per-frame step of every enabled component (screen, then persistent)
//   5. delayed calls that are due (a call scheduled during this pass waits for the next frame)
//   6. tweens and animators advance (animation events run here)
//   7. objects destroyed with Destroy() go away
//   8. a screen load asked for during the frame is applied
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/layout.h"
#include "platform/engine/object.h"

namespace engine {

class Clock;
struct AccessTree;
class Random;
class Device;
class PreferenceStore;
class AssetReader;
class AudioService;
class AdClient;
class GamesService;
class PanelWidget;

struct Services {
  Clock* clock = nullptr;
  Random* random = nullptr;
  Device* device = nullptr;
  PreferenceStore* prefs = nullptr;
  AssetReader* assets = nullptr;
  AudioService* audio = nullptr;
  AdClient* ads = nullptr;
  GamesService* games = nullptr;
};

class Engine {
 public:
  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current() { return current_; }
  Services& services() { return services_; }

  // ---- screens ----
  // Asks for a screen; it is loaded at the end of the current frame.
  void LoadScreen(int index);
  // Loads a screen now (start-up and tests). False, with the reason logged, when the layout is
  // missing or broken; the screen that was there stays.
  bool loadScreenNow(int index);
  // Reads and builds a screen's layout ahead of its first load (a later load copies it).
  bool preloadScreen(int index);
  int currentScreen() const { return screenIndex_; }
  bool screenLoadPending() const { return pendingScreen_ >= 0; }
  const std::string& lastLoadError() const { return lastLoadError_; }
  Object* screenRoot() const { return screen_.get(); }
  Object* persistentRoot() const { return persistent_.get(); }
  // A shown or hidden object by name: the current screen first, then the persistent objects.
  Object* find(const std::string& name) const;
  // The first component of a class: the current screen first, then the persistent ones.
  Component* findComponent(std::string_view className) const;
  template <class C>
  C* find() const { return dynamic_cast<C*>(findComponent(C::kClassName)); }
  // Bumped whenever a component comes or goes: a component looked up may be kept while it stays.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // ---- objects ----
  // A copy of a template (widgets and components) as the last child of parent.
  Object* Instantiate(const Object& tmpl, Object* parent);
  // Destroy(): gone at the end of the frame. DestroyImmediate(): gone now.
  void Destroy(Object* obj);
  void DestroyImmediate(Object* obj);
  // Builds a component onto an object (the layout loader and tests use it): awake and enable
  // run now when the object is part of a live tree.
  Component* attach(Object* obj, std::unique_ptr<Component> c, const std::map<std::string, Object*>& refs,
                    std::string* error = nullptr);

  // ---- frame ----
  void frame(float dt);
  double time() const { return time_; }
  float deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frameCount_; }

  // ---- input ----
  // A tap at canvas coordinates (0,0 top-left, 720×1280); handled in the next frame's input pass.
  // It is a finger coming down and lifting at one point within one step.
  void queueTap(float x, float y) { pointer_.push_back({PointerEvent::Kind::Tap, x, y, nullptr}); }
  void queueTapObject(Object* o) { pointer_.push_back({PointerEvent::Kind::Tap, 0, 0, o}); }
  // A finger (or the mouse's left button) coming down, moving and lifting at canvas coordinates,
  // handled in the next frame's input pass in the order they came; the moves of one frame count
  // as one, to where the finger was last. A tap is decided when the finger lifts: it presses the
  // button it came down on if it lifts over that button and did not drag a list on the way.
  // Past kTouchSlop along a list's axis, the finger drags the list under it (docs/engine.md).
  enum class Pointer { Down, Move, Up };
  void queuePointer(Pointer p, float x, float y);
  static constexpr float kTouchSlop = 20;  // canvas pixels: 10 CSS pixels on a 360-pixel phone
  // The button that a finger holds down now, drawn pressed (nullptr: none).
  Object* heldButton() const;
  void queueBack() { backQueued_ = true; }
  // A scroll over a canvas point (the mouse wheel: positive is up, toward older lines and the
  // start of a list) moves the text list or scroll view there.
  void queueScroll(float x, float y, float pixels) { scrolls_.push_back({x, y, pixels}); }
  bool backPressed() const { return backDown_; }
  // Whether a back key now would do something in the game (close a popup, open the quit
  // dialog). A front end whose back gesture can also leave the game asks this first (the page:
  // what the game leaves alone, the browser's back takes). The game says through setBackTaker.
  bool backTaken() const { return backTaker_ && backTaker_(); }
  void setBackTaker(std::function<bool()> f) { backTaker_ = std::move(f); }
  // Text typed on a keyboard while the game asks for it (Device::acceptTyping), handled in the
  // next frame's input pass: typed() is that frame's text, "\b" for the key that erases the
  // character before and "\n" for Enter.
  void queueText(const std::string& text) { textQueued_ += text; }
  const std::string& typed() const { return typed_; }
  // Keys (the keyboard, a game controller's d-pad and buttons, a script's `key` lines): the
  // arrows and Tab move the focus ring through the controls a tap could press, in reading order;
  // Enter or Space presses the one it is on, as a tap on it would; Back is the back key
  // (docs/engine.md, "Keys and the focus ring"). Handled in the next frame's input pass.
  enum class Key { Up, Down, Left, Right, Next, Previous, Press, Back };
  void queueKey(Key k);
  // The keys by the names scripts use: up, down, left, right, tab, shift-tab, enter, back.
  static bool keyNamed(std::string_view name, Key& k);
  // The controls a key reaches now: every shown button that a tap at its centre would press and
  // that does something (not one under a popup's dim layer, nor the dim layer itself), in
  // reading order: rows from the top, left to right within a row.
  std::vector<Object*> focusables() const;
  // The control the focus ring is on while keys are in use: when its control goes out of reach,
  // the first one in reading order (nullptr: no ring; a finger or the mouse puts it away until
  // the next key, and so does a screen where nothing can be reached).
  Object* focused() const;
  // What the input pass did with each input, as it handles it (a recording listens): a tap's
  // canvas point and the button it pressed (nullptr: none), a back key, a scroll, a finger's
  // press, move and release (a release names the button it pressed). A key that presses is
  // heard as a tap on its control; one that only moves the ring changes nothing in the game.
  struct InputSeen {
    enum class Kind { Tap, Back, Scroll, Press, Move, Release } kind;
    float x = 0, y = 0, pixels = 0;
    Object* pressed = nullptr;
    bool firstTap = false;  // no tap of this frame ran before it
  };
  void setInputObserver(std::function<void(const InputSeen&)> f) { inputObserver_ = std::move(f); }
  // The list (scroll view or text list) that a finger at a canvas point would drag: the top-most
  // shown one there that no button outside it covers, or nullptr.
  Object* listAt(float x, float y) const;
  // The canvas point at an object's centre: where a tap on the object lands.
  void canvasCentreOf(const Object* o, float& x, float& y) const;
  // The top-most shown button under a canvas point, or nullptr.
  Object* buttonAt(float x, float y) const;
  // The button a tap on this object would press: the top-most one at its centre, or nullptr.
  Object* buttonUnder(const Object* o) const;
  // Runs a button's bindings as a tap would (false when the object has no shown button).
  bool pressButton(Object* obj);
  // The screen for a screen reader: the controls of focusables() with their names, the shown
  // texts and the open popup, in reading order (access_tree.cpp).
  AccessTree accessTree() const;
  // Presses control `id` of the tree as it stands now, as Enter on the focus ring does (a tap on
  // it in the next input pass), when it still has that name; else the first one that has it.
  // False when no control has that name.
  bool pressAccessible(size_t id, const std::string& name);
  // Runs "Class.Operation" on the component of that class (current screen first).
  bool callOperation(const std::string& classDotOp, std::string* error = nullptr);

  // ---- delayed calls ----
  void schedule(Component* c, const std::string& op, float seconds);
  size_t pendingCalls() const { return calls_.size(); }

  // ---- component bookkeeping (used by Object and Component) ----
  void markPersistent(Component* c);
  void registerLive(Component* c);
  void forgetLive(Component* c);
  // Disables and destroys everything (persistent components too): the game is going away.
  void shutdown();
  // The game goes to the background (true) or comes back (false): every live component hears it.
  void applicationPause(bool paused);
  bool isShutDown() const { return shutDown_; }

  // Where each screen's layout lives (assets/screens/screens.xml).
  std::string layoutFileOf(int index) const;

 private:
  friend class Object;  // an object shown again wakes its components
  struct Call {
    uint64_t componentId;
    std::string op;
    double due;
    uint64_t seq;
  };
  void applyScreenLoad();
  bool isPersistent(const Component* c) const;
  LayoutResult layoutOf(const std::string& file, const std::string& text, const ControllerLoader& controllers);
  ControllerLoader controllerLoader();
  void destroyTree(std::unique_ptr<Object> obj);
  void startPending();
  void runUpdates();
  void runDueCalls();
  void advanceWidgets(float dt);                      // the frame's tween and animation pass
  void advanceWidgets(Object* o, float dt, int depth);  // the walk itself, below o
  void advanceOwn(Object* o, float dt);
  void advanceChildren(Object* o, float dt, int depth);
  void advanceAfterChange(size_t at, float dt);
  void flushDestroys();
  void movePersistent();
  void handleInput();
  // Fingers and lists (touch.cpp).
  struct PointerEvent {
    enum class Kind { Tap, Down, Move, Up } kind;
    float x, y;
    Object* object;
  };
  void handlePointer(const PointerEvent& ev, bool& first);
  void fingerDown(float x, float y);
  void fingerMove(float x, float y);
  Object* fingerUp(float x, float y);
  bool catchListAt(float x, float y);
  void glide(Object* list);
  void stepGliding(float dt);
  void forgetGoneInput();
  Object* scrollTargetAt(float x, float y, bool wheel) const;
  bool drawnAfter(const Object* a, const Object* b) const;
  // Keys and the focus ring (focus.cpp).
  void handleKey(Key k, bool& first);
  bool focusable(Object* o) const;

  static Engine* current_;
  Services services_;
  std::unique_ptr<Object> screen_;
  std::unique_ptr<Object> persistent_;
  int screenIndex_ = -1;
  int pendingScreen_ = -1;
  std::string lastLoadError_;
  double time_ = 0;
  float dt_ = 0;
  uint64_t frameCount_ = 0;
  std::vector<PointerEvent> pointer_;
  // The finger on the canvas now, from its press to its release.
  struct Gesture {
    bool down = false;
    float x0 = 0, y0 = 0;      // where it came down
    Object* button = nullptr;  // the button it would press; none once it drags a list
    bool over = false;         // it is over that button now
    Object* list = nullptr;    // the list it may drag
    bool dragging = false;
    float fromX = 0, fromY = 0, grab = 0;         // where the drag took the list, and the list's position then
    float scaleX = 1, scaleY = 1;                 // the list's scale on the canvas
    std::vector<std::pair<double, float>> trail;  // (time, position asked for) of the drag's last moments
  } gesture_;
  std::vector<Object*> gliding_;  // lists moving on their own (after a fling, springing back)
  std::vector<Object*> walk_;  // scratch stack of advanceWidgets
  // The animation pass's walk as it went (each object it looked at, its depth, whether it went
  // in), replayed while the tree is as it was: most frames nothing is added, removed or shown.
  struct WalkStep {
    Object* object;
    int depth;
    bool entered;
  };
  std::vector<WalkStep> walkPlan_;
  uint64_t walkPlanAt_ = ~uint64_t{0};  // the tree's version the plan holds for
  bool recordingWalk_ = false;
  struct Scroll {
    float x, y, pixels;
  };
  std::vector<Scroll> scrolls_;
  bool backQueued_ = false, backDown_ = false;
  std::vector<Key> keys_;
  std::string textQueued_, typed_;
  mutable Object* focus_ = nullptr;  // where the ring is (kept while a fade covers it)
  bool keysInUse_ = false;   // a key came after the last finger
  std::function<bool()> backTaker_;
  std::function<void(const InputSeen&)> inputObserver_;
  std::deque<Call> calls_;
  uint64_t callSeq_ = 0;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, Component*> live_;
  std::vector<Component*> order_;  // live components in the order they were created
  bool orderHoles_ = false;        // order_ has entries of components gone this frame
  bool startsPending_ = false;
  uint64_t componentsVersion_ = 0;
  // order_ without the components that have nothing to do each frame, made again when a
  // component comes or goes (a component's memory outlives its frame, so the list stays safe).
  std::vector<Component*> updaters_;
  uint64_t updatersAt_ = ~uint64_t{0};     // a component came or was enabled: it may wait for its start()
  std::vector<Object*> toDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Component*> toPersist_;
  bool shutDown_ = false;
  std::map<int, std::string> screenFiles_;
  // Each layout as first built, by file, with the text it was built from.
  struct BuiltLayout {
    std::string text;
    LayoutResult built;
  };
  std::map<std::string, BuiltLayout> layouts_;
};

// Where an object stands and how it is scaled on the canvas, in the engine's centred
// coordinates (y up): what hit tests and drags measure with.
void worldOf(const Object* o, float& x, float& y, float& sx, float& sy);

// Whether a canvas point (x right, y down) lies in the region of `panel`, a panel on `o`: what a
// clipping panel lets be seen and tapped, and where a scroll view takes a drag.
bool insideRegion(const Object* o, const PanelWidget& panel, float cx, float cy);

}  // namespace engine
