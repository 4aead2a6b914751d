#include "platform/engine/engine.h"

#include <algorithm>
#include <string_view>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/assets/asset_reader.h"
#include "platform/engine/layout.h"
#include "platform/engine/screen_list.h"
#include "platform/services/devlog.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// Binds a component's declared references from a field → object map and collects its operations.
class BindingDeclarer : public Declarer {
 public:
  BindingDeclarer(Component* c, const std::map<std::string, Object*>& refs, std::string where)
      : Declarer(c), refs_(refs), where_(std::move(where)) {}
  std::string error;

 protected:
  Object* resolve(const char* field, bool required) override {
    auto it = refs_.find(field);
    Object* target = it == refs_.end() ? nullptr : it->second;
    if (target) self_->bindings_[field] = target;
    if (!target && required && error.empty()) error = where_ + " field " + field + ": not bound to an object";
    return target;
  }
  void wrongKind(const char* field, Object* target) override {
    if (error.empty()) error = where_ + " field " + field + ": object '" + target->name() + "' lacks the widget or component it needs";
  }
  void addOp(const char* name, std::function<void()> fn) override { self_->ops_[name] = std::move(fn); }

 private:
  const std::map<std::string, Object*>& refs_;
  std::string where_;
};

Engine::Engine(Services services) : services_(services) {
  current_ = this;
  persistent_ = std::make_unique<Object>("(persistent)");
  persistent_->engine_ = this;
  // Build index → layout file, as the app package lists them.
  if (services_.assets) {
    std::string text;
    if (services_.assets->readText("screens/screens.xml", text)) {
      ScreenList list = parseScreenList(text);
      if (!list.ok()) devLog(list.error);
      for (const std::string& why : list.skipped) devLog(why);
      screenFiles_ = std::move(list.files);
    } else {
      devLog("no screens/screens.xml in the app package");
    }
  }
}

Engine::~Engine() {
  shutdown();
  if (current_ == this) current_ = nullptr;
}

std::string Engine::layoutFileOf(int index) const {
  auto it = screenFiles_.find(index);
  return it == screenFiles_.end() ? std::string() : it->second;
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The game is going away: every component is disabled (persistent ones last), then destroyed.
  if (screen_) destroyTree(std::move(screen_));
  std::vector<std::unique_ptr<Object>> kids;
  while (!persistent_->children().empty()) kids.push_back(persistent_->detach(persistent_->children().front().get()));
  for (auto& k : kids) destroyTree(std::move(k));
  calls_.clear();
  gesture_ = {};
  gliding_.clear();
  focus_ = nullptr;
}

void Engine::applicationPause(bool paused) {
  if (shutDown_) return;
  const std::vector<Component*> live = order_;  // a component may go away while it answers
  for (Component* c : live)
    if (c && !c->destroyed_) c->onApplicationPause(paused);
}

// ---------------------------------------------------------------- screens

void Engine::LoadScreen(int index) { pendingScreen_ = index; }

namespace {
std::unique_ptr<Object> copyTree(const Object& src, std::map<const Object*, Object*>& map);
}

LayoutResult Engine::layoutOf(const std::string& file, const std::string& text, const ControllerLoader& controllers) {
  // A screen loaded again from the same text is copied from the tree built the first time.
  auto copyOf = [](const LayoutResult& from) {
    LayoutResult to;
    std::map<const Object*, Object*> map;
    to.root = copyTree(*from.root, map);
    for (auto& lc : from.components) to.components.push_back({map[lc.object], lc.className, lc.refs, lc.line});
    return to;
  };
  auto it = layouts_.find(file);
  if (it != layouts_.end() && it->second.text == text) return copyOf(it->second.built);
  LayoutResult layout = parseLayout(text, "screens/" + file, controllers);
  if (layout.ok()) layouts_[file] = {text, copyOf(layout)};
  return layout;
}

bool Engine::preloadScreen(int index) {
  const std::string file = layoutFileOf(index);
  std::string text;
  if (file.empty() || !services_.assets || !services_.assets->readText("screens/" + file, text)) return false;
  return layoutOf(file, text, controllerLoader()).ok();
}

ControllerLoader Engine::controllerLoader() {
  return [this](const std::string& name, std::string& err) -> std::shared_ptr<const AnimController> {
    std::string t;
    const std::string f = "animations/" + name + ".xml";
    if (!services_.assets->readText(f, t)) {
      err = "cannot read " + f;
      return nullptr;
    }
    return parseAnimController(t, f, err);
  };
}

bool Engine::loadScreenNow(int index) {
  const std::string file = layoutFileOf(index);
  auto failWith = [&](const std::string& why) {
    lastLoadError_ = "screen " + std::to_string(index) + ": " + why;
    devLog(lastLoadError_);
    return false;
  };
  if (file.empty()) return failWith("no layout in screens/screens.xml");
  std::string text;
  if (!services_.assets || !services_.assets->readText("screens/" + file, text))
    return failWith("cannot read screens/" + file);
  LayoutResult layout = layoutOf(file, text, controllerLoader());
  if (!layout.ok()) return failWith(layout.error);

  // Create and bind every component before anything goes live, so a bad binding leaves the old
  // screen untouched.
  std::vector<std::pair<Object*, std::unique_ptr<Component>>> made;
  // Objects by name, the first in depth-first order winning (as Object::find would find it).
  std::unordered_map<std::string_view, Object*> byName;
  std::vector<Object*> walk{layout.root.get()};
  while (!walk.empty()) {
    Object* o = walk.back();
    walk.pop_back();
    byName.try_emplace(o->name(), o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) walk.push_back(it->get());
  }
  for (auto& lc : layout.components) {
    auto c = createComponent(lc.className);
    const std::string where = "screen " + std::to_string(index) + " (" + file + ":" + std::to_string(lc.line) +
                              "): object '" + lc.object->name() + "' component " + lc.className;
    if (!c) return failWith(where + ": no such component class");
    std::map<std::string, Object*> refs;
    for (auto& [field, name] : lc.refs) {
      const auto found = byName.find(name);
      Object* target = found == byName.end() ? nullptr : found->second;
      if (!target) return failWith(where + " field " + field + ": no object named '" + name + "'");
      refs[field] = target;
    }
    c->object_ = lc.object;
    BindingDeclarer d(c.get(), refs, where);
    c->declare(d);
    if (!d.error.empty()) return failWith(d.error);
    for (auto& [field, _] : lc.refs)
      if (!c->bindings_.count(field)) return failWith(where + " field " + field + ": the component has no such field");
    made.emplace_back(lc.object, std::move(c));
  }

  // The old screen goes: its components are disabled and destroyed, its delayed calls dropped.
  if (screen_) destroyTree(std::move(screen_));
  screen_ = std::move(layout.root);
  screen_->engine_ = this;
  screenIndex_ = index;
  lastLoadError_.clear();
  std::vector<Component*> fresh;
  for (auto& [obj, c] : made) {
    Component* raw = obj->addComponent(std::move(c));
    raw->engine_ = this;
    registerLive(raw);
    fresh.push_back(raw);
  }
  // awake, then onEnable, per component in layout order.
  for (Component* c : fresh) {
    if (c->destroyed_) continue;
    c->awake();
    if (!c->destroyed_ && c->object_->activeInHierarchy()) {
      c->enabled_ = true;
      startsPending_ = true;
      c->onEnable();
    }
  }
  movePersistent();
  // Persistent components hear of it (also those the screen just made persistent). One may
  // make components as it hears: those come after and are left out.
  const size_t listeners = order_.size();
  for (size_t i = 0; i < listeners && i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c && !c->destroyed_ && c->enabled_ && isPersistent(c)) c->onScreenLoaded(index);
  }
  return true;
}

bool Engine::isPersistent(const Component* c) const {
  const Object* root = c->object_;
  while (root->parent()) root = root->parent();
  return root == persistent_.get();
}

void Engine::applyScreenLoad() {
  if (pendingScreen_ < 0) return;
  const int idx = pendingScreen_;
  pendingScreen_ = -1;
  // Whatever the app package is still reading finishes before a screen starts.
  if (services_.assets) services_.assets->deliver(true);
  loadScreenNow(idx);
}

Object* Engine::find(const std::string& name) const {
  if (screen_)
    if (Object* o = screen_->find(name)) return o;
  return persistent_->find(name);
}

Component* Engine::findComponent(std::string_view className) const {
  Component* fallback = nullptr;
  for (Component* c : order_) {
    if (!c || c->destroyed_ || className != c->className()) continue;
    const Object* root = c->object_;
    while (root->parent()) root = root->parent();
    if (root == screen_.get()) return c;  // the current screen's component before a persistent one
    if (!fallback) fallback = c;
  }
  return fallback;
}

// ---------------------------------------------------------------- objects

void Engine::registerLive(Component* c) {
  c->id_ = nextId_++;
  live_[c->id_] = c;
  order_.push_back(c);
  startsPending_ = true;
  ++componentsVersion_;
}

void Engine::forgetLive(Component* c) {
  ++componentsVersion_;
  live_.erase(c->id_);
  auto it = std::find(order_.begin(), order_.end(), c);
  if (it != order_.end()) {
    *it = nullptr;
    orderHoles_ = true;  // closed up at the end of the frame
  }
}

void Engine::markPersistent(Component* c) { toPersist_.push_back(c); }

void Engine::movePersistent() {
  for (Component* c : toPersist_) {
    if (!c || c->destroyed_) continue;
    Object* top = c->object_;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    if (top->parent() == persistent_.get() || !top->parent()) continue;
    auto owned = top->parent()->detach(top);
    persistent_->addChild(std::move(owned));
  }
  toPersist_.clear();
}

Component* Engine::attach(Object* obj, std::unique_ptr<Component> c, const std::map<std::string, Object*>& refs,
                          std::string* error) {
  c->object_ = obj;
  BindingDeclarer d(c.get(), refs, "object '" + obj->name() + "' component " + c->className());
  c->declare(d);
  if (!d.error.empty()) {
    devLog(d.error);
    if (error) *error = d.error;
    return nullptr;
  }
  Component* raw = obj->addComponent(std::move(c));
  if (obj->engine() == this) {
    raw->engine_ = this;
    registerLive(raw);
    raw->awake();
    if (!raw->destroyed_ && obj->activeInHierarchy()) {
      raw->enabled_ = true;
      startsPending_ = true;
      raw->onEnable();
    }
    movePersistent();
  }
  return raw;
}

namespace {
std::unique_ptr<Object> copyTree(const Object& src, std::map<const Object*, Object*>& map) {
  auto o = std::make_unique<Object>(src.name());
  o->localPosition = src.localPosition;
  o->localScale = src.localScale;
  o->localRotation = src.localRotation;
  o->alpha = src.alpha;
  o->cacheDrawing = src.cacheDrawing;
  for (auto& w : src.widgets()) o->addWidget(w->clone());
  map[&src] = o.get();
  for (auto& ch : src.children()) {
    if (ch->destroyed()) continue;
    o->addChild(copyTree(*ch, map));
  }
  if (!src.activeSelf()) o->SetActive(false);
  return o;
}
void collectComponents(const Object& src, std::vector<std::pair<const Object*, const Component*>>& out) {
  for (auto& c : src.components()) out.emplace_back(&src, c.get());
  for (auto& ch : src.children()) collectComponents(*ch, out);
}
}  // namespace

Object* Engine::Instantiate(const Object& tmpl, Object* parent) {
  std::map<const Object*, Object*> map;
  auto copy = copyTree(tmpl, map);
  // A copy starts shown even when its template is a hidden one.
  copy->SetActive(true);
  Object* raw = parent->addChild(std::move(copy));
  std::vector<std::pair<const Object*, const Component*>> comps;
  collectComponents(tmpl, comps);
  for (auto& [srcObj, srcComp] : comps) {
    auto c = createComponent(srcComp->className());
    if (!c) continue;
    // References into the template point at the copy; others stay as they were.
    std::map<std::string, Object*> refs;
    for (auto& [field, target] : srcComp->bindings()) {
      auto it = map.find(target);
      refs[field] = it == map.end() ? target : it->second;
    }
    attach(map[srcObj], std::move(c), refs);
  }
  return raw;
}

void Engine::destroyTree(std::unique_ptr<Object> obj) {
  // Components below go first (disable, then destroy), then the objects.
  std::vector<Object*> stack{obj.get()};
  std::vector<Component*> comps;
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    ++Object::treeVersion;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (c->enabled_) {
      c->enabled_ = false;
      c->onDisable();
    }
  }
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->id_) {
      c->onDestroy();
      forgetLive(c);
    }
  }
  // Freed at the end of the frame: pointers held during this frame stay valid (and say destroyed).
  graveyard_.push_back(std::move(obj));
}

void Engine::Destroy(Object* obj) {
  if (obj && !obj->destroyed_) toDestroy_.push_back(obj);
}

void Engine::DestroyImmediate(Object* obj) {
  if (!obj || obj->destroyed_) return;
  Object* p = obj->parent();
  if (!p) return;  // a root is never destroyed this way
  destroyTree(p->detach(obj));
}

void Engine::flushDestroys() {
  auto list = std::move(toDestroy_);
  toDestroy_.clear();
  for (Object* o : list) DestroyImmediate(o);
  forgetGoneInput();  // before their memory goes
  graveyard_.clear();
  if (orderHoles_) order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
  orderHoles_ = false;
}

// ---------------------------------------------------------------- input

void worldOf(const Object* o, float& x, float& y, float& sx, float& sy) {
  std::vector<const Object*> chain;
  for (const Object* p = o; p; p = p->parent()) chain.push_back(p);
  x = 0, y = 0, sx = 1, sy = 1;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Object* p = *it;
    x += (p->localPosition.x + p->animPosition.x) * sx;
    y += (p->localPosition.y + p->animPosition.y) * sy;
    sx *= p->localScale.x * p->animScale.x;
    sy *= p->localScale.y * p->animScale.y;
  }
}

bool insideRegion(const Object* o, const PanelWidget& panel, float cx, float cy) {
  float x, y, sx, sy;
  worldOf(o, x, y, sx, sy);
  const float px = cx - 360.0f, py = 640.0f - cy;
  return std::fabs(px - (x + panel.regionX * sx)) <= panel.regionW * std::fabs(sx) / 2 &&
         std::fabs(py - (y + panel.regionY * sy)) <= panel.regionH * std::fabs(sy) / 2;
}

namespace {
struct Hit {
  Object* obj = nullptr;
};
void hitTest(Object* o, float cx, float cy, Object*& best) {
  if (!o->activeSelf() || o->destroyed() || o->tappableWidgets() == 0) return;
  // Outside a clipping panel's region nothing below it can be tapped.
  if (auto* panel = o->get<PanelWidget>(); panel && panel->constrains() && !insideRegion(o, *panel, cx, cy)) return;
  if (auto* b = o->get<ButtonWidget>()) {
    float x, y, sx, sy;
    worldOf(o, x, y, sx, sy);
    const float px = cx - 360.0f, py = 640.0f - cy;
    if (std::fabs(px - x) <= b->hitWidth() * std::fabs(sx) / 2 &&
        std::fabs(py - y) <= b->hitHeight() * std::fabs(sy) / 2)
      best = o;
  }
  for (auto& ch : o->children()) hitTest(ch.get(), cx, cy, best);  // later in draw order wins
}
}  // namespace

void Engine::canvasCentreOf(const Object* o, float& cx, float& cy) const {
  float x, y, sx, sy;
  worldOf(o, x, y, sx, sy);
  cx = 360.0f + x, cy = 640.0f - y;
}

Object* Engine::buttonAt(float x, float y) const {
  Object* best = nullptr;
  if (screen_) hitTest(screen_.get(), x, y, best);
  hitTest(persistent_.get(), x, y, best);
  return best;
}

bool Engine::pressButton(Object* obj) {
  if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return false;
  auto* b = obj->get<ButtonWidget>();
  if (!b) return false;
  if (!b->interactable) return true;
  if (b->onTap) b->onTap();
  for (const std::string& op : b->ops) {
    const auto dot = op.find('.');
    const std::string cls = op.substr(0, dot), name = op.substr(dot + 1);
    // The nearest component of that class up the tree, else the screen's.
    Component* target = nullptr;
    for (Object* p = obj; p && !target; p = p->parent()) target = p->component(cls);
    if (!target) target = findComponent(cls);
    if (!target || !target->call(name)) devLog("button '" + obj->name() + "': no operation " + op);
  }
  return true;
}

bool Engine::callOperation(const std::string& classDotOp, std::string* error) {
  const auto dot = classDotOp.find('.');
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (dot == std::string::npos) return fail("expected Class.Operation, got \"" + classDotOp + "\"");
  const std::string cls = classDotOp.substr(0, dot), name = classDotOp.substr(dot + 1);
  Component* c = findComponent(cls);
  if (!c) return fail("no component " + cls + " on the current screen");
  if (!c->call(name)) return fail(cls + " has no operation " + name);
  return true;
}

Object* Engine::buttonUnder(const Object* o) const {
  // Where a finger on its centre would land: on whatever button is top-most there (a popup's
  // dim layer, a fade that holds the taps), as the player would find it.
  float px, py;
  canvasCentreOf(o, px, py);
  return buttonAt(px, py);
}

void Engine::handleInput() {
  auto scrolls = std::move(scrolls_);
  scrolls_.clear();
  for (auto& s : scrolls) {
    Object* o = scrollTargetAt(s.x, s.y, true);
    if (auto* t = o ? o->get<TextListWidget>() : nullptr) t->Scroll(s.pixels);
    else if (auto* sv = o ? o->get<ScrollViewWidget>() : nullptr) sv->Scroll(-s.pixels);  // toward the start
    if (inputObserver_) inputObserver_({InputSeen::Kind::Scroll, s.x, s.y, s.pixels, nullptr, false});
  }
  backDown_ = backQueued_;
  backQueued_ = false;
  if (backDown_ && inputObserver_) inputObserver_({InputSeen::Kind::Back});
  auto events = std::move(pointer_);
  pointer_.clear();
  bool first = true;
  for (auto& ev : events) handlePointer(ev, first);
  auto keys = std::move(keys_);
  keys_.clear();
  for (Key k : keys) handleKey(k, first);
  typed_ = std::move(textQueued_);
  textQueued_.clear();
  if (!typed_.empty()) keysInUse_ = false;  // typing puts the ring away, as a finger does
  stepGliding(dt_);
}

// ---------------------------------------------------------------- delayed calls

void Engine::schedule(Component* c, const std::string& op, float seconds) {
  if (!c || c->destroyed_ || !c->id_) return;
  calls_.push_back({c->id_, op, time_ + std::max(0.0f, seconds), callSeq_++});
}

void Engine::runDueCalls() {
  // Only calls that existed when the pass began; ones scheduled by them wait for the next frame.
  const uint64_t passStart = callSeq_;
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->seq < passStart && it->due <= time_ + 1e-6) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
  for (auto& call : due) {
    auto it = live_.find(call.componentId);
    if (it == live_.end()) continue;  // its component is gone
    if (!it->second->call(call.op)) devLog(std::string(it->second->className()) + ": no operation " + call.op + " to invoke");
  }
}

// ---------------------------------------------------------------- frame

void Engine::startPending() {
  // Most frames no component came or woke since the last pass: nothing to look for.
  if (!startsPending_) return;
  startsPending_ = false;
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->enabled_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::runUpdates() {
  if (updatersAt_ != componentsVersion_) {
    updaters_.clear();
    for (Component* c : order_)
      if (c && !c->noUpdate_) updaters_.push_back(c);
    updatersAt_ = componentsVersion_;
  }
  // Components that come during the pass wait for the next one, as they would in order_.
  const size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->enabled_ && c->started_ && !c->destroyed_ && !c->noUpdate_) c->update();
  }
}

void Engine::advanceOwn(Object* o, float dt) {
  for (size_t i = 0; i < o->widgets().size(); ++i)
    if (o->widgets()[i]->animates()) o->widgets()[i]->advance(dt);
}

void Engine::advanceWidgets(Object* o, float dt, int depth) {
  const bool enter = o->activeSelf() && !o->destroyed() && o->animatingWidgets() > 0;
  if (recordingWalk_) walkPlan_.push_back({o, depth, enter});
  if (!enter) return;
  advanceOwn(o, dt);
  advanceChildren(o, dt, depth);
}

void Engine::advanceChildren(Object* o, float dt, int depth) {
  // An animation event may add or remove children: walk a snapshot of the shown children that
  // have something to advance, kept on one scratch stack for the whole walk (indices, as deeper
  // levels may grow it).
  const size_t base = walk_.size();
  for (auto& ch : o->children())
    if (ch->animatingWidgets() > 0 && ch->activeSelf()) walk_.push_back(ch.get());
  const size_t end = walk_.size();
  for (size_t i = base; i < end; ++i)
    if (!walk_[i]->destroyed()) advanceWidgets(walk_[i], dt, depth + 1);
  walk_.resize(base);
}

void Engine::advanceWidgets(float dt) {
  const uint64_t at = Object::treeVersion;
  if (walkPlanAt_ == at) {
    // The tree is as it was when the plan was made: the walk would go the same way.
    for (size_t i = 0; i < walkPlan_.size(); ++i) {
      if (!walkPlan_[i].entered) continue;
      advanceOwn(walkPlan_[i].object, dt);
      if (Object::treeVersion != at) {
        walkPlanAt_ = ~uint64_t{0};
        advanceAfterChange(i, dt);
        return;
      }
    }
    return;
  }
  walkPlan_.clear();
  recordingWalk_ = true;
  if (screen_) advanceWidgets(screen_.get(), dt, 0);
  advanceWidgets(persistent_.get(), dt, 0);
  recordingWalk_ = false;
  walkPlanAt_ = Object::treeVersion == at ? at : ~uint64_t{0};
}

void Engine::advanceAfterChange(size_t at, float dt) {
  // The tree changed while the widgets of plan step `at` advanced. The walk goes on as it would
  // have: that object's children are looked at now; each level above keeps the children it had
  // looked at before the change (the plan's steps), and each of those is walked afresh.
  const WalkStep changed = walkPlan_[at];
  advanceChildren(changed.object, dt, changed.depth);
  int level = changed.depth;
  for (size_t j = at + 1; j < walkPlan_.size(); ++j) {
    const WalkStep& s = walkPlan_[j];
    if (s.depth > level) continue;  // below a step already walked afresh
    level = s.depth;
    if (!s.object->destroyed()) advanceWidgets(s.object, dt, s.depth);
  }
}

void Engine::frame(float dt) {
  if (shutDown_) return;
  dt_ = dt;
  time_ += dt;
  ++frameCount_;
  if (services_.assets) services_.assets->deliver(false);
  handleInput();
  startPending();
  runUpdates();
  runDueCalls();
  advanceWidgets(dt);
  movePersistent();
  flushDestroys();
  applyScreenLoad();
}

}  // namespace engine
