#pragma once
// The UI toolkit's widgets. Sizes are in canvas pixels before the object's scale; every widget is
// centred on its object's position.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/scroller.h"

namespace engine {

class Component;

// A filled, optionally rounded rectangle (panel backgrounds, dim layers, bars).
class RectWidget final : public Widget {
 public:
  const char* kind() const override { return "rect"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<RectWidget>(*this); }
  float width = 100, height = 100, radius = 0;
  Color color{255, 255, 255, 255};
  Color border{0, 0, 0, 0};
  float borderWidth = 0;
};

// A picture from the sprite atlas by name. "", " ", "0" and "1" mean no picture.
class SpriteWidget final : public Widget {
 public:
  const char* kind() const override { return "sprite"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<SpriteWidget>(*this); }
  const std::string& spriteName() const { return name_; }
  void setSpriteName(std::string n) { name_ = std::move(n); }
  // Sets the drawn size to the picture's own size (what "pixel-perfect" means).
  void MakePixelPerfect();
  static bool isNoPicture(const std::string& name);
  float width = 0, height = 0;  // 0: the picture's own size
  Color tint{255, 255, 255, 255};
  bool flipX = false;
  // Where the object's position sits on the picture: (0.5, 0.5) its centre, (0.5, 0) its
  // bottom edge, x from the left, y from the bottom.
  float pivotX = 0.5f, pivotY = 0.5f;
  // Picture pixels at the left and the right drawn at the scale the height gives, the middle
  // stretched to the width: a bubble or a panel that takes any width and keeps round corners.
  float sliceX = 0;
  // Other pictures the game may put in it (a background that follows the place): rasterized
  // ahead with the screen (SpriteAtlas::prepareAhead), at their own size when it has none.
  std::vector<std::string> alternates;
  // What a screen reader hears for the picture (docs/engine.md, "The accessibility tree"): a
  // text key, its "{n}" filled with labelN; empty, the picture says nothing. A game that changes
  // the picture changes its key with it.
  std::string labelKey;
  long labelN = 0;

 private:
  std::string name_;
};

enum class Align { Left, Center, Right };

// Text. With a key it is a localizing label: its text follows the current language at once.
// Its box is `width` x `height` (0: as wide or as tall as the text); how a text that does not fit
// behaves is the layout's choice per label (`overflow`).
class LabelWidget final : public Widget {
 public:
  const char* kind() const override { return "label"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<LabelWidget>(*this); }
  void setText(std::string t) { text_ = std::move(t); key_.clear(); }
  const std::string& text() const;  // resolved through the key for a localizing label
  void setKey(std::string k) { key_ = std::move(k); keyVersion_ = 0; }
  const std::string& key() const { return key_; }
  bool localizing() const { return !key_.empty(); }
  float fontSize = 28;
  float width = 0;   // wrap width; 0 = one line
  float height = 0;  // the box's height; 0 = as tall as the text
  float lineSpacing = 1.25f;
  Color color{74, 59, 71, 255};
  Align align = Align::Center;
  bool bold = false;
  Color outline{0, 0, 0, 0};
  Color shadow{0, 0, 0, 0};
  enum class Overflow {
    Grow,    // wrapped at the width, when there is one; its box grows to hold it (the height is
             // the least one: whoever draws the box makes it taller, as the chat's bubbles)
    Shrink,  // one line: the font shrinks until it fits the width (and height); one too wide at the
             // smallest size wraps there, within the height
    Fit,     // wrapped at the width: the font shrinks until the lines fit the height too
  };
  Overflow overflow = Overflow::Grow;
  // Lines from the top of the box (of a height) instead of its middle: captions in a row share
  // their first line's place whatever their lengths.
  bool alignTop = false;
  // A text a screen reader says as soon as it shows (a chat message, a result, a notice):
  // the page's live region (AccessTree).
  bool announce = false;
  // A caption: a screen reader hears it with the text of the label it names (an object beside
  // it), as one text ("Days left 49").
  std::string captionFor;
  // Shrinking goes down to 60% of the size drawn, never below this. Layouts and texts are made
  // to fit at that floor at every text size (the content checker measures them).
  static constexpr int kSmallestShrunkSize = 22;
  // The player's text size (the options' normal, large, largest): every label and text list is
  // drawn at its own size times this; a shrinking label shrinks from there, by the same floor.
  static constexpr float kTextScales[3] = {1.0f, 1.25f, 1.5f};
  static float textScale();
  static void setTextScale(float scale);

  // How `text` is laid out at the current text size, the object's scale being `scale`: the
  // font size it is drawn at and the extent of its letters (in pixels of that scale; the height
  // is the ink's, TextRenderer::Extent).
  struct Layout {
    int size = 0;
    int width = 0, height = 0, lines = 0;
    bool fits = true;  // inside the box (a shrinking label at its floor may still overflow)
  };
  Layout layoutText(const std::string& text, float scale) const;

 private:
  std::string text_;
  std::string key_;
  mutable std::string resolved_;
  mutable uint64_t keyVersion_ = 0;
};

// A horizontal bar showing value 0..1.
class SliderWidget final : public Widget {
 public:
  const char* kind() const override { return "slider"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<SliderWidget>(*this); }
  float value = 0;
  float width = 200, height = 20;
  Color track{234, 222, 214, 255};
  Color fill{140, 200, 170, 255};
};

// A tappable area bound to operations ("Class.Operation") or to a handler set in code.
class ButtonWidget final : public Widget {
 public:
  const char* kind() const override { return "button"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<ButtonWidget>(*this); }
  bool tappable() const override { return true; }
  float width = 100, height = 100;  // the drawing it belongs to
  // How far the hit area reaches past width and height on each side: a small drawing still
  // takes a thumb (the content checker holds every hit area to 88 x 88 with 16 px between).
  float padX = 0, padY = 0;
  float hitWidth() const { return width + 2 * padX; }
  float hitHeight() const { return height + 2 * padY; }
  bool interactable = true;
  // Its name for a screen reader when no label is drawn on it (an icon): a text key; or the
  // object up the tree whose labels name it (an album card's tap area, named by the card).
  std::string labelKey, labelFrom;
  std::vector<std::string> ops;        // "GM.QuitYes": run on the component of that class
  std::function<void()> onTap;         // set in code (list entries)
  // Taps that reach this button and do nothing (a dim layer under a popup blocks taps).
  bool blocksOnly() const { return ops.empty() && !onTap; }
};

// Tweens: from → to over a duration. Reset puts them at the beginning; PlayForward/PlayReverse
// run them; a disabled tween holds where it is.
class TweenWidget final : public Widget {
 public:
  enum class Property { Alpha, Scale, Position, Rotation };
  enum class Style { Once, Loop, PingPong };
  const char* kind() const override { return "tween"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<TweenWidget>(*this); }
  bool animates() const override { return true; }
  void advance(float dt) override;
  void ResetToBeginning();
  void PlayForward();
  void PlayReverse();
  void apply();  // writes the current value into the object
  Property property = Property::Scale;
  Style style = Style::Once;
  Vec3 from, to;
  float duration = 0.3f;
  float delay = 0;
  bool enabled = false;
  bool easeOutBack = false;
  float factor() const { return factor_; }
  bool forward() const { return direction_ > 0; }

 private:
  float factor_ = 0;
  float waited_ = 0;
  int direction_ = 1;
};

// A scrolling list of text lines (the talk log) with an optional input field. The newest line
// is at the bottom; a finger drags the older ones back into view (Scrollable).
class TextListWidget final : public Widget, public Scrollable {
 public:
  const char* kind() const override { return "textlist"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<TextListWidget>(*this); }
  void Add(const std::string& text);
  void Clear() {
    paragraphs_.clear();
    scroll = 0;
    hold();
  }
  const std::deque<std::string>& paragraphs() const { return paragraphs_; }
  size_t maxParagraphs = 100;
  float width = 600, height = 300;
  float fontSize = 24;
  Color color{74, 59, 71, 255};
  float scroll = 0;  // pixels scrolled up from the newest line
  // How far the text can scroll (the renderer measures it as it lays the lines out).
  mutable float maxScroll = 0;
  // The mouse wheel: moves at once, within the text.
  void Scroll(float pixels);

  float scrollPosition() const override { return scroll; }
  void scrollLimits(float& lo, float& hi) const override {
    lo = 0;
    hi = maxScroll;
  }
  float scrollWindow() const override { return height; }
  bool scrollsVertically() const override { return true; }
  float positionChangeFor(float, float dy) const override { return dy; }  // down: older lines

 protected:
  void moveTo(float position) override { scroll = position; }

 private:
  std::deque<std::string> paragraphs_;
};

class InputFieldWidget final : public Widget {
 public:
  const char* kind() const override { return "input"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<InputFieldWidget>(*this); }
  std::string value;
  bool focused = false;
  std::function<void()> onSubmit;
  void RemoveFocus() { focused = false; }
};

// Removes the toolkit's markup ([b], [ff0000], [-], [url=…] …) from a text.
std::string StripSymbols(const std::string& text);

}  // namespace engine
