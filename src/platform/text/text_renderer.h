#pragma once
// Text for all 14 languages: fonts found through fontconfig (Noto), one font per script run
// (Thai, Han/Kana/Hangul, everything else) so that every glyph exists, and line breaking by
// UAX #14 (libunibreak) with Thai word breaks (libthai), which SDL2_ttf does not do itself.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextStyle {
  int size = 28;
  bool bold = false;
  Color color{74, 59, 71, 255};
  Color outline{0, 0, 0, 0};  // a ring around every glyph, thicker for bigger text
  Color shadow{0, 0, 0, 0};   // a soft drop shadow below and right of the text
  int wrapWidth = 0;  // 0: one line
  float lineSpacing = 1.25f;
  int align = 1;  // 0 left, 1 centre, 2 right
};

class TextRenderer {
 public:
  static TextRenderer& instance();
  ~TextRenderer();
  // The language column ("Values_ja", …) decides which glyph forms Han characters take.
  void setLanguage(const std::string& column) { language_ = column; }
  // Breaks text into lines that fit the wrap width.
  std::vector<std::string> wrap(const std::string& text, const TextStyle& style);
  // Renders text (wrapped, aligned) to a new surface; nullptr for empty text.
  SDL_Surface* render(const std::string& text, const TextStyle& style);
  int lineWidth(const std::string& line, const TextStyle& style);
  bool fontsFound();

 private:
  enum class Script { Latin, Thai, Cjk };
  struct Run {
    Script script;
    std::string text;
  };
  std::vector<Run> runs(const std::string& line) const;
  TTF_Font* font(Script s, int size, bool bold);
  std::string fontFile(Script s, bool bold, int& index);
  std::string language_ = "Values_en";
  std::map<std::string, TTF_Font*> fonts_;
  std::map<std::string, std::pair<std::string, int>> files_;
  bool reportedMissing_ = false;
};

}  // namespace engine
