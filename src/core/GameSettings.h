#pragma once
// The settings the game owns that the save record has no member for (the text size, motion), kept
// under their own preference key beside the records, as one JSON object: {"textSize":"large"},
// {"textSize":"normal","motion":"reduced"} (no "motion" member: as the system says). Peers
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
  static void Load(engine::PreferenceStore* prefs, bool systemReducesMotion = false);
  static TextSize textSize() { return textSize_; }
  // Applies the size at once (every label follows) and stores it.
  static void SetTextSize(engine::PreferenceStore* prefs, TextSize size);
  static TextSize Next(TextSize size) { return static_cast<TextSize>((static_cast<int>(size) + 1) % 3); }
  // The option's text: "opt_text_normal", "opt_text_large", "opt_text_largest".
  static const char* TextSizeKey(TextSize size);
  // The stored form; and the same read back over `previous`, which keeps members it does not know.
  static std::string Encode(TextSize size, const std::string& previous = "");
  static bool Decode(const std::string& text, TextSize& size);

  // Motion: as the system says (the browser's or the desktop's "reduce motion"), full, reduced
  // (engine::Motion). Each press of the options' row takes the next.
  enum class Motion { System = 0, Full = 1, Reduced = 2 };
  static Motion motion() { return motion_; }
  static void SetMotion(engine::PreferenceStore* prefs, Motion m, bool systemReduces);
  static Motion Next(Motion m) { return static_cast<Motion>((static_cast<int>(m) + 1) % 3); }
  // "opt_motion_system", "opt_motion_full", "opt_motion_reduced".
  static const char* MotionKey(Motion m);
  // Whether motion is reduced: the choice, or for System what the system says.
  static bool Reduces(Motion m, bool systemReduces) {
    return m == Motion::Reduced || (m == Motion::System && systemReduces);
  }

 private:
  static void Apply(TextSize size);
  static inline TextSize textSize_ = TextSize::Normal;
  static inline Motion motion_ = Motion::System;
  static void Store(engine::PreferenceStore* prefs);
};
