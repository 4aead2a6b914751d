#pragma once
// Text for all 14 languages: fonts found through fontconfig (Noto), one font per script run
// (Thai, Han/Kana/Hangul, everything else) so that every glyph exists, and line breaking by
// UAX #14 (libunibreak) with Thai word breaks (libthai), which SDL2_ttf does not do itself.
// Each run's face is checked for its characters and replaced by the next of fontconfig's list
// that has them; a script no installed font has is logged once, naming the package to install.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/text/phrase_breaks.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;
typedef struct hb_font_t hb_font_t;
typedef struct _ThBrk ThBrk;

namespace engine {

struct TextStyle {
  int size = 28;
  bool bold = false;
  Color color{74, 59, 71, 255};
  Color outline{0, 0, 0, 0};  // a ring around every glyph, thicker for bigger text
  Color shadow{0, 0, 0, 0};   // a soft drop shadow below and right of the text
  int wrapWidth = 0;          // 0: one line
  float lineSpacing = 1.25f;
  int align = 1;  // 0 left, 1 centre, 2 right
};

class TextRenderer {
 public:
  static TextRenderer& instance();
  ~TextRenderer();
  // The language column ("Values_ja", …) decides which glyph forms Han characters take.
  void setLanguage(const std::string& column) { language_ = column; }
  // Breaks text into lines that fit the wrap width. A piece wider than the line is cut by
  // characters; `cutWord`, when given, says whether that happened.
  std::vector<std::string> wrap(const std::string& text, const TextStyle& style, bool* cutWord = nullptr);
  // Renders text (wrapped, aligned) to a new surface; nullptr for empty text.
  SDL_Surface* render(const std::string& text, const TextStyle& style);
  int lineWidth(const std::string& line, const TextStyle& style);
  // The size `render` gives the text, outline and shadow aside: its widest line, and its lines'
  // height (each line `lineSpacing` font heights apart, the last one a whole font height); `ink`
  // leaves out the room the faces keep above and below the letters (1.2 sizes for the last line).
  struct Extent {
    int width = 0, height = 0, ink = 0, lines = 0;
    bool cutWord = false;  // a word did not fit the width and was cut
  };
  Extent extent(const std::string& text, const TextStyle& style);
  bool fontsFound();
  // How many glyphs of text, shaped with the faces picked for its runs, are the face's
  // missing-glyph box (.notdef).
  int missingGlyphs(const std::string& text, bool bold);
  // The font file the first run of `text` is drawn with (tests, and the log).
  std::string fontFileFor(const std::string& text, bool bold = false);
  // Where the phrase models of Japanese and Chinese are (assets/text/phrases); without them
  // those languages break between any two characters UAX #14 allows.
  void setPhraseModels(const std::string& dir);
  // Bytes of text measured or drawn since the start: the work laying out text took (tests).
  size_t measuredBytes() const { return measuredBytes_; }
  // Forgets every font and reads fontconfig's configuration again (FONTCONFIG_FILE, tests, and
  // a face that the web page downloaded after the start).
  void reloadFonts();
  // The language a run of text belongs to and the Debian package whose fonts cover it, for the
  // log line when no installed font does: ("Korean", "fonts-noto-cjk"), ("Thai",
  // "fonts-thai-tlwg"), ("Russian", "fonts-noto-core"), …
  static std::pair<std::string, std::string> fontPackageFor(const std::string& text, const std::string& languageColumn);
  // When no installed font has every letter of `text`: the language and the package, as
  // fontPackageFor names them, of the first run none covers; empty when the fonts have them
  // all. The page brings the faces a language needs itself, so there it is always empty.
  std::pair<std::string, std::string> uncovered(const std::string& text, const std::string& languageColumn);

 private:
  enum class Script { Latin, Thai, Cjk };
  struct Run {
    Script script;
    std::string text;
  };
  // One face fontconfig offers for a pattern, with the characters it has.
  struct Face {
    std::string file;
    int index = 0;
    FcCharSet* chars = nullptr;
  };
  std::vector<Run> runs(const std::string& line) const;
  // The stretches of a paragraph between two break opportunities, each with whether a phrase
  // ends with it and how many characters (spaces aside) it has.
  struct Piece {
    std::string text;
    bool phraseEnd;
    size_t chars;
  };
  std::vector<Piece> pieces(const std::string& para);
  const PhraseModel* phraseModel();
  int measure(const std::string& line, const TextStyle& style);
  // The text bounded for layout (text_limits.h); what was changed is logged once.
  std::string bounded(const std::string& text);
  // The font for a run: the first face of fontconfig's list for its script and language that
  // has every character of the run; the best match when none has them all (logged once).
  TTF_Font* font(const Run& run, int size, bool bold);
  TTF_Font* font(Script s, int size, bool bold) { return font(Run{s, {}}, size, bold); }
  std::string pattern(Script s, bool bold) const;
  const std::vector<Face>& faces(const std::string& pattern, bool whole);
  const Face* faceFor(const Run& run, bool bold);
  // The first face of the run's list that has all its characters, or nullptr.
  const Face* coveringFace(const Run& run, bool bold);
  void reportUncovered(const Run& run);
  hb_font_t* shaper(const Face& face);
  void reset();
  std::string language_ = "Values_en";
  std::map<std::string, TTF_Font*> fonts_;
  std::map<std::string, std::pair<std::vector<Face>, bool>> faces_;  // the list, and whether whole
  std::map<std::string, hb_font_t*> shapers_;  // HarfBuzz's own view of a face (missingGlyphs)
  std::set<std::string> reportedUncovered_;
  bool reportedMissing_ = false;
  ThBrk* thaiBreaker_ = nullptr;  // Thai word breaks; made on first use
  bool thaiBreakerTried_ = false;
  std::set<std::string> reportedBounds_;
  std::string phraseDir_;
  std::map<std::string, PhraseModel> phrases_;
  size_t measuredBytes_ = 0;
};

}  // namespace engine
