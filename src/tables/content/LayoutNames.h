#pragma once
// The screen reader's rule of the content checker: every control of a screen layout (a button
// with an operation) has a name to be heard by. A label drawn on it or inside it names it; a
// control that shows only a picture names itself with `label="key"` (a key of the table), or by a
// named picture on it (`<sprite label="key">`, whose key must be in the table too), or
// `labelFrom="Object"` (an object up the tree whose labels name it, as an album card names the
// tap area lying on it). The page's mirror says these names (docs/accessibility.md).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tables::content {

struct NameProblem {
  int line = 0;
  std::string message;
};

std::vector<NameProblem> CheckControlNames(std::string_view layoutXml, const std::set<std::string>& keys);

}  // namespace tables::content
