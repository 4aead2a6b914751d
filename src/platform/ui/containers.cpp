#include "platform/ui/containers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/sprite_atlas.h"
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

namespace {
// The box that an object and its shown descendants draw in, in the coordinates of the object
// (x, y its position there, sx, sy its scale): rectangles, buttons and pictures (at their own
// size where the layout gives none). A chat entry draws only through its children.
void drawnBox(const Object& o, float x, float y, float sx, float sy, float& x0, float& y0, float& x1, float& y1,
              bool& any) {
  auto grow = [&](float cx, float cy, float w, float h, float px, float py) {
    const float l = cx - w * px, r = cx + w * (1 - px), b = cy - h * py, t = cy + h * (1 - py);
    x0 = any ? std::min(x0, l) : l, x1 = any ? std::max(x1, r) : r;
    y0 = any ? std::min(y0, b) : b, y1 = any ? std::max(y1, t) : t;
    any = true;
  };
  const float ax = std::fabs(sx), ay = std::fabs(sy);
  for (auto& w : o.widgets()) {
    if (auto* r = dynamic_cast<const RectWidget*>(w.get())) grow(x, y, r->width * ax, r->height * ay, 0.5f, 0.5f);
    if (auto* b = dynamic_cast<const ButtonWidget*>(w.get())) grow(x, y, b->width * ax, b->height * ay, 0.5f, 0.5f);
    if (auto* s = dynamic_cast<const SpriteWidget*>(w.get())) {
      float sw = s->width, sh = s->height;
      int nw = 0, nh = 0;
      if ((sw <= 0 || sh <= 0) && !SpriteWidget::isNoPicture(s->spriteName()) &&
          SpriteAtlas::instance().nativeSize(s->spriteName(), nw, nh)) {
        if (sw <= 0) sw = static_cast<float>(nw);
        if (sh <= 0) sh = static_cast<float>(nh);
      }
      if (sw > 0 && sh > 0 && !SpriteWidget::isNoPicture(s->spriteName()))
        grow(x, y, sw * ax, sh * ay, s->pivotX, s->pivotY);
    }
  }
  for (auto& ch : o.children()) {
    if (!ch->activeSelf() || ch->destroyed()) continue;
    drawnBox(*ch, x + ch->localPosition.x * sx, y + ch->localPosition.y * sy, sx * ch->localScale.x,
             sy * ch->localScale.y, x0, y0, x1, y1, any);
  }
}
}  // namespace

void ScrollViewWidget::scrollLimits(float& lo, float& hi) const {
  lo = hi = 0;
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel) return;
  const bool v = movement == Movement::Vertical;
  // The content's box as the game placed it (before any scrolling).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (auto& ch : o->children()) {
    if (!ch->activeSelf() || ch->destroyed()) continue;
    const float px = ch->localPosition.x + (v ? 0 : offset_), py = ch->localPosition.y - (v ? offset_ : 0);
    drawnBox(*ch, px, py, ch->localScale.x, ch->localScale.y, x0, y0, x1, y1, any);
  }
  if (!any) return;
  if (v) {
    if (y1 - y0 <= panel->regionH) return;
    // Moving by d lifts the content by d: its top stays at or above the region's top, its
    // bottom at or below the region's bottom.
    lo = std::min(0.0f, panel->regionY + panel->regionH / 2 - y1);
    hi = std::max(0.0f, panel->regionY - panel->regionH / 2 - y0);
  } else {
    if (x1 - x0 <= panel->regionW) return;
    // Moving by d shifts the content left by d.
    lo = std::min(0.0f, x0 - (panel->regionX - panel->regionW / 2));
    hi = std::max(0.0f, x1 - (panel->regionX + panel->regionW / 2));
  }
  // Where the game placed the content is a limit to the pixel's thousandth: the content's box is
  // found back through the offset, in floats.
  if (lo > -1e-3f) lo = 0;
  if (hi < 1e-3f) hi = 0;
}

float ScrollViewWidget::range() const {
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  return hi - lo;
}

float ScrollViewWidget::scrollWindow() const {
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel) return 0;
  return movement == Movement::Vertical ? panel->regionH : panel->regionW;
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
  hold();
  float lo = 0, hi = 0;
  scrollLimits(lo, hi);
  const float target = std::clamp(offset_ + delta, lo, hi);
  moveBy(target - offset_);
}

void ScrollViewWidget::Unscroll() {
  hold();
  moveBy(-offset_);
}

void ScrollViewWidget::ResetPosition() {
  Object* o = owner();
  auto* panel = o ? o->get<PanelWidget>() : nullptr;
  if (!panel) return;
  hold();
  moveBy(-offset_);
  // Align the start of the content with the start of the region.
  const bool v = movement == Movement::Vertical;
  float edge = 0;
  bool any = false;
  for (auto& ch : o->children()) {
    if (!ch->activeSelf()) continue;
    const float p = v ? ch->localPosition.y + halfExtent(*ch, true) : ch->localPosition.x - halfExtent(*ch, false);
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
