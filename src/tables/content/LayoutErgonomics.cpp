/*
 * Parses a layout, walks its object tree to turn buttons into boxes in canvas pixels, then
 * compares those boxes in pairs. Walker holds the state: object() hands each child a copy of the
 * accumulated Place (offset, scale, clip, hidden ancestors), button() appends to controls in draw
 * order, and neighbours() relies on that order to tell what lies over what. The grid entry names
 * and the root must be set before the walk, and neighbours() must run after it. Size faults are
 * found during the walk and spacing faults afterwards, so the list is sorted by line at the end.
 */
#include "tables/content/LayoutErgonomics.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "platform/assets/content_input.h"

namespace tables::content {

namespace {

struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
};

// Boxes that do not meet give a result with x1 < x0 or y1 < y0, so test w() and h() before using
// it as an area.
Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Distance between two boxes along the axis that parts them; below zero when they overlap.
float Gap(const Box& a, const Box& b) {
  // Takes the larger of the two axes' distances, not the diagonal: boxes 10 px apart across and 20
  // px apart in height have a gap of 20, which satisfies a 16 px rule.
  return std::max(std::max(a.x0 - b.x1, b.x0 - a.x1), std::max(a.y0 - b.y1, b.y0 - a.y1));
}

// Half a pixel of slack on each edge absorbs the rounding of scales multiplied down the tree.
bool Same(const Box& a, const Box& b) {
  return std::fabs(a.x0 - b.x0) < 0.5f && std::fabs(a.y0 - b.y0) < 0.5f && std::fabs(a.x1 - b.x1) < 0.5f &&
         std::fabs(a.y1 - b.y1) < 0.5f;
}

using Hidden = std::vector<const void*>;

// An empty `inner` is within any `outer`, so a control with no hidden ancestor can show beside any
// other. The pointers are node identities, compared and not followed.
bool Within(const Hidden& inner, const Hidden& outer) {
  for (const void* h : inner)
    if (std::find(outer.begin(), outer.end(), h) == outer.end()) return false;
  return true;
}

struct Control {
  std::string name;
  int line = 0, order = 0;
  // `hit` is the full touch box, which the size rule measures; `clipped` is what the panels above
  // leave of it, which the spacing rule measures.
  Box hit{}, clipped{};
  Hidden hidden;
  std::vector<std::string> path;  // object names from the screen down
  std::set<std::string> notWith;  // named on its path by `notWith`
  bool layer = false;             // covers the whole canvas: not a control among the others
  bool blocks = false;            // no operation: takes the taps on what was drawn before under it
};

std::set<std::string> Words(const char* text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

struct Walker {
  std::string_view text;
  std::vector<Control> controls;
  std::vector<LayoutProblem> problems;
  // Keeps a fault to one report per line and wording: a grid entry is walked three times and would
  // otherwise repeat its own faults for each cell.
  std::set<std::pair<int, std::string>> told;
  std::set<std::string> entries;  // objects a grid copies: measured in its cells
  pugi::xml_node root;

  int lineOf(ptrdiff_t offset) const {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + std::min<ptrdiff_t>(offset, text.size()), '\n'));
  }
  void problem(const pugi::xml_node& n, std::string message) {
    const int line = lineOf(n.offset_debug());
    if (told.insert({line, message}).second) problems.push_back({line, std::move(message)});
  }
  static float Attr(const pugi::xml_node& n, const char* name, float fallback) {
    return n.attribute(name) ? n.attribute(name).as_float(fallback) : fallback;
  }

  // What an object inherits from those above it. It is copied at each level, so one sibling's
  // offset, clip or exclusions do not leak into the next. The default clip is so large that it
  // cuts nothing.
  struct Place {
    float x = 0, y = 0, s = 1;
    Hidden hidden;
    std::vector<std::string> path;
    std::set<std::string> notWith;
    Box clip{-1e9f, -1e9f, 1e9f, 1e9f};
  };

  // `copy` marks a grid entry being placed by cells(). Its own x, y and shown="false" are then
  // ignored, because the cell decides where it stands and the copy counts as visible even when the
  // entry itself is hidden.
  void object(const pugi::xml_node& node, const Place& parent, bool copy) {
    const std::string name = node.attribute("name").value();
    if (!copy && entries.count(name)) return;  // measured where its grid puts it
    Place p = parent;
    // The offset is in the parent's pixels, so it takes the parent's scale and not the object's
    // own: x="100" under a parent at scale 0.5 moves the object 50 px.
    if (!copy) p.x += Attr(node, "x", 0) * parent.s, p.y += Attr(node, "y", 0) * parent.s;
    p.s *= Attr(node, "scale", 1);
    if (!copy && std::string_view(node.attribute("shown").value()) == "false")
      p.hidden.push_back(node.internal_object());
    p.path.push_back(name);
    for (const std::string& w : Words(node.attribute("notWith").value())) p.notWith.insert(w);
    for (const pugi::xml_node& w : node.children()) {
      const std::string_view kind = w.name();
      if (kind == "button") button(w, p);
      else if (kind == "label" || kind == "textlist") textSize(w, p.s);
      else if (kind == "panel" && std::string_view(w.attribute("clip").as_string("soft")) != "none") {
        const float cx = p.x + Attr(w, "x", 0) * p.s, cy = p.y + Attr(w, "y", 0) * p.s;
        const float hw = Attr(w, "w", 0) * p.s / 2, hh = Attr(w, "h", 0) * p.s / 2;
        // Nested panels can only narrow the clip. It applies to the widgets after the panel in
        // this object and to its child objects, which are walked later; a button before the panel
        // keeps the outer clip.
        p.clip = Intersect(p.clip, {cx - hw, cy - hh, cx + hw, cy + hh});
      }
    }
    for (const pugi::xml_node& child : node.children("object")) object(child, p, false);
    if (const pugi::xml_node grid = node.child("grid"); grid && grid.attribute("entry")) cells(grid, p);
  }

  // The grid's copies in its first three cells: two side by side and one on the next line.
  void cells(const pugi::xml_node& grid, const Place& p) {
    const pugi::xml_node entry = root.find_node([&](const pugi::xml_node& n) {
      return std::string_view(n.name()) == "object" &&
             std::string_view(n.attribute("name").value()) == grid.attribute("entry").value();
    });
    if (!entry) {
      problem(grid,
              std::string("grid entry \"") + grid.attribute("entry").value() + "\" is not an object of the layout");
      return;
    }
    const float cw = Attr(grid, "cellW", 0), ch = Attr(grid, "cellH", 0);
    const bool across = std::string_view(grid.attribute("arrangement").value()) == "horizontal";
    // Lines run downwards, so the next one has a negative y. With cells of 200 x 100, a horizontal
    // grid gives (0,0), (200,0), (0,-100); any other gives (0,0), (0,-100), (200,0).
    const float dx[3] = {0, across ? cw : 0, across ? 0 : cw}, dy[3] = {0, across ? 0 : -ch, across ? -ch : 0};
    // A scrolling list starts with its first entry's top at the top of its region, as the
    // scroll view puts it when the list is filled.
    float shift = 0;
    const pugi::xml_node owner = grid.parent(), panel = owner.child("panel");
    if (owner.child("scrollview") && panel &&
        std::string_view(owner.child("scrollview").attribute("movement").value()) != "horizontal") {
      // Half the height of the tallest rect, button or sprite directly in the entry stands for the
      // entry's half height. A panel at y 0 with h 600 and an entry 100 high give a shift of 300 -
      // 50 = 250.
      float half = 0;
      for (const pugi::xml_node& w : entry.children())
        if (std::string_view kind = w.name(); kind == "rect" || kind == "button" || kind == "sprite")
          half = std::max(half, Attr(w, "h", 0) / 2);
      shift = Attr(panel, "y", 0) + Attr(panel, "h", 0) / 2 - half * Attr(entry, "scale", 1);
    }
    for (int i = 0; i < 3; ++i) {
      Place at = p;
      // Cell steps and shift are in the pixels of the grid's object, so they take its scale; the
      // entry's own scale is applied afterwards in object().
      at.x += dx[i] * p.s, at.y += (dy[i] + shift) * p.s;
      object(entry, at, true);
    }
  }

  void button(const pugi::xml_node& w, const Place& p) {
    // pad="x" or "x,y", as the layout loader reads it.
    float padX = 0, padY = 0;
    if (const char* pad = w.attribute("pad").value(); *pad) {
      std::string s = pad;
      std::replace(s.begin(), s.end(), ',', ' ');
      std::istringstream in(s);
      in >> padX;
      // A single number pads both axes, and no pad leaves both at 0. The pad counts on each side,
      // so a 72 x 72 button with pad="8" reaches 72 + 16 = 88 and passes.
      if (!(in >> padY)) padY = padX;
    }
    // The absolute scale keeps the box the right way round when an object is mirrored by a
    // negative scale.
    const float hw = (Attr(w, "w", 100) + 2 * padX) * std::fabs(p.s) / 2;
    const float hh = (Attr(w, "h", 100) + 2 * padY) * std::fabs(p.s) / 2;
    Control c;
    c.name = p.path.back();
    c.line = lineOf(w.offset_debug());
    c.order = static_cast<int>(controls.size());
    c.hit = {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
    c.clipped = Intersect(c.hit, p.clip);
    c.hidden = p.hidden;
    c.path = p.path;
    c.notWith = p.notWith;
    c.layer = c.hit.w() >= 720 && c.hit.h() >= 1280;
    c.blocks = *w.attribute("op").value() == '\0';
    // Only controls with an operation are held to the minimum, and by their full box, so one half
    // scrolled out of a panel is not reported as small. The 1e-3 keeps float rounding from failing
    // an exact 88.
    if (!c.layer && !c.blocks && (c.hit.w() + 1e-3f < kMinHitArea || c.hit.h() + 1e-3f < kMinHitArea)) {
      char buf[160];
      std::snprintf(buf, sizeof buf,
                    "button of object \"%s\": hit area %.0f x %.0f is under %.0f x %.0f (pad reaches past the drawing)",
                    c.name.c_str(), c.hit.w(), c.hit.h(), kMinHitArea, kMinHitArea);
      problem(w, buf);
    }
    controls.push_back(std::move(c));
  }

  // Judges the size after scaling: a label left at the default 28 under a total scale of 0.75
  // comes to 21 px and is reported.
  void textSize(const pugi::xml_node& w, float scale) {
    const float size = Attr(w, "size", std::string_view(w.name()) == "textlist" ? 24 : 28) * std::fabs(scale);
    if (size + 1e-3f >= kMinTextSize) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s of object \"%s\": text of %.1f px is under %.0f px", w.name(),
                  w.parent().attribute("name").value(), size, kMinTextSize);
    problem(w, buf);
  }

  // Looks one way only, so callers ask it in both directions. The path holds the ancestors too, so
  // naming a popup in `notWith` excludes the controls inside it.
  static bool Excludes(const Control& a, const Control& b) {
    for (const std::string& n : b.path)
      if (a.notWith.count(n)) return true;
    return false;
  }

  void neighbours() {
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control &a = controls[i], &b = controls[j];
        if (a.layer || b.layer || a.blocks || b.blocks) continue;
        // One hidden set must contain the other: a button under hidden A can meet one under hidden
        // A and B, while one under A alone and one under B alone are taken as alternatives.
        if (!Within(a.hidden, b.hidden) && !Within(b.hidden, a.hidden)) continue;  // never shown together
        if (Excludes(a, b) || Excludes(b, a) || Same(a.hit, b.hit)) continue;
        // Since one set contains the other, the longer one is everything that must be switched on
        // for both to show.
        const Hidden& both = a.hidden.size() > b.hidden.size() ? a.hidden : b.hidden;
        bool covered = false;  // a dim layer or a blocking panel over the first, shown whenever both are
        for (size_t k = i + 1; k < j && !covered; ++k) {
          const Control& d = controls[k];
          // Only controls between the two in draw order are tried, as these lie over the first and
          // under the second. The cover must need nothing shown beyond what the pair needs, and
          // must span the whole first box, within half a pixel.
          covered = (d.layer || d.blocks) && Within(d.hidden, both) &&
                    Intersect(d.hit, a.hit).w() >= a.hit.w() - 0.5f && Intersect(d.hit, a.hit).h() >= a.hit.h() - 0.5f;
        }
        // A control clipped away entirely cannot be tapped, and its inverted box would give a
        // meaningless gap.
        if (covered || a.clipped.w() <= 0 || a.clipped.h() <= 0 || b.clipped.w() <= 0 || b.clipped.h() <= 0) continue;
        const float gap = Gap(a.clipped, b.clipped);
        if (gap + 1e-3f >= kMinHitGap) continue;
        char buf[200];
        if (gap < 0)
          std::snprintf(buf, sizeof buf,
                        "hit areas of \"%s\" (line %d) and \"%s\" overlap (they need %.0f px between them)",
                        a.name.c_str(), a.line, b.name.c_str(), kMinHitGap);
        else
          std::snprintf(buf, sizeof buf, "hit areas of \"%s\" (line %d) and \"%s\" are %.0f px apart (at least %.0f)",
                        a.name.c_str(), a.line, b.name.c_str(), gap, kMinHitGap);
        const int line = b.line;
        if (told.insert({line, buf}).second) problems.push_back({line, buf});
      }
  }
};

}  // namespace

std::vector<LayoutProblem> CheckLayoutErgonomics(std::string_view layoutXml) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(layoutXml.data(), layoutXml.size());
  Walker walker{layoutXml, {}, {}, {}, {}, {}};
  if (!parsed) {
    // A layout that does not parse, or fails the shape check below, yields this single problem and
    // is not walked.
    walker.problems.push_back(
        {walker.lineOf(parsed.offset), std::string("layout does not parse: ") + parsed.description()});
    return walker.problems;
  }
  if (engine::XmlShape shape = engine::measureXml(doc, layoutXml); !shape.ok()) {
    walker.problems.push_back({shape.line, "layout " + shape.fault});
    return walker.problems;
  }
  walker.root = doc.document_element();
  // The search predicate returns false each time so that find_node visits the whole tree. The
  // names must be complete before the walk, because an entry may stand earlier in the layout than
  // the grid that copies it.
  walker.root.find_node([&](const pugi::xml_node& n) {
    if (std::string_view(n.name()) == "grid" && n.attribute("entry"))
      walker.entries.insert(n.attribute("entry").value());
    return false;
  });
  for (const pugi::xml_node& top : walker.root.children("object")) walker.object(top, {}, false);
  walker.neighbours();
  std::stable_sort(walker.problems.begin(), walker.problems.end(),
                   [](const LayoutProblem& a, const LayoutProblem& b) { return a.line < b.line; });
  return walker.problems;
}

}  // namespace tables::content
