/*
 * Turns a screen's XML text into a tree of objects with their widgets, plus a flat list of records
 * for the components those objects should carry. The entry point parses the document, checks its
 * root element and hands each top-level object to a builder, which goes through child objects
 * depth first and writes straight into the result. Each reading step returns false on failure; the
 * first message is kept, and the false passes up through the callers until the walk stops.
 * Components are recorded here, not constructed. A failed parse hands back its error without a
 * tree.
 */
#include "platform/engine/layout.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/assets/content_input.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

// Holds references to the caller's text, file name, loader and result, so it must not outlive
// them. It is filled by position in parseLayout, so the first four members have to keep this
// order.
struct Builder {
  const std::string& text;
  const std::string& file;
  const ControllerLoader& controllers;
  LayoutResult& out;

  // Lines are counted on from the last one asked for (components come in document order), so a
  // layout is scanned once, not once per component.
  ptrdiff_t countedTo = 0;
  // The 1-based line of the character at countedTo; the two move together, in line() alone.
  int countedLine = 1;
  int line(ptrdiff_t offset) {
    if (offset < countedTo) return lineAt(text, offset);
    for (; countedTo < offset && countedTo < static_cast<ptrdiff_t>(text.size()); ++countedTo)
      if (text[static_cast<size_t>(countedTo)] == '\n') ++countedLine;
    return countedLine;
  }

  // Keeps only the first error, as "file:line: what", since that one lies nearest the cause. The
  // result is false in every case, so a caller can write "return fail(...)". It uses lineAt rather
  // than line(), which leaves the running count alone.
  bool fail(const pugi::xml_node& n, const std::string& what) {
    if (out.error.empty()) out.error = file + ":" + std::to_string(lineAt(text, n.offset_debug())) + ": " + what;
    return false;
  }

  // A missing attribute counts as success and leaves v as it was, so the widget's own default
  // stands. The text must be a number to its last character: "12px" stops at the "p" and fails,
  // and an empty value fails because strtof consumes nothing.
  bool number(const pugi::xml_node& n, const char* attr, float& v) {
    auto a = n.attribute(attr);
    if (!a) return true;
    char* end = nullptr;
    const char* s = a.value();
    float f = std::strtof(s, &end);
    if (end == s || *end != '\0') return fail(n, std::string("attribute ") + attr + " is not a number: \"" + s + "\"");
    v = f;
    return true;
  }
  bool color(const pugi::xml_node& n, const char* attr, Color& c) {
    auto a = n.attribute(attr);
    if (!a) return true;
    if (!parseColor(a.value(), c)) return fail(n, std::string("attribute ") + attr + " is not a colour: \"" + a.value() + "\"");
    return true;
  }
  // Like number(), leaves v alone when the attribute is missing. "2" gives (2, 2, 2), "3,4" gives
  // (3, 4, 1) and "1,2,3" is taken as written.
  bool vec(const pugi::xml_node& n, const char* attr, Vec3& v) {
    auto a = n.attribute(attr);
    if (!a) return true;
    // "x", "x,y" or "x,y,z" (commas or spaces); one number stands for all three.
    std::string s = a.value();
    for (char& c : s)
      if (c == ',') c = ' ';
    std::stringstream ss(s);
    std::string part;
    float f[3] = {0, 0, 0};
    int count = 0;
    while (ss >> part) {
      char* end = nullptr;
      const float x = std::strtof(part.c_str(), &end);
      // The count is tested before the store below, so a fourth part is refused instead of being
      // written past the end of f.
      if (count == 3 || end == part.c_str() || *end != '\0')
        return fail(n, std::string("attribute ") + attr + " is not a vector of up to three numbers: \"" + a.value() + "\"");
      f[count++] = x;
    }
    // Reached by a value of nothing but blanks or commas, since the commas were turned into blanks
    // above.
    if (count == 0) return fail(n, std::string("attribute ") + attr + " is empty");
    if (count == 1) f[1] = f[2] = f[0];
    // With two numbers z becomes 1, not 0.
    v = {f[0], f[1], count == 3 ? f[2] : (count == 1 ? f[0] : 1.0f)};
    return true;
  }

  // Adds the one widget that the element names, then reads its attributes into it. The && chains
  // stop at the first bad attribute, which leaves the widget partly filled; parseLayout then drops
  // the whole tree. An element name that matches no branch is an error, so a misspelt widget can't
  // vanish unnoticed.
  bool widget(const pugi::xml_node& n, Object& obj) {
    const std::string kind = n.name();
    if (kind == "rect") {
      auto* w = obj.add<RectWidget>();
      return number(n, "w", w->width) && number(n, "h", w->height) && number(n, "r", w->radius) &&
             color(n, "color", w->color) && color(n, "border", w->border) && number(n, "borderWidth", w->borderWidth);
    }
    if (kind == "sprite") {
      auto* w = obj.add<SpriteWidget>();
      w->setSpriteName(n.attribute("name").value());
      w->labelKey = n.attribute("label").value();
      // Alternate names are separated by blanks: "a b" adds two entries.
      std::istringstream also(n.attribute("also").value());
      for (std::string name; also >> name;) w->alternates.push_back(name);
      // Each word sets one axis and leaves the other at the widget's default; "center" changes
      // neither.
      const std::string pivot = n.attribute("pivot").as_string("center");
      if (pivot == "bottom") w->pivotY = 0;
      else if (pivot == "top") w->pivotY = 1;
      else if (pivot == "left") w->pivotX = 0;
      else if (pivot == "right") w->pivotX = 1;
      else if (pivot != "center") return fail(n, "unknown pivot \"" + pivot + "\" (center, bottom, top, left, right)");
      return number(n, "w", w->width) && number(n, "h", w->height) && color(n, "tint", w->tint) &&
             number(n, "slice", w->sliceX);
    }
    if (kind == "label") {
      auto* w = obj.add<LabelWidget>();
      // A key wins whenever the attribute is present, and text is then not read.
      if (n.attribute("key")) w->setKey(n.attribute("key").value());
      else w->setText(n.attribute("text").value());
      std::string al = n.attribute("align").as_string("center");
      // An unknown align word falls back to center, whereas overflow and valign reject words they
      // don't know.
      w->align = al == "left" ? Align::Left : al == "right" ? Align::Right : Align::Center;
      w->bold = n.attribute("bold").as_bool(false);
      const std::string overflow = n.attribute("overflow").as_string("grow");
      if (overflow == "shrink") w->overflow = LabelWidget::Overflow::Shrink;
      else if (overflow == "fit") w->overflow = LabelWidget::Overflow::Fit;
      else if (overflow != "grow") return fail(n, "unknown overflow \"" + overflow + "\" (grow, shrink, fit)");
      const std::string valign = n.attribute("valign").as_string("center");
      w->alignTop = valign == "top";
      w->announce = n.attribute("announce").as_bool(false);
      w->captionFor = n.attribute("for").value();
      if (valign != "top" && valign != "center") return fail(n, "unknown valign \"" + valign + "\" (center, top)");
      return number(n, "size", w->fontSize) && number(n, "w", w->width) && number(n, "h", w->height) &&
             color(n, "color", w->color) && color(n, "outline", w->outline) && color(n, "shadow", w->shadow) &&
             number(n, "spacing", w->lineSpacing);
    }
    if (kind == "slider") {
      auto* w = obj.add<SliderWidget>();
      return number(n, "w", w->width) && number(n, "h", w->height) && number(n, "value", w->value) &&
             color(n, "track", w->track) && color(n, "fill", w->fill);
    }
    if (kind == "button") {
      auto* w = obj.add<ButtonWidget>();
      std::string ops = n.attribute("op").value();
      std::stringstream ss(ops);
      std::string op;
      // Operations are split at semicolons and kept in order; empty pieces are skipped, so
      // "A.B;;C.D;" gives two. Blanks around a piece are not trimmed. Only the dot is checked
      // here, not whether the class or operation exists.
      while (std::getline(ss, op, ';')) {
        if (op.empty()) continue;
        if (op.find('.') == std::string::npos) return fail(n, "button operation must be Class.Operation: \"" + op + "\"");
        w->ops.push_back(op);
      }
      w->interactable = n.attribute("interactable").as_bool(true);
      w->labelKey = n.attribute("label").value();
      w->labelFrom = n.attribute("labelFrom").value();
      // pad="x" or pad="x,y": the hit area past the drawing on each side.
      Vec3 pad{0, 0, 0};
      // A single number pads both axes alike, because vec() copies it to y; the z value is not
      // used.
      if (!vec(n, "pad", pad)) return false;
      w->padX = pad.x, w->padY = pad.y;
      return number(n, "w", w->width) && number(n, "h", w->height);
    }
    if (kind == "tween") {
      auto* w = obj.add<TweenWidget>();
      std::string p = n.attribute("prop").as_string("scale");
      if (p == "alpha") w->property = TweenWidget::Property::Alpha;
      else if (p == "scale") w->property = TweenWidget::Property::Scale;
      else if (p == "position") w->property = TweenWidget::Property::Position;
      else if (p == "rotation") w->property = TweenWidget::Property::Rotation;
      else return fail(n, "unknown tween property \"" + p + "\"");
      std::string st = n.attribute("style").as_string("once");
      // An unknown or missing style plays once, while an unknown property above is an error.
      w->style = st == "loop" ? TweenWidget::Style::Loop : st == "pingpong" ? TweenWidget::Style::PingPong : TweenWidget::Style::Once;
      w->easeOutBack = std::string(n.attribute("ease").value()) == "back";
      // A tween starts disabled unless the layout says playing.
      w->enabled = n.attribute("playing").as_bool(false);
      return vec(n, "from", w->from) && vec(n, "to", w->to) && number(n, "duration", w->duration) &&
             number(n, "delay", w->delay);
    }
    if (kind == "textlist") {
      auto* w = obj.add<TextListWidget>();
      float mx = 100;
      bool ok = number(n, "w", w->width) && number(n, "h", w->height) && number(n, "size", w->fontSize) &&
                color(n, "color", w->color) && number(n, "max", mx);
      // The limit is read as a float and cut to a whole number, so "2.7" gives 2; without the
      // attribute it is 100.
      w->maxParagraphs = static_cast<size_t>(mx);
      return ok;
    }
    if (kind == "panel") {
      auto* w = obj.add<PanelWidget>();
      std::string c = n.attribute("clip").as_string("soft");
      if (c == "none") w->clipping = PanelWidget::Clipping::None;
      else if (c == "soft") w->clipping = PanelWidget::Clipping::SoftClip;
      else if (c == "constrain") w->clipping = PanelWidget::Clipping::ConstrainButDontClip;
      else return fail(n, "unknown clipping \"" + c + "\" (none, soft, constrain)");
      return number(n, "x", w->regionX) && number(n, "y", w->regionY) && number(n, "w", w->regionW) &&
             number(n, "h", w->regionH) && number(n, "r", w->radius) && number(n, "softX", w->softnessX) &&
             number(n, "softY", w->softnessY);
    }
    if (kind == "scrollview") {
      auto* w = obj.add<ScrollViewWidget>();
      // Anything but "horizontal", a missing attribute included, means vertical; the grid's
      // arrangement below works the same way.
      w->movement = std::string(n.attribute("movement").value()) == "horizontal" ? ScrollViewWidget::Movement::Horizontal
                                                                              : ScrollViewWidget::Movement::Vertical;
      w->draggable = n.attribute("drag").as_bool(true);
      return true;
    }
    if (kind == "grid") {
      auto* w = obj.add<GridWidget>();
      w->arrangement = std::string(n.attribute("arrangement").value()) == "horizontal" ? GridWidget::Arrangement::Horizontal
                                                                                    : GridWidget::Arrangement::Vertical;
      float per = 0;
      bool ok = number(n, "cellW", w->cellWidth) && number(n, "cellH", w->cellHeight) && number(n, "perLine", per);
      w->perLine = static_cast<int>(per);
      w->sorted = n.attribute("sorted").as_bool(false);
      return ok;
    }
    if (kind == "input") {
      obj.add<InputFieldWidget>();
      return true;
    }
    if (kind == "animator") {
      std::string err;
      auto c = controllers(n.attribute("controller").value(), err);
      // A null controller is the loader's sign of failure, and its message is reported at this
      // element's line.
      if (!c) return fail(n, err);
      obj.add<AnimatorWidget>(c);
      return true;
    }
    return fail(n, "unknown element <" + kind + ">");
  }

  // Builds one object under parent and calls itself for nested ones, so its recursion is as deep
  // as the layout's nesting. Child elements are handled in document order, which fixes the order
  // of children and of component records and lets line() count forwards.
  bool object(const pugi::xml_node& n, Object& parent) {
    const char* name = n.attribute("name").value();
    if (!*name) return fail(n, "object without a name");
    Object* o = parent.addChild(name);
    if (!number(n, "x", o->localPosition.x) || !number(n, "y", o->localPosition.y)) return false;
    float s = 1;
    if (n.attribute("scale")) {
      if (!number(n, "scale", s)) return false;
      // One number scales all three axes; without the attribute localScale keeps its default.
      o->localScale = {s, s, s};
    }
    if (!number(n, "alpha", o->alpha)) return false;
    bool shown = n.attribute("shown").as_bool(true);
    o->cacheDrawing = n.attribute("cache").as_bool(false);
    for (auto c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string k = c.name();
      if (k == "object") {
        if (!object(c, *o)) return false;
      } else if (k == "component") {
        // The record points at the object just built, which the tree owns, and keeps the line so
        // that the component can be traced to its place in the file.
        LayoutComponent lc{o, c.attribute("class").value(), {}, line(c.offset_debug())};
        if (lc.className.empty()) return fail(c, "component without a class");
        for (auto r : c.children("ref")) {
          std::string field = r.attribute("field").value();
          if (field.empty()) return fail(r, "ref without a field");
          // References are stored as the names written in the layout and are not looked up here.
          // If a field is listed twice, the later one wins.
          lc.refs[field] = r.attribute("to").value();
        }
        out.components.push_back(std::move(lc));
      } else if (!widget(c, *o)) {
        return false;
      }
    }
    // Hidden only after its widgets and children exist; nothing is live yet, so no callbacks.
    if (!shown) o->SetActive(false);
    return true;
  }
};

}  // namespace

// Returns either the root with its component records or an error. The element must be <screen>,
// whose name defaults to "screen", and it may hold only <object> elements directly; text between
// them is skipped.
LayoutResult parseLayout(const std::string& text, const std::string& file, const ControllerLoader& controllers) {
  LayoutResult out;
  pugi::xml_document doc;
  // Objects are built recursively: the depth cap keeps a hostile layout off the end of the stack.
  out.error = parseContentXml(doc, text, file);
  if (!out.ok()) return out;
  auto screen = doc.child("screen");
  if (!screen) {
    out.error = file + ":1: the document element must be <screen>";
    return out;
  }
  out.root = std::make_unique<Object>(screen.attribute("name").as_string("screen"));
  Builder b{text, file, controllers, out};
  for (auto c : screen.children()) {
    if (c.type() != pugi::node_element) continue;
    if (std::strcmp(c.name(), "object") != 0) {
      // The false from fail() is not needed here: the break ends the walk, and the recorded error
      // makes the check below drop the tree.
      b.fail(c, std::string("unknown element <") + c.name() + "> at screen level");
      break;
    }
    if (!b.object(c, *out.root)) break;
  }
  if (!out.ok()) out.root.reset();
  return out;
}

}  // namespace engine
