// Fingers, the mouse and the wheel on the canvas: taps decided when the finger lifts, lists
// dragged, flung and sprung back (docs/engine.md, "Fingers and lists").
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {
// A list moving faster than this (pixels a second) is stopped by a finger that comes down on
// it, and that finger presses nothing: the player meant to stop it.
constexpr float kCatchSpeed = 50;
// How far back the speed of a fling is measured.
constexpr double kFlingWindow = 0.1;

Scrollable* scrollableOf(Object* o) {
  if (!o) return nullptr;
  if (auto* sv = o->get<ScrollViewWidget>()) return sv;
  if (auto* t = o->get<TextListWidget>()) return t;
  return nullptr;
}

bool inside(const Object* o, const Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The top-most shown text list or scroll view whose area holds the point.
void listsAt(Object* o, float cx, float cy, Object*& best) {
  if (!o->activeSelf() || o->destroyed()) return;
  float x, y, sx, sy;
  worldOf(o, x, y, sx, sy);
  const float px = cx - 360.0f, py = 640.0f - cy;
  if (auto* t = o->get<TextListWidget>())
    if (std::fabs(px - x) <= t->width * std::fabs(sx) / 2 && std::fabs(py - y) <= t->height * std::fabs(sy) / 2)
      best = o;
  if (o->get<ScrollViewWidget>())
    if (auto* p = o->get<PanelWidget>(); p && insideRegion(o, *p, cx, cy)) best = o;
  for (auto& ch : o->children()) listsAt(ch.get(), cx, cy, best);
}
}  // namespace

bool Engine::drawnAfter(const Object* a, const Object* b) const {
  std::vector<const Object*> pa, pb;  // root first
  for (const Object* p = a; p; p = p->parent()) pa.insert(pa.begin(), p);
  for (const Object* p = b; p; p = p->parent()) pb.insert(pb.begin(), p);
  if (pa.front() != pb.front()) return pa.front() == persistent_.get();  // drawn above every screen
  size_t i = 0;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pb.size()) return i < pa.size();  // a is below b in the tree: drawn after it
  if (i == pa.size()) return false;
  for (auto& ch : pa[i - 1]->children()) {
    if (ch.get() == pa[i]) return false;
    if (ch.get() == pb[i]) return true;
  }
  return false;
}

Object* Engine::scrollTargetAt(float x, float y, bool wheel) const {
  Object* list = nullptr;
  if (screen_) listsAt(screen_.get(), x, y, list);
  listsAt(persistent_.get(), x, y, list);
  if (!list) return nullptr;
  // A popup's dim layer (or any button outside the list) drawn over it keeps it from the finger.
  if (Object* b = buttonAt(x, y); b && !inside(b, list) && drawnAfter(b, list)) return nullptr;
  if (!wheel && !scrollableOf(list)->draggable) return nullptr;
  return list;
}

Object* Engine::listAt(float x, float y) const { return scrollTargetAt(x, y, false); }

void Engine::queuePointer(Pointer p, float x, float y) {
  using K = PointerEvent::Kind;
  const K kind = p == Pointer::Down ? K::Down : p == Pointer::Move ? K::Move : K::Up;
  if (kind == K::Move && !pointer_.empty() && pointer_.back().kind == K::Move) {
    pointer_.back().x = x, pointer_.back().y = y;  // where the finger was last in this frame
    return;
  }
  pointer_.push_back({kind, x, y, nullptr});
}

Object* Engine::heldButton() const {
  const Gesture& g = gesture_;
  if (!g.down || g.dragging || !g.over || !g.button || g.button->destroyed() || !g.button->activeInHierarchy())
    return nullptr;
  auto* b = g.button->get<ButtonWidget>();
  return b && b->interactable && !b->blocksOnly() ? g.button : nullptr;
}

void Engine::handlePointer(const PointerEvent& ev, bool& first) {
  using K = PointerEvent::Kind;
  switch (ev.kind) {
    case K::Tap: {
      Object* o = ev.object;
      float px = ev.x, py = ev.y;
      if (o && !o->destroyed() && o->activeInHierarchy()) {
        // A tap on an object lands where a finger on its centre would (as buttonUnder finds it;
        // the point is kept for the observer).
        canvasCentreOf(o, px, py);
        if (Object* top = buttonAt(px, py)) o = top;
      } else if (!o) {
        o = buttonAt(ev.x, ev.y);
      } else {
        return;  // its object went away or was hidden before the tap came: nothing to press
      }
      // A tap on a list that is gliding stops it and presses nothing.
      if (catchListAt(px, py)) o = nullptr;
      // The observer hears of the tap before the button acts, while the tree is as it was tapped.
      const bool pressable = o && !o->destroyed() && o->activeInHierarchy() && o->get<ButtonWidget>();
      if (inputObserver_) inputObserver_({InputSeen::Kind::Tap, px, py, 0, pressable ? o : nullptr, first});
      first = false;
      if (pressable) pressButton(o);
      return;
    }
    case K::Down:
      keysInUse_ = false;  // a finger or the mouse: the ring goes away until the next key
      if (inputObserver_) inputObserver_({InputSeen::Kind::Press, ev.x, ev.y});
      fingerDown(ev.x, ev.y);
      return;
    case K::Move:
      if (!gesture_.down) return;  // the mouse going over the canvas: nothing
      if (inputObserver_) inputObserver_({InputSeen::Kind::Move, ev.x, ev.y});
      fingerMove(ev.x, ev.y);
      return;
    case K::Up: {
      if (!gesture_.down) return;
      // The tree as it was when the finger lifted: the observer hears before the button acts.
      Object* o = fingerUp(ev.x, ev.y);
      if (inputObserver_) inputObserver_({InputSeen::Kind::Release, ev.x, ev.y, 0, o, first});
      if (o) {
        first = false;
        pressButton(o);
      }
      return;
    }
  }
}

bool Engine::catchListAt(float x, float y) {
  if (gliding_.empty()) return false;  // nothing moves: no need to look (most taps)
  Object* list = listAt(x, y);
  Scrollable* s = scrollableOf(list);
  if (!s || !s->moving()) return false;
  const bool caught = s->speed() > kCatchSpeed;
  s->hold();
  s->release(0);  // past a limit it still springs back; within them it rests at the next step
  return caught;
}

void Engine::fingerDown(float x, float y) {
  // A finger whose lift never came (the mouse let go outside the window): its list is let go
  // where it stands, springing back if it was pulled past an end; it pressed nothing.
  if (gesture_.down && gesture_.list && !gesture_.list->destroyed())
    if (Scrollable* s = scrollableOf(gesture_.list)) {
      s->release(0);
      glide(gesture_.list);
    }
  gesture_ = {};
  Gesture& g = gesture_;
  g.down = true;
  g.x0 = x, g.y0 = y;
  const bool caught = catchListAt(x, y);
  g.button = caught ? nullptr : buttonAt(x, y);
  g.over = true;
  Object* list = listAt(x, y);
  if (Scrollable* s = scrollableOf(list); s && (s->scrolls() || s->moving())) {
    g.list = list;
    gliding_.erase(std::remove(gliding_.begin(), gliding_.end(), list), gliding_.end());  // held where it is
    float wx, wy;
    worldOf(list, wx, wy, g.scaleX, g.scaleY);
    g.scaleX = std::max(std::fabs(g.scaleX), 0.01f), g.scaleY = std::max(std::fabs(g.scaleY), 0.01f);
  }
}

void Engine::fingerMove(float x, float y) {
  Gesture& g = gesture_;
  Scrollable* s = g.list && !g.list->destroyed() && g.list->activeInHierarchy() ? scrollableOf(g.list) : nullptr;
  if (!g.dragging && s) {
    const bool v = s->scrollsVertically();
    const float along = v ? y - g.y0 : x - g.x0;
    if (std::fabs(along) > kTouchSlop) {
      // The list takes the finger from here: no button is pressed any more. It follows the
      // finger's movement beyond the slop, so it does not jump.
      g.dragging = true;
      g.button = nullptr;
      const float slop = along > 0 ? kTouchSlop : -kTouchSlop;
      g.fromX = g.x0 + (v ? 0 : slop), g.fromY = g.y0 + (v ? slop : 0);
      s->hold();
      gliding_.erase(std::remove(gliding_.begin(), gliding_.end(), g.list), gliding_.end());
      g.grab = s->scrollPosition();
      g.trail.assign(1, {time_, g.grab});
    }
  }
  if (g.dragging) {
    if (!s) return;
    const float wanted = g.grab + s->positionChangeFor((x - g.fromX) / g.scaleX, (y - g.fromY) / g.scaleY);
    s->dragTo(wanted);
    // The trail holds where the finger went and when: one that stands still adds nothing.
    if (g.trail.back().first == time_) g.trail.back().second = wanted;
    else if (wanted != g.trail.back().second) g.trail.push_back({time_, wanted});
    // Keep what the fling's speed is measured over: the last place before the tenth of a second
    // that ends at the finger's last move, and those after it.
    while (g.trail.size() > 2 && g.trail[1].first <= g.trail.back().first - kFlingWindow)
      g.trail.erase(g.trail.begin());
    return;
  }
  if (g.button) g.over = buttonAt(x, y) == g.button;
}

Object* Engine::fingerUp(float x, float y) {
  fingerMove(x, y);
  Gesture& g = gesture_;
  Object* pressed = nullptr;
  Scrollable* s = g.list && !g.list->destroyed() ? scrollableOf(g.list) : nullptr;
  if (g.dragging && s) {
    // The speed over the tenth of a second before the finger's last move; a finger that stood
    // still for that long before lifting lets the list rest (springing back if it was pulled
    // past a limit).
    float speed = 0;
    const auto& last = g.trail.back();
    if (time_ - last.first <= kFlingWindow) {
      size_t from = 0;
      while (from + 1 < g.trail.size() && g.trail[from + 1].first <= last.first - kFlingWindow) ++from;
      const double span = last.first - g.trail[from].first;
      if (span > 1e-6) speed = static_cast<float>((last.second - g.trail[from].second) / span);
    }
    s->release(speed);
    glide(g.list);
  } else if (s && s->moving()) {
    glide(g.list);  // caught, not dragged: it goes on springing back
  }
  if (!g.dragging && g.button && !g.button->destroyed() && g.button->activeInHierarchy() && buttonAt(x, y) == g.button)
    pressed = g.button;
  gesture_ = {};
  return pressed;
}

void Engine::glide(Object* list) {
  if (std::find(gliding_.begin(), gliding_.end(), list) == gliding_.end()) gliding_.push_back(list);
}

void Engine::stepGliding(float dt) {
  for (size_t i = 0; i < gliding_.size();) {
    Object* o = gliding_[i];
    Scrollable* s = o->destroyed() ? nullptr : scrollableOf(o);
    bool goes = false;
    if (s && !o->activeInHierarchy()) s->stopMotion();  // hidden: it rests within its limits
    else if (s) goes = s->step(dt);
    if (goes) ++i;
    else gliding_.erase(gliding_.begin() + static_cast<long>(i));
  }
}

void Engine::forgetGoneInput() {
  gliding_.erase(std::remove_if(gliding_.begin(), gliding_.end(), [](Object* o) { return o->destroyed(); }),
                 gliding_.end());
  if (gesture_.button && gesture_.button->destroyed()) gesture_.button = nullptr;
  if (focus_ && focus_->destroyed()) focus_ = nullptr;
  if (gesture_.list && gesture_.list->destroyed()) {
    gesture_.list = nullptr;
    gesture_.dragging = false;
  }
}

}  // namespace engine
