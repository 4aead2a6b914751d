#pragma once
// What rasterizing an SVG picture will cost, read from its parsed text before the rasterizer
// sees it. The element cap alone does not bound that work: one <polygon> of 64,000 points, a
// dash pattern of 0.0001, or a stroke a hundred thousand wide each cost the rasterizer minutes.
// Every figure here is an upper bound (a curve is measured along its control points, an arc as
// its whole ellipse), so an honest picture is never under-counted and a hostile one can't hide.
#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct SvgWork {
  size_t points = 0;           // coordinate pairs in all shapes
  size_t mostPointsInOne = 0;  // in the largest single shape
  double length = 0;           // outline length of all shapes, in picture diagonals
  double dashes = 0;           // dash pieces the strokes are cut into
  double widestStroke = 0;     // the widest stroke, as a fraction of the picture's larger side
  double coverage = 0;         // pixels filled and stroked, in whole pictures
  int line = 0;                // where the shape that passed a bound starts (0: none did)
};

// Measures `svg` (the document element of `text`, a picture of w×h user units). When a figure
// passes its cap (content_limits.h) measuring stops there: the result names the line of the
// shape that passed it and `error` says which bound ("file:line: why"); otherwise `error` is empty.
SvgWork measureSvgWork(const pugi::xml_node& svg, std::string_view text, const std::string& file, double w, double h,
                       std::string& error);

}  // namespace engine
