/*
 * Parses a screen layout and walks its objects in drawing order, keeping a growing list of the
 * rectangles and pictures passed so far. When the walk meets a label, it works out the colour
 * beneath the label's position from that list, blends the label's ink and outline over it, and
 * records a problem if neither stands out enough. Since a label sees only what was listed before
 * it, the order of the walk is part of the result. Parsing and the nesting limit come first, and a
 * failure in either ends the check with a single problem.
 */
#include "tables/content/LayoutContrast.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/assets/content_input.h"

namespace tables::content {

namespace {

// Undoes the sRGB gamma for one channel, as the WCAG luminance formula requires. Low values use
// the straight part of the curve: 10 gives about 0.0392 and is divided, 11 gives about 0.0431 and
// takes the power.
double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// Treats under as opaque and returns an opaque colour. Black with alpha 51 is one fifth cover, so
// over white each channel becomes 255 * 0.8 = 204.
engine::Color Over(engine::Color top, engine::Color under) {
  const double a = top.a / 255.0;
  auto mix = [a](unsigned char t, unsigned char u) {
    return static_cast<unsigned char>(std::lround(t * a + u * (1 - a)));
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

std::string Hex(engine::Color c) {
  // Seven characters and the terminating zero; alpha is left out.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// A layer drawn before the labels that follow it: a rect (known colour) or a sized picture.
struct Layer {
  float x0, y0, x1, y1;
  std::optional<engine::Color> fill;  // none: a picture
  // Node addresses, used only to compare identity.
  std::vector<const void*> hidden;    // hidden objects on its path
};

// The layers list is never cut back during a walk, so what an earlier object drew lies under the
// labels of later ones.
struct Walker {
  std::string_view text;
  std::vector<Layer> layers;
  std::vector<ContrastProblem> problems;

  int lineOf(ptrdiff_t offset) const {
    // Counts the line breaks before the offset; the clamp keeps the count inside the text.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min<ptrdiff_t>(offset, text.size()), '\n'));
  }

  // True if every hidden object above the layer is also above the label. A rect in a hidden popup
  // counts for labels in that popup, which appear together with it, but not for labels outside. A
  // layer with no hidden ancestor counts for all.
  static bool Within(const std::vector<const void*>& inner, const std::vector<const void*>& outer) {
    for (const void* h : inner)
      if (std::find(outer.begin(), outer.end(), h) == outer.end()) return false;
    return true;
  }

  // The colour under a point as the label's own path sees it; none when a picture is under it.
  std::optional<engine::Color> backdrop(float x, float y, const std::vector<const void*>& hidden) const {
    std::optional<engine::Color> colour;
    bool known = false;
    // Goes from bottom to top, so the last layer that matters decides. A picture makes the colour
    // unknown until a nearly opaque rect covers it; a translucent rect over a picture leaves it
    // unknown.
    for (const Layer& l : layers) {
      if (x < l.x0 || x > l.x1 || y < l.y0 || y > l.y1 || !Within(l.hidden, hidden)) continue;
      if (!l.fill) {
        known = false;
        continue;
      }
      if (l.fill->a >= 230) {
        // From alpha 230 a fill is taken as fully covering. Blending it with itself keeps its
        // colour and sets alpha to 255.
        colour = Over(*l.fill, *l.fill), known = true;
      } else if (known) {
        colour = Over(*l.fill, *colour);
      }
    }
    return known ? colour : std::nullopt;
  }

  static float Attr(const pugi::xml_node& n, const char* name, float fallback) {
    return n.attribute(name) ? n.attribute(name).as_float(fallback) : fallback;
  }

  // The parent's scale applies to this object's offset, its own scale to what it contains: with ps
  // 2, x 10 moves it by 20, and scale 0.5 brings its contents back to 1. hidden is passed by
  // value, so a hidden object affects its own subtree and not its siblings.
  void object(const pugi::xml_node& node, float px, float py, float ps, std::vector<const void*> hidden) {
    const float x = px + Attr(node, "x", 0) * ps, y = py + Attr(node, "y", 0) * ps;
    const float s = ps * Attr(node, "scale", 1);
    if (std::string_view(node.attribute("shown").value()) == "false") hidden.push_back(node.internal_object());
    for (const pugi::xml_node& w : node.children()) {
      const std::string_view kind = w.name();
      // Half sizes, because x and y are the centre.
      const float hw = Attr(w, "w", 0) * s / 2, hh = Attr(w, "h", 0) * s / 2;
      if (kind == "rect") {
        engine::Color c;
        if (engine::parseColor(w.attribute("color").as_string("#ffffff"), c))
          layers.push_back({x - hw, y - hh, x + hw, y + hh, c, hidden});
      } else if (kind == "sprite" && hw > 0 && hh > 0) {
        const std::string_view name = w.attribute("name").value();
        if (name != "" && name != " " && name != "0" && name != "1")
          layers.push_back({x - hw, y - hh, x + hw, y + hh, std::nullopt, hidden});
      } else if (kind == "label") {
        label(w, x, y, s, hidden);
      }
    }
    // Child objects come after all of this object's own widgets, wherever they stand in the XML,
    // so their layers lie on top.
    for (const pugi::xml_node& child : node.children("object")) object(child, x, y, s, hidden);
  }

  void label(const pugi::xml_node& w, float x, float y, float scale, const std::vector<const void*>& hidden) {
    engine::Color ink{74, 59, 71, 255}, outline{0, 0, 0, 0};
    engine::parseColor(w.attribute("color").value(), ink);
    engine::parseColor(w.attribute("outline").value(), outline);
    const std::optional<engine::Color> under = backdrop(x, y, hidden);
    if (!under) return;
    // The scaled size decides the limit: 28 at scale 0.5 is 14 and needs 4.5:1 unless something
    // enlarges it.
    const float size = Attr(w, "size", 28) * scale;
    const bool bold = w.attribute("bold").as_bool(false);
    const double need = RequiredContrast(size, bold);
    const double ratio = ContrastRatio(Over(ink, *under), *under);
    // A label passes if its ink or its outline contrasts enough. A fully transparent outline gives
    // 0 and cannot help; the tiny margin below absorbs rounding right at the limit.
    const double edge = outline.a ? ContrastRatio(Over(outline, *under), *under) : 0;
    if (std::max(ratio, edge) + 1e-9 >= need) return;
    const std::string what = w.attribute("key") ? "key \"" + std::string(w.attribute("key").value()) + "\""
                                                : "text \"" + std::string(w.attribute("text").value()) + "\"";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f:1 (needs %.1f:1)", std::max(ratio, edge), need);
    problems.push_back({lineOf(w.offset_debug()), "label " + what + " of object \"" +
                                                      std::string(w.parent().attribute("name").value()) +
                                                      "\": " + Hex(ink) + " on " + Hex(*under) + " is " + buf});
  }
};

}  // namespace

double ContrastRatio(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Taking the lighter colour on top makes the argument order irrelevant. Equal colours give 1;
  // white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double RequiredContrast(float size, bool bold) {
  const bool large = size >= 24 || (bold && size >= 18.66f);
  return large ? 3.0 : 4.5;
}

std::vector<ContrastProblem> CheckLabelContrast(std::string_view layoutXml) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(layoutXml.data(), layoutXml.size());
  Walker walker{layoutXml, {}, {}};
  if (!parsed) {
    walker.problems.push_back({walker.lineOf(parsed.offset), std::string("layout does not parse: ") + parsed.description()});
    return walker.problems;
  }
  // The walk below recurses through the objects: a layout nested past the cap is one problem.
  if (engine::XmlShape shape = engine::measureXml(doc, layoutXml); !shape.ok()) {
    walker.problems.push_back({shape.line, "layout " + shape.fault});
    return walker.problems;
  }
  // All top-level objects share one walker, starting at the origin with scale 1 and nothing
  // hidden.
  for (const pugi::xml_node& top : doc.document_element().children("object")) walker.object(top, 0, 0, 1, {});
  return walker.problems;
}

}  // namespace tables::content
