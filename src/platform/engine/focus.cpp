// Keys and the focus ring: the arrows, Tab, Enter, Space and Escape (and a game controller's
// d-pad, A and B) play every screen the way a finger does (docs/engine.md, "Keys and the focus
// ring"). What a key can reach is what the hit test already knows: a control is focusable when
// a tap at its centre would press it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/reading_order.h"
#include "platform/ui/widgets.h"

namespace engine {

bool sameReadingRow(const ReadingPlace& a, const ReadingPlace& b) {
  return std::fabs(a.cy - b.cy) < std::min(a.h, b.h) / 2;
}

void sortInReadingOrder(std::vector<ReadingPlace>& places) {
  std::stable_sort(places.begin(), places.end(), [](const ReadingPlace& a, const ReadingPlace& b) { return a.cy < b.cy; });
  for (size_t i = 0; i < places.size();) {
    size_t j = i + 1;
    while (j < places.size() && sameReadingRow(places[i], places[j])) ++j;
    std::stable_sort(places.begin() + static_cast<long>(i), places.begin() + static_cast<long>(j),
                     [](const ReadingPlace& a, const ReadingPlace& b) { return a.cx < b.cx; });
    i = j;
  }
}

namespace {
using Place = ReadingPlace;

Place placeOf(const Engine& e, Object* o) {
  Place p{o, 0, 0, 0, 0, 0};
  e.canvasCentreOf(o, p.cx, p.cy);
  float x, y, sx, sy;
  worldOf(o, x, y, sx, sy);
  auto* b = o->get<ButtonWidget>();
  p.w = b->hitWidth() * std::fabs(sx), p.h = b->hitHeight() * std::fabs(sy);
  return p;
}

void buttonsBelow(Object* o, std::vector<Object*>& out) {
  if (!o->activeSelf() || o->destroyed() || o->tappableWidgets() == 0) return;
  if (auto* b = o->get<ButtonWidget>(); b && !b->blocksOnly()) out.push_back(o);
  for (auto& ch : o->children()) buttonsBelow(ch.get(), out);
}

bool sameRow(const Place& a, const Place& b) { return sameReadingRow(a, b); }
}  // namespace

bool Engine::focusable(Object* o) const {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
  auto* b = o->get<ButtonWidget>();
  if (!b || b->blocksOnly() || !b->interactable) return false;
  return buttonUnder(o) == o;
}

std::vector<Object*> Engine::focusables() const {
  std::vector<Object*> all;
  if (screen_) buttonsBelow(screen_.get(), all);
  buttonsBelow(persistent_.get(), all);
  std::vector<Place> shown;
  for (Object* o : all)
    if (focusable(o)) shown.push_back(placeOf(*this, o));
  sortInReadingOrder(shown);
  std::vector<Object*> out;
  out.reserve(shown.size());
  for (auto& p : shown) out.push_back(p.o);
  return out;
}

Object* Engine::focused() const {
  if (!keysInUse_) return nullptr;
  if (focusable(focus_)) return focus_;
  // Its control went out of reach (a popup came over it, it was hidden or destroyed, the screen
  // changed): the ring goes where reading starts. While nothing can be reached (a fade holds the
  // taps) it is kept, and shows there again if that comes back.
  const std::vector<Object*> order = focusables();
  if (order.empty()) return nullptr;
  focus_ = order.front();
  return focus_;
}

bool Engine::keyNamed(std::string_view name, Key& k) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"up", Key::Up},    {"down", Key::Down},          {"left", Key::Left},   {"right", Key::Right},
      {"tab", Key::Next}, {"shift-tab", Key::Previous}, {"enter", Key::Press}, {"back", Key::Back},
  };
  for (auto& [n, key] : kNames)
    if (n == name) return k = key, true;
  return false;
}

void Engine::queueKey(Key k) {
  if (k == Key::Back) {
    queueBack();
    return;
  }
  keys_.push_back(k);
}

void Engine::handleKey(Key k, bool& first) {
  const bool wasShown = keysInUse_;
  keysInUse_ = true;
  const std::vector<Object*> order = focusables();
  if (order.empty()) return;
  if (!wasShown || std::find(order.begin(), order.end(), focus_) == order.end()) {
    // The first key shows the ring and moves nothing: where it was before a finger put it away,
    // else where reading starts (ends, for a key that goes back).
    if (std::find(order.begin(), order.end(), focus_) == order.end())
      focus_ = k == Key::Previous || k == Key::Up || k == Key::Left ? order.back() : order.front();
    return;
  }
  const auto at = std::find(order.begin(), order.end(), focus_);
  const size_t i = static_cast<size_t>(at - order.begin());
  switch (k) {
    case Key::Press: {
      // As a tap on the control: the observer hears it, the button runs.
      handlePointer({PointerEvent::Kind::Tap, 0, 0, focus_}, first);
      return;
    }
    case Key::Next: focus_ = order[(i + 1) % order.size()]; return;
    case Key::Previous: focus_ = order[(i + order.size() - 1) % order.size()]; return;
    default: break;
  }
  // An arrow goes to the nearest control that way: left and right within the row (past its end,
  // on to the next or the previous control in reading order), up and down to the nearest one in
  // a row above or below, sideways distance counting double. Nothing that way: reading order.
  const Place from = placeOf(*this, focus_);
  Object* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Object* o : order) {
    if (o == focus_) continue;
    const Place p = placeOf(*this, o);
    float along = 0, across = 0;
    switch (k) {
      case Key::Left: along = from.cx - p.cx, across = std::fabs(p.cy - from.cy); break;
      case Key::Right: along = p.cx - from.cx, across = std::fabs(p.cy - from.cy); break;
      case Key::Up: along = from.cy - p.cy, across = std::fabs(p.cx - from.cx); break;
      default: along = p.cy - from.cy, across = std::fabs(p.cx - from.cx); break;
    }
    if (along <= 0.5f) continue;
    // Left and right stay in the row; up and down leave it (a row's controls may stand a little
    // higher or lower than each other).
    if ((k == Key::Left || k == Key::Right) != sameRow(from, p)) continue;
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = o;
  }
  if (!best) {
    const bool forward = k == Key::Right || k == Key::Down;
    best = order[forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size()];
  }
  focus_ = best;
}

}  // namespace engine
