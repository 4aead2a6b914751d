#pragma once
// Writing into labels from per-frame steps. Most frames show what the label already reads (the
// day, the stats, the generation, the life clock), so the text is only replaced when it differs,
// and numbers are formatted without building a string.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class LabelWidget;
}

// Shows `text` in the label (none: nothing). A localizing label gives up its key, as with setText.
void ShowText(engine::LabelWidget* label, std::string_view text);

// Shows the number in decimal, as std::to_string writes it.
void ShowNumber(engine::LabelWidget* label, int number);

// A label a step keeps showing a value in (a number or a text): nothing is formatted, compared
// with the label or written unless the value (or the label) changed since the last write.
template <typename T>
class LabelShowing {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::string>);

 public:
  void show(engine::LabelWidget* label, const T& value) {
    if (label == label_ && value == shown_) return;
    if constexpr (std::is_same_v<T, int>) ShowNumber(label, value);
    else ShowText(label, value);
    label_ = label;
    shown_ = value;
  }

 private:
  const engine::LabelWidget* label_ = nullptr;
  T shown_{};
};
using ShownNumber = LabelShowing<int>;
using ShownText = LabelShowing<std::string>;
