/*
 * Estimates how much drawing an SVG picture asks for from its parsed tree, without rasterizing it.
 * measureSvgWork() first gathers strokes and dashes from style sheets into a Style, then
 * Walk::visit() goes down the tree, handing each child a copy of that Style. Each shape becomes an
 * Outline of points, length and box, read from its attributes through Numbers. These are scaled by
 * the transforms above the shape and added to the one SvgWork the walk shares. The caps are
 * checked after each shape, and the first one exceeded ends the walk with a message naming the
 * line.
 */
#include "platform/ui/svg_work.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/assets/content_input.h"
#include "platform/assets/content_limits.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Numbers of an SVG list ("10,20 30-4.5.5e1"): the separators and packing the rasterizer accepts.
class Numbers {
 public:
  explicit Numbers(std::string_view s) : s_(s) {}
  // The cast matters: isspace() and isdigit() are undefined for a negative char, which a byte of
  // UTF-8 text may be.
  void skipSeparators() {
    while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',')) ++i_;
  }
  // Moves past separators even when it answers false. A sign or dot is enough for true, so
  // number() may still fail afterwards.
  bool atNumber() {
    skipSeparators();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }
  // A path command letter, or 0 at the end.
  char command() {
    skipSeparators();
    // Takes whatever character stands here, a letter or not, which is how pathOutline() gets past
    // stray text.
    return i_ < s_.size() ? s_[i_++] : 0;
  }
  bool number(double& out) {
    if (!atNumber()) return false;
    const size_t start = i_;
    if (s_[i_] == '-' || s_[i_] == '+') ++i_;
    // A second dot starts the next number: "30-4.5.5e1" reads as 30, -4.5 and 5.
    bool dot = false;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || (s_[i_] == '.' && !dot))) dot |= s_[i_++] == '.';
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      // Looks ahead with j, so that an 'e' without digits after it stays unread: "2em" gives 2 and
      // leaves i_ on the 'e'.
      size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
      if (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
        i_ = j;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      }
    }
    if (i_ == start + (s_[start] == '-' || s_[start] == '+')) {  // a lone sign or dot
      ++i_;
      return false;
    }
    // strtod() needs a terminated string, which a view into the middle of an attribute is not,
    // hence the copy.
    out = std::strtod(std::string(s_.substr(start, i_ - start)).c_str(), nullptr);
    return true;
  }
  // An arc's flag: one character, 0 or 1, which may be packed against the next number.
  bool flag(double& out) {
    skipSeparators();
    if (i_ >= s_.size() || (s_[i_] != '0' && s_[i_] != '1')) return false;
    out = s_[i_++] - '0';
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// points and length must stay the first two fields, as shapeOutline() fills them by position. The
// box starts inside out, so the first call of box() sets all four sides, and area() gives 0 if
// there was none.
struct Outline {
  size_t points = 0;
  double length = 0;  // in the shape's own units
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;  // the box around it
  void box(double x, double y, double margin = 0) {
    x0 = std::min(x0, x - margin), y0 = std::min(y0, y - margin);
    x1 = std::max(x1, x + margin), y1 = std::max(y1, y + margin);
  }
  double area() const { return x1 >= x0 && y1 >= y0 ? (x1 - x0) * (y1 - y0) : 0; }
};

double dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// A path's outline: curves along their control points (never shorter than the curve), arcs as
// their whole ellipse plus the chord.
Outline pathOutline(std::string_view d) {
  Outline o;
  Numbers in(d);
  // x, y is the current point; sx, sy is where the subpath began, to which Z returns.
  double x = 0, y = 0, sx = 0, sy = 0;
  char cmd = 0;
  for (;;) {
    if (!in.atNumber()) {
      cmd = in.command();
      if (cmd == 0) break;
      if (cmd == 'Z' || cmd == 'z') {
        o.length += dist(x, y, sx, sy);
        x = sx, y = sy;
        continue;
      }
      // Anything else is skipped: whatever follows is still counted, so nothing can hide.
      if (!std::strchr("MmLlHhVvCcSsQqTtAa", cmd)) cmd = 0;
      continue;
    } else if (cmd == 0) {
      // Numbers after an unknown letter or a broken argument list count as absolute lines, so they
      // still add points and length.
      cmd = 'L';
    }
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    double v[7];
    int need = c == 'H' || c == 'V' ? 1 : c == 'M' || c == 'L' || c == 'T' ? 2 : c == 'S' || c == 'Q' ? 4 : c == 'C' ? 6 : 7;
    bool ok = true;
    // Places 3 and 4 of an arc are its flags: a packed "0110" gives 0, 1 and then 10, where
    // number() would take it whole.
    for (int k = 0; k < need && ok; ++k) ok = c == 'A' && (k == 3 || k == 4) ? in.flag(v[k]) : in.number(v[k]);
    if (!ok) {
      cmd = 0;
      continue;
    }
    // Relative arguments all count from x, y, the point before the command, while px, py moves
    // along the control points. From (10,10), "c1 0 2 0 3 0" visits x = 11, 12 and 13 and adds a
    // length of 3.
    double px = x, py = y;
    auto to = [&](double ax, double ay) {
      const double nx = rel ? x + ax : ax, ny = rel ? y + ay : ay;
      o.length += dist(px, py, nx, ny);
      px = nx, py = ny;
      o.box(nx, ny);
      ++o.points;
    };
    switch (c) {
      // A relative 0 and the absolute y mean the same here: the other coordinate stays as it is.
      case 'H': to(v[0], rel ? 0 : y); break;
      case 'V': to(rel ? 0 : x, v[0]); break;
      // A move adds its distance too, as if it were drawn: "M30 40" at the start of a path adds
      // 50.
      case 'M': case 'L': case 'T': to(v[0], v[1]); break;
      case 'S': case 'Q': to(v[0], v[1]), to(v[2], v[3]); break;
      case 'C': to(v[0], v[1]), to(v[2], v[3]), to(v[4], v[5]); break;
      case 'A': {
        const double r = std::max(std::fabs(v[0]), std::fabs(v[1]));
        o.length += 2 * kPi * r;
        to(v[5], v[6]);
        // Must follow to(), which sets px, py to the arc's end. An ellipse through that point with
        // the radii given reaches at most 2r from it.
        o.box(px, py, 2 * r);
        break;
      }
    }
    x = px, y = py;
    if (c == 'M') {
      // Only the first pair after M sets the start. The pairs after it run as lines, so Z still
      // closes to the right point.
      sx = x, sy = y;
      cmd = rel ? 'l' : 'L';  // further pairs after a move are lines
    }
  }
  return o;
}

Outline pointsOutline(std::string_view list, bool closed) {
  Outline o;
  Numbers in(list);
  double x0 = 0, y0 = 0, x = 0, y = 0, a = 0, b = 0;
  // Stops at the first incomplete pair, so an odd number at the end is dropped.
  while (in.number(a) && in.number(b)) {
    if (o.points == 0) x0 = a, y0 = b;
    else o.length += dist(x, y, a, b);
    o.box(a, b);
    x = a, y = b;
    ++o.points;
  }
  // The four corners of a 10×10 square give 30 along the list, and this closing side makes it 40.
  if (closed && o.points > 1) o.length += dist(x, y, x0, y0);
  return o;
}

// Gives 0 when the attribute is absent or does not start with a number; what follows the number is
// ignored, so "10px" is 10.
double attrSigned(const pugi::xml_node& n, const char* name) {
  Numbers in(n.attribute(name).value());
  double v = 0;
  return in.number(v) ? v : 0;
}
// A negative size counts by its magnitude, so it cannot lower the totals.
double attrNumber(const pugi::xml_node& n, const char* name) { return std::fabs(attrSigned(n, name)); }

// The outline of one drawing element; false for anything that draws no shape.
bool shapeOutline(const pugi::xml_node& n, Outline& o) {
  const std::string_view name = n.name();
  if (name == "path") o = pathOutline(n.attribute("d").value());
  else if (name == "polygon" || name == "polyline") o = pointsOutline(n.attribute("points").value(), name == "polygon");
  else if (name == "rect") {
    const double w = attrNumber(n, "width"), h = attrNumber(n, "height");
    o = {4, 2 * (w + h)};
    // The rect's x and y are left out, since only the box's area is used: 30×40 gives a length of
    // 140 and an area of 1200.
    o.box(0, 0), o.box(w, h);
  } else if (name == "circle" || name == "ellipse") {
    const double r = name == "circle" ? attrNumber(n, "r") : std::max(attrNumber(n, "rx"), attrNumber(n, "ry"));
    o = {4, 2 * kPi * r};
    // The box is the square around the larger radius, more than the shape fills: r = 10 counts
    // 400.
    o.box(0, 0, r);
  } else if (name == "line") {
    const double x1 = attrSigned(n, "x1"), y1 = attrSigned(n, "y1"), x2 = attrSigned(n, "x2"), y2 = attrSigned(n, "y2");
    o = {2, dist(x1, y1, x2, y2)};
    o.box(x1, y1), o.box(x2, y2);
  }
  else return false;
  return true;
}

// How much a transform list can stretch a length at most (the norm of each part's matrix).
double transformScale(std::string_view t) {
  // The factors multiply, so "scale(2) rotate(30)" gives 2. Kinds not handled below, such as
  // translate and rotate, keep a length as it is and count 1.
  double scale = 1;
  size_t i = 0;
  while (i < t.size()) {
    const size_t open = t.find('(', i);
    if (open == std::string_view::npos) break;
    const size_t close = t.find(')', open);
    if (close == std::string_view::npos) break;
    // Holds all text since the last ')', so for "translate(5,5), scale(2)" the second kind is ",
    // scale" until it is trimmed.
    std::string_view kind = t.substr(i, open - i);
    while (!kind.empty() && (std::isspace(static_cast<unsigned char>(kind.front())) || kind.front() == ',')) kind.remove_prefix(1);
    while (!kind.empty() && std::isspace(static_cast<unsigned char>(kind.back()))) kind.remove_suffix(1);
    Numbers in(t.substr(open + 1, close - open - 1));
    std::vector<double> v;
    for (double a = 0; v.size() < 6 && in.number(a);) v.push_back(a);
    double f = 1;
    // For matrix and skew this is the root of the summed squares, an upper bound: "matrix(1 0 0 1
    // 50 0)" gives 1.41 though it stretches nothing.
    if (kind == "scale" && !v.empty()) f = std::max(std::fabs(v[0]), v.size() > 1 ? std::fabs(v[1]) : std::fabs(v[0]));
    else if (kind == "matrix" && v.size() == 6) f = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    else if ((kind == "skewX" || kind == "skewY") && !v.empty()) f = std::sqrt(2 + std::pow(std::tan(v[0] * kPi / 180), 2));
    scale *= f;
    i = close + 1;
  }
  return scale;
}

// One declared value of `property` in a `style` attribute or a style sheet ("a:1; b:2").
std::vector<std::string_view> declared(std::string_view css, std::string_view property) {
  std::vector<std::string_view> out;
  for (size_t at = css.find(property); at != std::string_view::npos; at = css.find(property, at + 1)) {
    size_t i = at + property.size();
    while (i < css.size() && std::isspace(static_cast<unsigned char>(css[i]))) ++i;
    // Without a colon the match is part of a longer name or other text, and the search goes on.
    if (i >= css.size() || css[i] != ':') continue;
    // The value ends at ';', '}' or the end of the text, so one search serves both attributes and
    // sheets. The results are views into `css` and must not outlive it.
    const size_t end = css.find_first_of(";}", i + 1);
    out.push_back(css.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
  }
  return out;
}

// A length with its unit, in user units (percentages of the picture's diagonal).
double lengthValue(std::string_view s, double diagonal) {
  Numbers in(s);
  double v = 0;
  if (!in.number(v)) return 0;
  const size_t unitAt = s.find_first_not_of(" \t\r\n+-.0123456789eE");
  const std::string_view unit = unitAt == std::string_view::npos ? "" : s.substr(unitAt, 2);
  // "12.5mm" gives 47.25, and "5%" with a diagonal of 200 gives 10. A bare number or px counts as
  // it stands.
  const double f = unit == "in" ? 96 : unit == "cm" ? 37.8 : unit == "mm" ? 3.78 : unit == "pt" ? 1.34 : unit == "pc" ? 16
                 : unit == "em" || unit == "ex" ? 16 : unit.substr(0, 1) == "%" ? diagonal / 100 : 1;
  return std::fabs(v) * f;
}

// The sum of a dash pattern (a pattern of odd count repeats twice), and its count; 0 when the
// rasterizer draws the stroke whole.
double dashSum(std::string_view s, size_t& count) {
  Numbers in(s);
  double sum = 0, a = 0;
  count = 0;
  while (in.number(a)) sum += std::fabs(a), ++count;
  // "5,3,2" becomes a sum of 20 over 6 entries.
  if (count % 2 == 1) sum *= 2, count *= 2;
  // Returning 0 for a vanishing sum also keeps visit() from dividing by it.
  return sum > 1e-6 ? sum : 0;
}

struct Style {
  double stroke = 0;     // widest stroke width declared on the way down, in user units
  double dash = 0;       // the shortest dash pattern, 0 for none
  size_t dashCount = 0;
  double scale = 1;      // how much the transforms so far stretch
};

void takeStroke(Style& st, std::string_view width, std::string_view dashes, double diagonal) {
  // Keeps the widest, so a narrower width on a child does not replace that of its parent.
  if (!width.empty()) st.stroke = std::max(st.stroke, lengthValue(width, diagonal));
  if (!dashes.empty()) {
    size_t n = 0;
    const double sum = dashSum(dashes, n);
    // Compares the mean entry, not the sum, because shorter entries cut more pieces: "3 3 3 3"
    // (mean 3) replaces "4 4" (mean 4) although its sum is larger.
    if (sum > 0 && (st.dash == 0 || sum / n < st.dash / std::max<size_t>(st.dashCount, 1))) st.dash = sum, st.dashCount = n;
  }
}

void takeCss(Style& st, std::string_view css, double diagonal) {
  for (std::string_view v : declared(css, "stroke-width")) takeStroke(st, v, "", diagonal);
  for (std::string_view v : declared(css, "stroke-dasharray")) takeStroke(st, "", v, diagonal);
}

// measureSvgWork() fills the fields by position, so their order matters. `text` must be what the
// tree was parsed from, as fail() turns a node's offset into a line of it.
struct Walk {
  std::string_view text;
  double w, h, diagonal;
  SvgWork work;
  std::string error;
  std::string file;

  bool fail(const pugi::xml_node& n, const std::string& why) {
    work.line = lineAt(text, n.offset_debug());
    error = file + ":" + std::to_string(work.line) + ": " + why;
    return false;
  }

  bool visit(const pugi::xml_node& n, Style st) {
    // SDL_image's rasterizer reads past the end of a gradient that has a single stop.
    if (const std::string_view name = n.name(); name == "linearGradient" || name == "radialGradient") {
      int stops = 0;
      for (const pugi::xml_node& c : n.children("stop")) stops += c ? 1 : 0;
      if (stops == 1) return fail(n, "a gradient of one stop, which the rasterizer cannot draw (give it two)");
    }
    // `st` is this element's own copy: its transform and strokes reach its children, not its
    // siblings. A scale(3) inside a scale(2) counts 6.
    st.scale *= transformScale(n.attribute("transform").value());
    takeStroke(st, n.attribute("stroke-width").value(), n.attribute("stroke-dasharray").value(), diagonal);
    takeCss(st, n.attribute("style").value(), diagonal);
    Outline o;
    if (shapeOutline(n, o)) {
      work.points += o.points;
      work.mostPointsInOne = std::max(work.mostPointsInOne, o.points);
      // Divided by the diagonal, the length no longer depends on the picture's units: 140 at scale
      // 2 in a 300×400 picture is 280 / 500 = 0.56.
      const double length = o.length * st.scale / diagonal;
      work.length += length;
      const double stroke = st.stroke * st.scale / std::max(w, h);
      work.widestStroke = std::max(work.widestStroke, stroke);
      // The pixels it fills (within the picture) and strokes, in pictures.
      const double area = w * h, scale2 = st.scale * st.scale;
      // Areas grow with the square of the scale. The fill is capped at one whole picture per
      // shape, the stroke is not. In a 100×100 picture a 50×50 rect with a stroke of 4 adds 0.25 +
      // 0.08.
      work.coverage += std::min(1.0, o.area() * scale2 / area) + st.stroke * o.length * scale2 / area;
      // Length and pattern are in the same units, so the scale cancels out. A length of 100 with
      // "3 2" makes 100 / 5 * 2 = 40 pieces, gaps included.
      if (st.dash > 0) work.dashes += o.length / st.dash * static_cast<double>(st.dashCount);
      using namespace limits;
      if (!(o.points <= kSvgPointsInOneShape))
        return fail(n, "a shape of " + std::to_string(o.points) + " points, more than the " +
                           std::to_string(kSvgPointsInOneShape) + " one shape may have");
      if (!(work.points <= kSvgPoints))
        return fail(n, "more than " + std::to_string(kSvgPoints) + " points in all shapes");
      // Written as !(a <= b) so that NaN is refused as well, for example a zero length times an
      // infinite scale; a > b would let it pass.
      if (!(work.length <= kSvgOutlineDiagonals))
        return fail(n, "the outlines are longer than " + std::to_string(static_cast<int>(kSvgOutlineDiagonals)) +
                           " times the picture's diagonal");
      if (!(work.dashes <= kSvgDashes))
        return fail(n, "the dash patterns cut the strokes into more than " + std::to_string(static_cast<long>(kSvgDashes)) + " pieces");
      if (!(work.widestStroke <= kSvgStrokeOfSide))
        return fail(n, "a stroke wider than " + std::to_string(static_cast<int>(kSvgStrokeOfSide * 100)) + "% of the picture");
      if (!(work.coverage <= kSvgCoverage))
        return fail(n, "the shapes fill and stroke the picture more than " + std::to_string(static_cast<int>(kSvgCoverage)) +
                           " times over");
    }
    // A false from any child goes straight up through the callers, so the first error is the one
    // reported.
    for (const pugi::xml_node& c : n.children())
      if (c.type() == pugi::node_element && !visit(c, st)) return false;
    return true;
  }
};

}  // namespace

// `error` is overwritten, and is empty when the picture is within the caps. After a refusal the
// totals cover only what was visited up to that element.
SvgWork measureSvgWork(const pugi::xml_node& svg, std::string_view text, const std::string& file, double w, double h,
                       std::string& error) {
  Walk walk{text, w, h, std::hypot(w, h), {}, {}, file};
  // Rules of a style sheet may reach any shape: the worst of them counts for all.
  Style sheet;
  // The leading // searches the whole document, and local-name() also finds a style element
  // written with a namespace prefix.
  for (const pugi::xpath_node& s : svg.select_nodes("//*[local-name()='style']")) takeCss(sheet, s.node().child_value(), walk.diagonal);
  walk.visit(svg, sheet);
  error = walk.error;
  return walk.work;
}

}  // namespace engine
