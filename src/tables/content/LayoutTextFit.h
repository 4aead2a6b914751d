#pragma once
// The text rule of the content checker: every text a label of a layout can show, in every
// language, at every text size of the options (normal, large, largest), is laid out as the game
// lays it out (LabelWidget::layoutText, the fonts of its language) and must stay in its box:
// - inside the label's box (w x h, as the label's `overflow` wraps or shrinks it);
// - inside the plate it sits on, the nearest rect up its tree narrower than the canvas (a
//   button's drawing, a popup's panel): 8 px in from each side, 4 from top and bottom;
// - clear of the sized pictures beside it (its sibling objects' sprites, 4 px).
// A label's texts are its key or its own text, and the keys its `texts` attribute names for what
// the game fills in ("ending_*_name": every key of that pattern, `*` standing for any run).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tables::content {

struct TextFitProblem {
  int line = 0;
  std::string message;
};

// Texts by key, each by language column ("Values_en").
using TextsByKey = std::map<std::string, std::map<std::string, std::string>>;

// Every label of one layout that lets a text out of its box, once per label and text size
// (with the first text and language that does, and how many more).
std::vector<TextFitProblem> CheckTextFit(std::string_view layoutXml, const TextsByKey& texts,
                                         const std::vector<std::string>& languages);

// Whether `key` matches `pattern`, where `*` matches any run of characters.
bool KeyMatches(std::string_view pattern, std::string_view key);

}  // namespace tables::content
