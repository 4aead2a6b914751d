#pragma once
// The contrast rule of the content checker: every label of a screen layout is measured against
// the fill drawn under it (the topmost rect before it that covers its centre, blended as the
// renderer blends it), so a pale label on a pale button cannot ship. Labels that sit straight
// on a picture have no known backdrop and are not measured.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace tables::content {

struct ContrastProblem {
  int line = 0;
  std::string message;
};

// WCAG 2.x contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(engine::Color a, engine::Color b);

// Normal text needs 4.5:1; large text (24 px, or 18.66 px bold) 3:1.
double RequiredContrast(float size, bool bold);

// Every label of one layout that falls short; a layout that does not parse is one problem.
std::vector<ContrastProblem> CheckLabelContrast(std::string_view layoutXml);

}  // namespace tables::content
