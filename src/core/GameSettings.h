#pragma once
// The settings the game owns that the save record has no member for (the text size), kept under
// their own preference key beside the records, as one JSON object: {"textSize":"large"}. Peers
// read only the records, whose form is fixed; unknown members are kept as written, so a newer
// game's settings survive an older one.
#include <string>

namespace engine {
class PreferenceStore;
}

class GameSettings {
 public:
  static constexpr const char* kKey = "GameSettings";
  enum class TextSize { Normal = 0, Large = 1, Largest = 2 };

  // Reads the stored settings and applies them at once; missing or unreadable ones stay default.
  static void Load(engine::PreferenceStore* prefs);
  static TextSize textSize() { return textSize_; }
  // Applies the size at once (every label follows) and stores it.
  static void SetTextSize(engine::PreferenceStore* prefs, TextSize size);
  static TextSize Next(TextSize size) { return static_cast<TextSize>((static_cast<int>(size) + 1) % 3); }
  // The option's text: "opt_text_normal", "opt_text_large", "opt_text_largest".
  static const char* TextSizeKey(TextSize size);
  // The stored form; and the same read back over `previous`, which keeps members it does not know.
  static std::string Encode(TextSize size, const std::string& previous = "");
  static bool Decode(const std::string& text, TextSize& size);

 private:
  static void Apply(TextSize size);
  static inline TextSize textSize_ = TextSize::Normal;
};
