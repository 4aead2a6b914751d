/*
 * Scrolls a panel's content and lays out grid cells by writing the children's local positions
 * directly. The scroll view needs a panel on the same object and does nothing without one; its
 * offset, the panel's clip offset and the children's positions must move together. A grid writes
 * absolute positions, which discards any scroll shift in them, so ResetPosition belongs after
 * Reposition when both act on the same children.
 */
#include "platform/ui/containers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/widgets.h"

namespace engine {

namespace {
// Half-extent of an object's own widgets along one axis.
float halfExtent(const Object& o, bool vertical) {
  // Only the object's own widgets count, so one without a rect, button or sprite has extent 0 and
  // is measured as a point.
  float e = 0;
  for (auto& w : o.widgets()) {
    if (auto* r = dynamic_cast<const RectWidget*>(w.get())) e = std::max(e, (vertical ? r->height : r->width) / 2);
    if (auto* b = dynamic_cast<const ButtonWidget*>(w.get())) e = std::max(e, (vertical ? b->height : b->width) / 2);
    if (auto* s = dynamic_cast<const SpriteWidget*>(w.get())) e = std::max(e, (vertical ? s->height : s->width) / 2);
  }
  return e * (vertical ? o.localScale.y : o.localScale.x);
}
}  // namespace

float ScrollViewWidget::range() const {
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel) return 0;
  const bool v = movement == Movement::Vertical;
  // Content extent from the children's original positions (current positions minus offset).
  float lo = 0, hi = 0;
  bool any = false;
  for (auto& ch : o->children()) {
    if (!ch->activeSelf()) continue;
    // Taking the offset back out undoes moveBy, whose sign differs by axis: scrolling forward
    // raises y but lowers x.
    const float p = (v ? ch->localPosition.y : ch->localPosition.x) - (v ? offset_ : -offset_);
    const float e = halfExtent(*ch, v);
    lo = any ? std::min(lo, p - e) : p - e;
    hi = any ? std::max(hi, p + e) : p + e;
    any = true;
  }
  const float region = v ? panel->regionH : panel->regionW;
  // Three children 200 high at y 0, -200 and -400 span -500 to 100; a region 400 high leaves 600 -
  // 400 = 200 to scroll. Content that fits gives 0.
  return std::max(0.0f, (hi - lo) - region);
}

void ScrollViewWidget::moveBy(float d) {
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel || d == 0) return;
  const bool v = movement == Movement::Vertical;
  // Inactive children move too, so they are in step with the rest when shown later.
  for (auto& ch : o->children()) (v ? ch->localPosition.y : ch->localPosition.x) += v ? d : -d;
  (v ? panel->clipOffsetY : panel->clipOffsetX) += v ? d : -d;
  offset_ += d;
}

void ScrollViewWidget::Scroll(float delta) {
  // At offset 380 with range 400, a delta of 50 moves only 20. If the content has shrunk, even a
  // delta of 0 pulls the offset back within range.
  const float target = std::clamp(offset_ + delta, 0.0f, range());
  moveBy(target - offset_);
}

void ScrollViewWidget::ResetPosition() {
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel) return;
  moveBy(-offset_);
  // Align the start of the content with the start of the region.
  const bool v = movement == Movement::Vertical;
  float edge = 0;
  bool any = false;
  for (auto& ch : o->children()) {
    if (!ch->activeSelf()) continue;
    const float p = v ? ch->localPosition.y + halfExtent(*ch, true) : ch->localPosition.x - halfExtent(*ch, false);
    // The start is the highest top edge when vertical, the leftmost edge when horizontal.
    edge = any ? (v ? std::max(edge, p) : std::min(edge, p)) : p;
    any = true;
  }
  if (!any) return;
  const float regionEdge = v ? panel->regionY + panel->regionH / 2 : panel->regionX - panel->regionW / 2;
  const float shift = v ? regionEdge - edge : edge - regionEdge;
  // Positions themselves move; the offset counts from here.
  for (auto& ch : o->children()) (v ? ch->localPosition.y : ch->localPosition.x) += v ? shift : -shift;
  offset_ = 0;
  (v ? panel->clipOffsetY : panel->clipOffsetX) = 0;
}

void GridWidget::Reposition() {
  Object* o = owner();
  if (!o) return;
  std::vector<Object*> items;
  for (auto& ch : o->children())
    if (!ch->destroyed() && (!hideInactive || ch->activeSelf())) items.push_back(ch.get());
  // Stable, so children with equal names keep their child order.
  if (sorted) std::stable_sort(items.begin(), items.end(), [](Object* a, Object* b) { return a->name() < b->name(); });
  int i = 0;
  for (Object* ch : items) {
    const int line = perLine > 0 ? i / perLine : 0;
    const int pos = perLine > 0 ? i % perLine : i;
    if (arrangement == Arrangement::Horizontal) ch->localPosition = {pos * cellWidth, -line * cellHeight, 0};
    else ch->localPosition = {line * cellWidth, -pos * cellHeight, 0};
    ++i;
  }
}

}  // namespace engine
