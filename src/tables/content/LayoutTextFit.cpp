/*
 * Lays out the texts of a layout's labels at each text size and language and reports those that
 * leave their space. Collector first flattens the object tree into Placed records, each with its
 * widget, scale, plate and neighbouring pictures, so the measuring needs no XML. CheckTextFit then
 * measures each record by itself through TextsOf, layoutText, TextArea and Misplaced, and keeps
 * the area taken. A second pass compares those areas between sibling objects, and only then are
 * messages built, because that pass can still add faults. Text size and language are shared engine
 * state, set before each layout.
 */
#include "tables/content/LayoutTextFit.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/assets/content_input.h"
#include "platform/engine/layout.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/widgets.h"

namespace tables::content {

namespace {

struct Area {
  float x0, y0, x1, y1;
};

// A label as the checker measures it: its widget as the game builds it, where it sits, and what
// is around it. Positions are relative to the label's object, in canvas pixels.
struct Placed {
  int line = 0;
  std::string object, what;  // what: "key \"k\"" or "text \"t\""
  engine::LabelWidget widget;
  // Product of the scales from the top object down to the label's own object, inclusive.
  float scale = 1;
  std::vector<std::string> keys;
  std::string literal;
  std::optional<Area> button;  // the plate it sits on: its object's rect, or the nearest one's up the tree
  struct Icon {
    std::string name;
    Area area;
  };
  std::vector<Icon> icons;
  // Its object's place among its siblings (in the parent's pixels), for the labels beside it.
  const void* parent = nullptr;
  // Already multiplied by the scales above the object, so siblings can be compared directly in
  // canvas pixels.
  float x = 0, y = 0;
  bool hidden = false;
};

float Attr(const pugi::xml_node& n, const char* name, float fallback) {
  return n.attribute(name) ? n.attribute(name).as_float(fallback) : fallback;
}

// Holds a view of the layout and a reference to the texts, so both must outlive it. Labels are
// kept in document order, parents before children, and later passes refer to them by index.
struct Collector {
  std::string_view text;
  const TextsByKey& texts;
  std::vector<Placed> labels;

  int lineOf(ptrdiff_t offset) const {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + std::min<ptrdiff_t>(offset, text.size()), '\n'));
  }

  // `button`: the button drawing of the nearest object up the tree with a rect and a button,
  // relative to this object.
  void object(const pugi::xml_node& node, float scale, std::optional<Area> button) {
    const float s = scale * Attr(node, "scale", 1);
    // A rect under 720 wide, measured before scaling, replaces the plate inherited from above; a
    // wider one is taken as background and leaves the inherited plate in force. A missing size
    // counts as 100.
    if (node.child("rect") && Attr(node.child("rect"), "w", 100) < 720) {
      const float hw = Attr(node.child("rect"), "w", 100) * s / 2, hh = Attr(node.child("rect"), "h", 100) * s / 2;
      button = Area{-hw, -hh, hw, hh};
    }
    for (const pugi::xml_node& w : node.children("label")) label(w, node, s, button);
    for (const pugi::xml_node& child : node.children("object")) {
      std::optional<Area> inner = button;
      if (inner) {
        const float dx = Attr(child, "x", 0) * s, dy = Attr(child, "y", 0) * s;
        // Moving the origin to the child shifts the plate the other way: a plate from -100 to 100
        // seen from a child at x 30 runs from -130 to 70. It is not rescaled, as it is already in
        // canvas pixels.
        inner = Area{inner->x0 - dx, inner->y0 - dy, inner->x1 - dx, inner->y1 - dy};
      }
      object(child, s, inner);
    }
  }

  // Reads the attributes with their defaults into a widget, then gathers the texts and
  // surroundings. The text is taken to sit on the object's own position.
  void label(const pugi::xml_node& w, const pugi::xml_node& node, float s, const std::optional<Area>& button) {
    Placed p;
    p.line = lineOf(w.offset_debug());
    p.object = node.attribute("name").value();
    p.scale = s;
    p.button = button;
    engine::LabelWidget& l = p.widget;
    l.fontSize = Attr(w, "size", 28);
    l.width = Attr(w, "w", 0);
    l.height = Attr(w, "h", 0);
    l.lineSpacing = Attr(w, "spacing", 1.25f);
    l.bold = w.attribute("bold").as_bool(false);
    const std::string_view al = w.attribute("align").as_string("center");
    l.align = al == "left" ? engine::Align::Left : al == "right" ? engine::Align::Right : engine::Align::Center;
    l.alignTop = std::string_view(w.attribute("valign").as_string("center")) == "top";
    const std::string_view overflow = w.attribute("overflow").as_string("grow");
    l.overflow = overflow == "shrink" ? engine::LabelWidget::Overflow::Shrink
                 : overflow == "fit"  ? engine::LabelWidget::Overflow::Fit
                                      : engine::LabelWidget::Overflow::Grow;
    // A key takes precedence, and the literal text is then neither shown in messages nor measured.
    if (const char* key = w.attribute("key").value(); *key) {
      p.keys.push_back(key);
      p.what = std::string("key \"") + key + "\"";
    } else {
      p.literal = w.attribute("text").value();
      p.what = "text \"" + p.literal + "\"";
    }
    // Patterns are separated by spaces, and each is tried against every key of the table, so new
    // rows that match are measured without touching the layout.
    std::istringstream patterns(w.attribute("texts").value());
    for (std::string pattern; patterns >> pattern;)
      for (const auto& [key, _] : texts)
        if (KeyMatches(pattern, key)) p.keys.push_back(key);
    // Nothing is known of what such a label will show, so there is nothing to measure.
    if (p.keys.empty() && p.literal.empty()) return;
    // Dividing by the object's own scale gives back the parent's, in which its x and y are
    // expressed.
    const float parentScale = s / Attr(node, "scale", 1);
    p.parent = node.parent().internal_object();
    p.x = Attr(node, "x", 0) * parentScale, p.y = Attr(node, "y", 0) * parentScale;
    p.hidden = std::string_view(node.attribute("shown").value()) == "false";
    // The sized pictures of its sibling objects, shown with it.
    if (const pugi::xml_node parent = node.parent(); parent && std::string_view(parent.name()) == "object")
      for (const pugi::xml_node& sib : parent.children("object")) {
        const pugi::xml_node sp = sib.child("sprite");
        // Passes over the label's own object, pictures without a stated width, whose size is not
        // known here, and siblings that start hidden or draw no picture.
        if (sib == node || !sp || !sp.attribute("w") || std::string_view(sib.attribute("shown").value()) == "false" ||
            engine::SpriteWidget::isNoPicture(sp.attribute("name").value()))
          continue;
        const float ps = s / Attr(node, "scale", 1) * Attr(sib, "scale", 1);  // the parent's scale, the sibling's own
        // Centre of the picture as seen from the label's object. With scales of 1, a label at x 0
        // and a sibling at x 60 with a sprite 40 wide give an area from 40 to 80.
        const float cx = (Attr(sib, "x", 0) - Attr(node, "x", 0)) * s / Attr(node, "scale", 1);
        const float cy = (Attr(sib, "y", 0) - Attr(node, "y", 0)) * s / Attr(node, "scale", 1);
        const float hw = Attr(sp, "w", 0) * ps / 2, hh = Attr(sp, "h", 0) * ps / 2;
        p.icons.push_back({sib.attribute("name").value(), {cx - hw, cy - hh, cx + hw, cy + hh}});
      }
    labels.push_back(std::move(p));
  }
};

// Where the text's lines lie around the label's object, as the renderer places them.
Area TextArea(const Placed& p, const engine::LabelWidget::Layout& layout) {
  const engine::LabelWidget& l = p.widget;
  const float tw = static_cast<float>(layout.width), th = static_cast<float>(layout.height);
  // The layout was made at the full scale, so the box must be scaled too before the two are
  // compared.
  const float box = l.width * p.scale;
  float x0;
  if (box > 0) {
    // A text wider than its box spreads from the box's centre. For a text of 120 in a box of 200,
    // left gives -100 to 20, right gives -20 to 100 and centre gives -60 to 60.
    const float W = std::max(tw, box);
    x0 = l.align == engine::Align::Left ? -W / 2 : l.align == engine::Align::Right ? W / 2 - tw : -tw / 2;
  } else {
    // Without a box the object's position is itself the anchor: the text starts there, ends there
    // or is centred on it.
    x0 = l.align == engine::Align::Left ? 0 : l.align == engine::Align::Right ? -tw : -tw / 2;
  }
  // Here y grows upwards, so the top edge is half the box height above the object. Without a
  // height there is no top to hang from, and the text is centred.
  if (l.alignTop && l.height > 0) return {x0, l.height * p.scale / 2 - th, x0 + tw, l.height * p.scale / 2};
  return {x0, -th / 2, x0 + tw, th / 2};
}

// Every text the label can show in `language`: its own text, its keys' cells, and a cell with a
// number in each of its plural forms as the game fills it in (a two-digit number).
std::vector<std::string> TextsOf(const Placed& p, const TextsByKey& texts, const std::string& language) {
  std::vector<std::string> out;
  if (!p.literal.empty()) out.push_back(p.literal);
  for (const std::string& key : p.keys) {
    const auto row = texts.find(key);
    // A key or cell that is absent or empty adds no text to measure and is not reported here.
    if (row == texts.end()) continue;
    const auto cell = row->second.find(language);
    if (cell == row->second.end() || cell->second.empty()) continue;
    // Only a cell with a number is split into forms; in any other, a `|` is kept as part of the
    // text.
    if (cell->second.find("{n}") == std::string::npos) {
      out.push_back(cell->second);
      continue;
    }
    // Cuts at each `|` and fills in the number: "{n} day|{n} days" becomes "20 day" and "20 days".
    // The last form has no bar after it, which ends the loop.
    for (size_t start = 0;;) {
      const size_t bar = cell->second.find('|', start);
      std::string form = cell->second.substr(start, bar == std::string::npos ? bar : bar - start);
      for (size_t at; (at = form.find("{n}")) != std::string::npos;) form.replace(at, 3, "20");
      out.push_back(std::move(form));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  return out;
}

// What is wrong with a text laid out so (at `a` around its object), or nothing.
std::string Misplaced(const Placed& p, const engine::LabelWidget::Layout& layout, const Area& a) {
  char buf[200];
  // The tests run from box to plate to pictures and the first failure is returned, so one text
  // gives at most one reason.
  if (!layout.fits) {
    std::snprintf(buf, sizeof buf, "is %d x %d px at %d px, its box %.0f x %.0f", layout.width, layout.height,
                  layout.size, p.widget.width * p.scale, p.widget.height * p.scale);
    return buf;
  }
  // A plate from -100 to 100 leaves the text -92 to 92. The plate need not be centred on the
  // label, so each edge is tested separately.
  if (p.button &&
      (a.x0 < p.button->x0 + 8 || a.x1 > p.button->x1 - 8 || a.y0 < p.button->y0 + 4 || a.y1 > p.button->y1 - 4)) {
    std::snprintf(buf, sizeof buf, "is %d x %d px at %d px, past the edge of the plate it sits on (%.0f x %.0f)",
                  layout.width, layout.height, layout.size, p.button->x1 - p.button->x0, p.button->y1 - p.button->y0);
    return buf;
  }
  // Overlap on both axes, widened by 4 px, is needed to count as touching; a picture exactly 4 px
  // away passes.
  for (const Placed::Icon& icon : p.icons)
    if (a.x1 + 4 > icon.area.x0 && icon.area.x1 + 4 > a.x0 && a.y1 + 4 > icon.area.y0 && icon.area.y1 + 4 > a.y0) {
      std::snprintf(buf, sizeof buf, "at %d px (%d x %d) touches the picture of %s", layout.size, layout.width,
                    layout.height, icon.name.c_str());
      return buf;
    }
  return {};
}

// Rounds instead of cutting, so a scale stored slightly below its decimal value does not show one
// percent too little.
std::string Percent(float scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))) + "%"; }

}  // namespace

bool KeyMatches(std::string_view pattern, std::string_view key) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == key;
  // The text before the first star must open the key, and the rest of the pattern is tried at each
  // later position. For "ending_*_name" and "ending_3_name", the rest "_name" fails on "3_name"
  // and then matches "_name".
  const std::string_view head = pattern.substr(0, star), rest = pattern.substr(star + 1);
  if (key.substr(0, head.size()) != head) return false;
  // Starting at the head's end lets the star match nothing, and going up to key.size() lets a star
  // at the end of a pattern take the whole remainder.
  for (size_t i = head.size(); i <= key.size(); ++i)
    if (KeyMatches(rest, key.substr(i))) return true;
  return false;
}

std::vector<TextFitProblem> CheckTextFit(std::string_view layoutXml, const TextsByKey& texts,
                                         const std::vector<std::string>& languages) {
  std::vector<TextFitProblem> problems;
  pugi::xml_document doc;
  if (!doc.load_buffer(layoutXml.data(), layoutXml.size())) return problems;  // the contrast rule reports it
  if (engine::XmlShape shape = engine::measureXml(doc, layoutXml); !shape.ok()) return problems;
  Collector c{layoutXml, texts, {}};
  for (const pugi::xml_node& top : doc.document_element().children("object")) c.object(top, 1, std::nullopt);

  auto& tr = engine::TextRenderer::instance();
  // The text size is shared by all labels, so it is saved here and put back before the end. The
  // early returns above come before any change to it.
  const float before = engine::LabelWidget::textScale();
  // The room each label's texts take, by text size and language: the labels beside it keep clear.
  constexpr int kSizes = sizeof(engine::LabelWidget::kTextScales) / sizeof(float);
  // The first problem of each label at each size, and how many more.
  std::vector<std::vector<std::string>> problemAt(c.labels.size(), std::vector<std::string>(kSizes));
  // This and the two tables around it are indexed by label, then text size; `taken` adds the
  // language and stays empty where the label has no text in it.
  std::vector<std::vector<int>> more(c.labels.size(), std::vector<int>(kSizes, 0));
  std::vector<std::vector<std::vector<std::optional<Area>>>> taken(
      c.labels.size(),
      std::vector<std::vector<std::optional<Area>>>(kSizes, std::vector<std::optional<Area>>(languages.size())));
  for (size_t li = 0; li < c.labels.size(); ++li) {
    const Placed& p = c.labels[li];
    for (int si = 0; si < kSizes; ++si) {
      engine::LabelWidget::setTextScale(engine::LabelWidget::kTextScales[si]);
      for (size_t gi = 0; gi < languages.size(); ++gi) {
        tr.setLanguage(languages[gi]);
        for (const std::string& t : TextsOf(p, texts, languages[gi])) {
          const engine::LabelWidget::Layout layout = p.widget.layoutText(t, p.scale);
          const Area a = TextArea(p, layout);
          std::optional<Area>& all = taken[li][si][gi];
          // Grows to hold all texts the label may show in this language, since any of them may
          // stand beside a neighbour's text.
          all = all ? Area{std::min(all->x0, a.x0), std::min(all->y0, a.y0), std::max(all->x1, a.x1),
                           std::max(all->y1, a.y1)}
                    : a;
          const std::string why = Misplaced(p, layout, a);
          if (why.empty()) continue;
          // Only the first failure at this size is described; later ones just raise the count.
          if (!problemAt[li][si].empty()) {
            ++more[li][si];
            continue;
          }
          std::string sample = t;
          // Keeps the message on one line when the text has line breaks.
          std::replace(sample.begin(), sample.end(), '\n', ' ');
          problemAt[li][si] = "\"" + sample + "\" (" + languages[gi] + ") " + why;
        }
      }
    }
  }
  // Labels of sibling objects, shown together, keep 4 px between their texts in each language.
  for (size_t a = 0; a < c.labels.size(); ++a)
    for (size_t b = a + 1; b < c.labels.size(); ++b) {
      const Placed &pa = c.labels[a], &pb = c.labels[b];
      // Areas are comparable only under the same parent. Objects at exactly the same position are
      // taken as alternatives for one place, which also leaves out two labels of one object.
      if (pa.parent != pb.parent || pa.hidden || pb.hidden || (pa.x == pb.x && pa.y == pb.y)) continue;
      for (int si = 0; si < kSizes; ++si)
        for (size_t gi = 0; gi < languages.size(); ++gi) {
          const std::optional<Area>&ta = taken[a][si][gi], &tb = taken[b][si][gi];
          if (!ta || !tb) continue;
          const Area ra{ta->x0 + pa.x, ta->y0 + pa.y, ta->x1 + pa.x, ta->y1 + pa.y};
          const Area rb{tb->x0 + pb.x, tb->y0 + pb.y, tb->x1 + pb.x, tb->y1 + pb.y};
          // Being 4 px clear on any one side is enough. Texts spanning 0 to 50 and 54 to 90 across
          // pass, whatever their heights.
          if (ra.x1 + 4 <= rb.x0 || rb.x1 + 4 <= ra.x0 || ra.y1 + 4 <= rb.y0 || rb.y1 + 4 <= ra.y0) continue;
          // The fault is charged to the later label of the pair and names the earlier one's
          // object. If that label already has a fault at this size, this one is only counted.
          std::string& slot = problemAt[b][si];
          const std::string why = "(" + languages[gi] + ") comes within 4 px of the text of \"" + pa.object + "\"";
          if (slot.empty()) slot = why;
          else ++more[b][si];
          // Leaves the language loop only: one language is enough for this pair at this size, and
          // the next size is still tried.
          break;
        }
    }
  // Runs last so that the counts include the faults between siblings. Problems come out by label
  // in document order, then by text size.
  for (size_t li = 0; li < c.labels.size(); ++li)
    for (int si = 0; si < kSizes; ++si) {
      if (problemAt[li][si].empty()) continue;
      const Placed& p = c.labels[li];
      std::string message = "label " + p.what + " of object \"" + p.object + "\" at text size " +
                            Percent(engine::LabelWidget::kTextScales[si]) + ": " + problemAt[li][si];
      if (more[li][si]) message += "; and " + std::to_string(more[li][si]) + " more";
      problems.push_back({p.line, message});
    }
  engine::LabelWidget::setTextScale(before);
  return problems;
}

}  // namespace tables::content
