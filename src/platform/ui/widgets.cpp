/*
 * Works out the changing state of the widgets: the size a label's letters take in its box, the
 * value a tween writes into its owner, the paragraphs and offset of a text list. Labels share one
 * text scale, so setting it changes the next layout of every label. A tween keeps its progress as
 * a factor from 0 to 1; advance moves it, and apply turns it into the owner's alpha, scale,
 * position or rotation. StripSymbols stands apart and keeps no state.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/motion.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/sprite_atlas.h"

namespace engine {

bool SpriteWidget::isNoPicture(const std::string& n) { return n.empty() || n == " " || n == "0" || n == "1"; }

// Without a picture, or when the atlas gives no size for the name, width and height stay as they
// were.
void SpriteWidget::MakePixelPerfect() {
  int w = 0, h = 0;
  if (!isNoPicture(name_) && SpriteAtlas::instance().nativeSize(name_, w, h)) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
  }
}

namespace {
float g_textScale = 1.0f;
}  // namespace

float LabelWidget::textScale() { return g_textScale; }
void LabelWidget::setTextScale(float scale) { g_textScale = std::clamp(scale, 0.5f, 2.0f); }

LabelWidget::Layout LabelWidget::layoutText(const std::string& text, float scale) const {
  TextStyle st;
  st.size = std::max(6, static_cast<int>(std::lround(fontSize * scale * textScale())));
  st.bold = bold;
  st.lineSpacing = lineSpacing;
  const float boxW = width * scale, boxH = height * scale;
  // A shrinking label is measured on one line; a wrapping one at its width.
  st.wrapWidth = overflow == Overflow::Shrink ? 0 : static_cast<int>(boxW);
  auto& tr = TextRenderer::instance();
  // A box side of 0 sets no limit, but a word cut in two fails at any size.
  auto fitsAt = [&](const TextRenderer::Extent& e) {
    return (boxW <= 0 || e.width <= boxW) && !e.cutWord && (overflow == Overflow::Grow || boxH <= 0 || e.ink <= boxH);
  };
  TextRenderer::Extent e = tr.extent(text, st);
  if (overflow != Overflow::Grow && boxW > 0) {
    const int floor = static_cast<int>(std::lround(kSmallestShrunkSize * scale));
    // The floor is 60% of the starting size or 22 scaled, whichever is larger, and never above the
    // start. At scale 1, a size of 42 stops at 25, 28 stops at 22, and 20 does not shrink.
    const int smallest = std::min(st.size, std::max(floor, st.size * 6 / 10));
    while (st.size > smallest && !fitsAt(e)) {
      --st.size;
      e = tr.extent(text, st);
    }
    // One line too wide even at the smallest size: it wraps there, as the renderer draws it.
    if (overflow == Overflow::Shrink && !fitsAt(e)) {
      st.wrapWidth = static_cast<int>(boxW);
      e = tr.extent(text, st);
    }
  }
  const bool tallEnough = overflow == Overflow::Grow || boxH <= 0 || e.ink <= boxH;
  return Layout{st.size, e.width, e.ink, e.lines, (boxW <= 0 || e.width <= boxW) && !e.cutWord && tallEnough};
}

const std::string& LabelWidget::text() const {
  if (key_.empty()) return text_;
  auto& loc = Localization::instance();
  // The lookup is repeated only after the language version moves or setKey has zeroed keyVersion_.
  if (keyVersion_ != loc.version()) {
    resolved_ = loc.text(key_);
    keyVersion_ = loc.version();
  }
  return resolved_;
}

void TweenWidget::ResetToBeginning() {
  // The beginning depends on the direction: a reversed tween starts at `to`. Call this after
  // PlayReverse, since a Once tween reversed at factor 0 ends on its first step.
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  waited_ = 0;
  apply();
}

void TweenWidget::PlayForward() {
  // Factor and waited time are kept, so a tween turned midway goes on from where it is.
  direction_ = 1;
  enabled = true;
}

void TweenWidget::PlayReverse() {
  direction_ = -1;
  enabled = true;
}

void TweenWidget::advance(float dt) {
  if (!enabled) return;
  // The call that completes the delay does not move the tween; its spare time is dropped.
  if (waited_ < delay) {
    waited_ += dt;
    return;
  }
  if (Motion::reduced() && style != Style::Once) {
    // A pulse, a bob or a blink: still, at its start.
    factor_ = 0;
    apply();
    return;
  }
  const float speedUp = Motion::reduced() && property == Property::Alpha ? Motion::kFadeSpeedUp : 1.0f;
  // A duration of 0 finishes in one step.
  const float step = duration > 0 ? dt * speedUp / duration : 1.0f;
  factor_ += step * static_cast<float>(direction_);
  if (factor_ >= 1 || factor_ <= 0) {
    switch (style) {
      case Style::Once:
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        enabled = false;
        break;
      case Style::Loop:
        // The excess carries into the next round: 1.05 becomes 0.05.
        factor_ = direction_ > 0 ? factor_ - 1 : factor_ + 1;
        break;
      case Style::PingPong:
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        direction_ = -direction_;
        break;
    }
  }
  apply();
}

void TweenWidget::apply() {
  Object* o = owner();
  if (!o) return;
  float f = factor_;
  if (easeOutBack && !Motion::reduced()) {  // the overshoot is motion too
    const float c1 = 1.70158f, c3 = c1 + 1, t = f - 1;
    // Still 0 at 0 and 1 at 1, but a factor of 0.5 gives about 1.09, already past `to`.
    f = 1 + c3 * t * t * t + c1 * t * t;
  }
  auto lerp = [f](float a, float b) { return a + (b - a) * f; };
  switch (property) {
    case Property::Alpha: o->alpha = lerp(from.x, to.x); break;
    case Property::Scale: o->localScale = {lerp(from.x, to.x), lerp(from.y, to.y), lerp(from.z, to.z)}; break;
    case Property::Position: o->localPosition = {lerp(from.x, to.x), lerp(from.y, to.y), lerp(from.z, to.z)}; break;
    case Property::Rotation: o->localRotation = lerp(from.z, to.z); break;
  }
}

void TextListWidget::Add(const std::string& text) {
  paragraphs_.push_back(text);
  while (paragraphs_.size() > maxParagraphs) paragraphs_.pop_front();
  scroll = 0;  // a new line brings the view back to the newest
  hold();
}

void TextListWidget::Scroll(float pixels) {
  hold();
  // Until the renderer has measured the text, maxScroll is 0 and the list stays at its newest
  // line.
  scroll = std::clamp(scroll + pixels, 0.0f, maxScroll);
}

std::string StripSymbols(const std::string& text) {
  // [b] [i] [u] [s] [sub] [sup] [-] [c] [rrggbb] [rrggbbaa] [url=…] [/…]
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      const size_t close = text.find(']', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag[0] == '/') tag = tag.substr(1);
        auto hex = [&] {
          // Six letters can pass as a colour: "[decade]" is removed.
          return (tag.size() == 6 || tag.size() == 8) &&
                 std::all_of(tag.begin(), tag.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        };
        static const char* names[] = {"b", "i", "u", "s", "sub", "sup", "-", "c", "url"};
        bool known = hex() || tag.rfind("url=", 0) == 0;
        for (const char* n : names) known = known || tag == n;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag loses nothing, and scanning resumes just after its bracket: "[x[b]" gives
    // "[x".
    out += text[i++];
  }
  return out;
}

}  // namespace engine
