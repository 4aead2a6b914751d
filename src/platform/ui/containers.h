#pragma once
// Containers: panels that clip what is below them, scroll views that move a panel's content,
// and grids that place their shown children in rows or columns.
#include <memory>

#include "platform/engine/object.h"
#include "platform/ui/scroller.h"

namespace engine {

// A panel draws its children clipped to its region. Soft clipping is drawn as a hard edge here
// (the softness is kept for layouts that set it); ConstrainButDontClip keeps the region for
// scroll limits and taps but draws everything.
class PanelWidget final : public Widget {
 public:
  enum class Clipping { None, SoftClip, ConstrainButDontClip };
  const char* kind() const override { return "panel"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<PanelWidget>(*this); }
  Clipping clipping = Clipping::SoftClip;
  // Region in the panel's own coordinates (centre and size) and the offset of the content.
  float regionX = 0, regionY = 0, regionW = 600, regionH = 400;
  // The region's corners are rounded by this radius (its own pixels): a scene in a rounded
  // frame keeps to the frame.
  float radius = 0;
  float softnessX = 0, softnessY = 0;
  float clipOffsetX = 0, clipOffsetY = 0;
  bool clips() const { return clipping == Clipping::SoftClip; }
  bool constrains() const { return clipping != Clipping::None; }
};

// Scrolls the content of the panel on the same object. Content moves by changing the panel's
// clip offset and the positions of its children together, so the clip region stays in place.
// A finger drags and flings it (Scrollable); the wheel moves it at once.
class ScrollViewWidget final : public Widget, public Scrollable {
 public:
  enum class Movement { Vertical, Horizontal };
  const char* kind() const override { return "scrollview"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<ScrollViewWidget>(*this); }
  Movement movement = Movement::Vertical;
  // Back to the start: the top of the content (or its left edge) at the region's edge.
  void ResetPosition();
  // Moves the content by a distance in canvas pixels, kept within its bounds.
  void Scroll(float delta);
  // Back to where the game placed the content, as if never scrolled (a list the game lays out
  // itself, the chat, does this before it adds an entry).
  void Unscroll();
  float position() const { return offset_; }
  // How far the content can move: its extent beyond the region.
  float range() const;

  // The content may rest anywhere that the region is covered by it, and where the game placed
  // it (position 0): after ResetPosition from 0 to range(); a chat kept at its newest entry
  // from minus its older entries' length to 0.
  float scrollPosition() const override { return offset_; }
  void scrollLimits(float& lo, float& hi) const override;
  float scrollWindow() const override;
  bool scrollsVertically() const override { return movement == Movement::Vertical; }
  float positionChangeFor(float dx, float dy) const override { return movement == Movement::Vertical ? -dy : -dx; }

 protected:
  void moveTo(float position) override {
    moveBy(position - offset_);
    offset_ = position;  // exactly: a list sprung back to its limit rests at it
  }

 private:
  void moveBy(float d);
  float offset_ = 0;
};

// Places the shown children one after another: `perLine` in a row (or column), then the next.
class GridWidget final : public Widget {
 public:
  enum class Arrangement { Horizontal, Vertical };
  const char* kind() const override { return "grid"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<GridWidget>(*this); }
  Arrangement arrangement = Arrangement::Vertical;
  float cellWidth = 200, cellHeight = 200;
  int perLine = 0;  // 0: one line
  bool sorted = false;  // by name
  bool hideInactive = true;
  void Reposition();
};

}  // namespace engine
