#pragma once
// The phone rules of the content checker, measured on every screen layout in canvas pixels
// (720 wide: a 360-px phone shows the canvas at half size):
// - every control's hit area (its button, with the pad past its drawing) is at least 88 x 88;
// - neighbouring hit areas keep 16 px between them;
// - no text is set below 22 px.
// Neighbours are controls that can be tapped at the same time: both can be shown together (no
// object on one's path names an object on the other's in `notWith`: shown instead of it, or over
// it behind a dim layer of its own), and no button without an operation (a dim layer, a popup's
// panel) covers the first of them while both show.
// Two controls on exactly the same place are one control in two states (on/off, use/in use).
// A grid's entries are the copies of the object its `entry` names, measured in three cells.
#include <string>
#include <string_view>
#include <vector>

namespace tables::content {

constexpr float kMinHitArea = 88;
constexpr float kMinHitGap = 16;
constexpr float kMinTextSize = 22;

struct LayoutProblem {
  int line = 0;
  std::string message;
};

std::vector<LayoutProblem> CheckLayoutErgonomics(std::string_view layoutXml);

}  // namespace tables::content
