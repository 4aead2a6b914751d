#include "platform/text/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <linebreak.h>
#include <thai/thbrk.h>

#include <algorithm>
#include <cstring>

#include "platform/assets/content_limits.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "platform/text/text_limits.h"

namespace engine {

namespace {

uint32_t nextCodePoint(const std::string& s, size_t& i) { return decodeUtf8(s, i); }

bool isThai(uint32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }
bool isHangul(uint32_t cp) {
  return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F);
}
// A letter or digit of a Korean word ("라이프", "5를").
bool inKoreanWord(uint32_t cp) { return isHangul(cp) || (cp < 0x80 && std::isalnum(static_cast<int>(cp))); }
bool isCjk(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

const char* langTag(const std::string& column) {
  if (column == "Values_kr") return "ko";
  if (column == "Values_ja") return "ja";
  if (column == "Values_zn_hans") return "zh-cn";
  if (column == "Values_zn_hant") return "zh-tw";
  if (column == "Values_th") return "th";
  if (column == "Values_ru") return "ru";
  if (column == "Values_vi") return "vi";
  return "en";
}

}  // namespace

TextRenderer& TextRenderer::instance() {
  static TextRenderer t;
  return t;
}

TextRenderer::~TextRenderer() { reset(); }

void TextRenderer::reset() {
  if (TTF_WasInit())
    for (auto& [_, f] : fonts_)
      if (f) TTF_CloseFont(f);
  fonts_.clear();
  for (auto& [_, list] : faces_)
    for (Face& f : list.first)
      if (f.chars) FcCharSetDestroy(f.chars);
  faces_.clear();
  for (auto& [_, f] : shapers_) hb_font_destroy(f);
  shapers_.clear();
  reportedUncovered_.clear();
  reportedMissing_ = false;
  // A phrase model that was not there is looked for again too (the web page brings it late).
  for (auto it = phrases_.begin(); it != phrases_.end();) it = it->second.loaded() ? std::next(it) : phrases_.erase(it);
  // libthai's dictionary is looked for again with the faces (on the web it comes with Thai's).
  if (thaiBreaker_) th_brk_delete(thaiBreaker_);
  thaiBreaker_ = nullptr;
  thaiBreakerTried_ = false;
}

void TextRenderer::reloadFonts() {
  reset();
  FcInitReinitialize();
}

std::string TextRenderer::fontFileFor(const std::string& text, bool bold) {
  const auto r = runs(text);
  if (r.empty()) return {};
  const Face* f = faceFor(r.front(), bold);
  return f ? f->file : std::string();
}

std::string TextRenderer::pattern(Script s, bool bold) const {
  // Han characters take the glyph forms of the current language; Hangul and Kana read the same.
  const char* lang = s == Script::Thai ? "th" : s == Script::Cjk ? langTag(language_) : "en";
  if (s == Script::Cjk && std::strcmp(lang, "en") == 0) lang = "ja";
  if (s == Script::Cjk &&
      (std::strcmp(lang, "ru") == 0 || std::strcmp(lang, "vi") == 0 || std::strcmp(lang, "th") == 0))
    lang = "ja";
  return std::string("sans-serif:lang=") + lang + (bold ? ":weight=bold" : "");
}

const std::vector<TextRenderer::Face>& TextRenderer::faces(const std::string& pat, bool whole) {
  // The best match first; the rest of fontconfig's list for the language (best first) only
  // when a run needs it, since sorting every installed font takes a while.
  std::pair<std::vector<Face>, bool>& entry = faces_[pat];
  std::vector<Face>& out = entry.first;
  if (!out.empty() && (entry.second || !whole)) return out;
  FcInit();
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pat.c_str()));
  if (!p) return out;
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  auto add = [&](FcPattern* m) {
    FcChar8* file = nullptr;
    int index = 0;
    FcCharSet* cs = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &file) != FcResultMatch) return;
    FcPatternGetInteger(m, FC_INDEX, 0, &index);
    FcPatternGetCharSet(m, FC_CHARSET, 0, &cs);
    const std::string f = reinterpret_cast<char*>(file);
    for (const Face& e : out)
      if (e.file == f && e.index == index) return;
    out.push_back({f, index, cs ? FcCharSetCopy(cs) : nullptr});
  };
  if (out.empty()) {
    if (FcPattern* m = FcFontMatch(nullptr, p, &r)) {
      add(m);
      FcPatternDestroy(m);
    }
  }
  if (whole) {
    entry.second = true;
    if (FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &r)) {
      for (int i = 0; i < set->nfont; ++i) add(set->fonts[i]);
      FcFontSetDestroy(set);
    }
  }
  FcPatternDestroy(p);
  return out;
}

const TextRenderer::Face* TextRenderer::coveringFace(const Run& run, bool bold) {
  const std::string pat = pattern(run.script, bold);
  auto covers = [&](const Face& f) {
    if (!f.chars) return true;
    for (size_t i = 0; i < run.text.size();) {
      const uint32_t cp = nextCodePoint(run.text, i);
      // U+FFFD stands for bytes that were no text at all, logged as such where they were read.
      if (cp > 0x20 && cp != 0xFFFD && !FcCharSetHasChar(f.chars, cp)) return false;
    }
    return true;
  };
  const std::vector<Face>& best = faces(pat, false);
  if (best.empty()) return nullptr;
  if (covers(best.front())) return &best.front();
  for (const Face& f : faces(pat, true))
    if (covers(f)) return &f;
  return nullptr;
}

const TextRenderer::Face* TextRenderer::faceFor(const Run& run, bool bold) {
  if (const Face* f = coveringFace(run, bold)) return f;
  const std::vector<Face>& list = faces(pattern(run.script, bold), true);
  if (list.empty()) return nullptr;
  reportUncovered(run);
  return &list.front();
}

std::pair<std::string, std::string> TextRenderer::uncovered(const std::string& text, const std::string& column) {
#ifdef __EMSCRIPTEN__
  (void)text, (void)column;
  return {};
#else
  for (const Run& r : runs(text))
    if (!coveringFace(r, false)) return fontPackageFor(r.text, column);
  return {};
#endif
}

std::pair<std::string, std::string> TextRenderer::fontPackageFor(const std::string& text, const std::string& column) {
  bool hangul = false, kana = false, cjk = false, thai = false;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = nextCodePoint(text, i);
    hangul |= (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x3130 && cp <= 0x318F);
    kana |= cp >= 0x3040 && cp <= 0x30FF;
    cjk |= isCjk(cp);
    thai |= isThai(cp);
  }
  const Language* language = Localization::instance().languageByColumn(column);
  const std::string current = language ? language->name : "English";
  const bool currentIsCjk = column == "Values_kr" || column == "Values_ja" || column.rfind("Values_zn", 0) == 0;
  if (cjk) {
    const std::string lang = currentIsCjk ? current : hangul ? "Korean" : kana ? "Japanese" : "Chinese";
    return {lang, "fonts-noto-cjk"};
  }
  if (thai) return {"Thai", "fonts-thai-tlwg"};
  return {current, "fonts-noto-core"};
}

void TextRenderer::reportUncovered(const Run& run) {
  const auto [lang, package] = fontPackageFor(run.text, language_);
  if (!reportedUncovered_.insert(lang + "/" + package).second) return;
  devLog("text: no installed font has the letters of " + lang + " text; install the package " + package +
         " (the text shows without them)");
}

TTF_Font* TextRenderer::font(const Run& run, int size, bool bold) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  const Face* face = faceFor(run, bold);
  const std::string file = face ? face->file : std::string();
  const int index = face ? face->index : 0;
  const std::string key = file + "#" + std::to_string(index) + "@" + std::to_string(size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), size, index);
  const Script s = run.script;
  if (!f && !reportedMissing_) {
    reportedMissing_ = true;
    devLog("text: no font for " +
           std::string(s == Script::Thai  ? "Thai"
                       : s == Script::Cjk ? "CJK"
                                          : "Latin") +
           " text (" + (file.empty() ? std::string("fontconfig found none") : TTF_GetError()) + ")");
  }
  if (f && s == Script::Thai) TTF_SetFontScriptName(f, "Thai");
  fonts_[key] = f;
  return f;
}

bool TextRenderer::fontsFound() { return font(Script::Latin, 20, false) != nullptr; }

hb_font_t* TextRenderer::shaper(const Face& face) {
  const std::string key = face.file + "#" + std::to_string(face.index);
  auto it = shapers_.find(key);
  if (it != shapers_.end()) return it->second;
  hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
  hb_face_t* f = hb_face_create(blob, static_cast<unsigned>(face.index));
  hb_font_t* font = hb_font_create(f);
  hb_face_destroy(f);
  hb_blob_destroy(blob);
  return shapers_[key] = font;
}

int TextRenderer::missingGlyphs(const std::string& raw, bool bold) {
  std::string text = raw;
  boundText(text);
  // The glyphs the shaper asks for, not the characters: a shaper may split a character into
  // others (Thai SARA AM into NIKHAHIT and SARA AA) whose glyphs the face must hold too. The
  // buffer is set up as SDL_ttf sets it up for drawing: left to right, the Thai script on the
  // Thai face and no script on the others.
  int missing = 0;
  hb_buffer_t* buf = hb_buffer_create();
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t nl = std::min(text.find('\n', pos), text.size());
    for (const Run& r : runs(text.substr(pos, nl - pos))) {
      const Face* face = faceFor(r, bold);
      if (!face) {
        for (size_t i = 0; i < r.text.size();) missing += nextCodePoint(r.text, i) > 0x20;
        continue;
      }
      hb_buffer_clear_contents(buf);
      hb_buffer_add_utf8(buf, r.text.data(), static_cast<int>(r.text.size()), 0, -1);
      hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
      hb_buffer_set_script(buf, r.script == Script::Thai ? HB_SCRIPT_THAI : HB_SCRIPT_UNKNOWN);
      hb_shape(shaper(*face), buf, nullptr, 0);
      unsigned n = 0;
      const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buf, &n);
      for (unsigned g = 0; g < n; ++g) missing += glyphs[g].codepoint == 0;
    }
    pos = nl + 1;
  }
  hb_buffer_destroy(buf);
  return missing;
}

std::vector<TextRenderer::Run> TextRenderer::runs(const std::string& line) const {
  std::vector<Run> out;
  size_t i = 0;
  while (i < line.size()) {
    const size_t start = i;
    const uint32_t cp = nextCodePoint(line, i);
    // Spaces, digits and punctuation stay with the run they are in, except in a Thai run:
    // the Thai font has no Latin letters, digits or punctuation.
    const Script sc = isThai(cp) ? Script::Thai : isCjk(cp) ? Script::Cjk : Script::Latin;
    const bool neutral = cp < 0x80 && !std::isalpha(static_cast<int>(cp));
    if (!out.empty() && (out.back().script == sc || (neutral && out.back().script != Script::Thai))) {
      out.back().text.append(line, start, i - start);
    } else {
      out.push_back({sc, line.substr(start, i - start)});
    }
  }
  return out;
}

int TextRenderer::measure(const std::string& line, const TextStyle& st) {
  int total = 0;
  measuredBytes_ += line.size();
  for (auto& r : runs(line)) {
    TTF_Font* f = font(r, st.size, st.bold);
    if (!f) f = font(Script::Latin, st.size, st.bold);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

int TextRenderer::lineWidth(const std::string& line, const TextStyle& st) { return measure(bounded(line), st); }

std::string TextRenderer::bounded(const std::string& text) {
  std::string out = text;
  const TextBounds b = boundText(out);
  // The localization table names the key of a cell it bounds; this is for texts from elsewhere.
  if (b.changed() && reportedBounds_.size() < 16 && reportedBounds_.insert(b.describe()).second)
    devLog("text: a text was bounded before layout: " + b.describe());
  return out;
}

void TextRenderer::setPhraseModels(const std::string& dir) {
  phraseDir_ = dir;
  phrases_.clear();
}

const PhraseModel* TextRenderer::phraseModel() {
  const char* name = language_ == "Values_ja"        ? "ja"
                     : language_ == "Values_zn_hans" ? "zh-hans"
                     : language_ == "Values_zn_hant" ? "zh-hant"
                                                     : nullptr;
  if (!name || phraseDir_.empty()) return nullptr;
  auto [it, fresh] = phrases_.try_emplace(name);
  if (fresh) {
    std::string why;
    if (!it->second.load(phraseDir_ + "/" + name + ".tsv", &why))
      devLog("text: no phrase model for " + std::string(name) + " (" + why +
             "); lines break between any two characters");
  }
  return it->second.loaded() ? &it->second : nullptr;
}

namespace {

// Kana that never begin a line in Japanese (kinsoku): the small kana, the prolonged sound mark
// and the iteration marks. UAX #14 lets a line break before them; Japanese readers do not.
bool neverStartsLine(uint32_t cp) {
  switch (cp) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3:
    case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7:
    case 0x30EE: case 0x30F5: case 0x30F6: case 0x30FC: case 0x3005: case 0x303B: case 0x309D:
    case 0x309E: case 0x30FD: case 0x30FE: case 0xFF70:
      return true;
    default:
      return cp >= 0x31F0 && cp <= 0x31FF;  // small katakana for Ainu
  }
}

bool isNumeral(uint32_t cp) {
  static const std::u32string han = U"〇一二三四五六七八九十两几";
  return (cp >= '0' && cp <= '9') || (cp >= 0xFF10 && cp <= 0xFF19) || han.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  return s.substr(lead);
}

}  // namespace

std::vector<TextRenderer::Piece> TextRenderer::pieces(const std::string& para) {
  // Break opportunities by UAX #14 ...
  std::vector<char> brks(para.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.c_str()), para.size(), langTag(language_), brks.data());
  std::vector<bool> canBreakAfter(para.size(), false);
  for (size_t i = 0; i < para.size(); ++i) canBreakAfter[i] = brks[i] == LINEBREAK_ALLOWBREAK;
  // The characters, with the byte each ends on.
  std::u32string cps;
  std::vector<size_t> lastByte;
  for (size_t i = 0; i < para.size();) {
    cps.push_back(nextCodePoint(para, i));
    lastByte.push_back(i - 1);
  }
  const bool cjkPhrases = language_ == "Values_ja" || language_.rfind("Values_zn", 0) == 0;
  // Korean breaks between words only (CSS word-break: keep-all): no break between two
  // letters of a word, though UAX #14 allows one between any two Hangul syllables.
  if (language_ == "Values_kr")
    for (size_t k = 1; k < cps.size(); ++k)
      if (inKoreanWord(cps[k - 1]) && inKoreanWord(cps[k]) && (isHangul(cps[k - 1]) || isHangul(cps[k])))
        canBreakAfter[lastByte[k - 1]] = false;
  if (cjkPhrases)
    for (size_t k = 1; k < cps.size(); ++k)
      if (neverStartsLine(cps[k])) canBreakAfter[lastByte[k - 1]] = false;
  // ... and Thai words, which UAX #14 leaves to a dictionary.
  for (size_t k = 0; k < cps.size();) {
    if (!isThai(cps[k])) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < cps.size() && isThai(cps[end])) ++end;
    // libthai wants TIS-620 bytes.
    std::string tis;
    for (size_t c = k; c < end; ++c) tis.push_back(static_cast<char>(cps[c] - 0x0E00 + 0xA0));
    std::vector<int> pos(tis.size() + 1);
    if (!thaiBreakerTried_) {
      thaiBreakerTried_ = true;
      thaiBreaker_ = th_brk_new(nullptr);
    }
    ThBrk* brk = thaiBreaker_;
    const int n =
        brk ? th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(tis.c_str()), pos.data(), pos.size()) : 0;
    for (int b = 0; b < n; ++b) {
      const size_t ci = static_cast<size_t>(pos[static_cast<size_t>(b)]);
      if (ci > 0 && ci < end - k) canBreakAfter[lastByte[k + ci - 1]] = true;
    }
    k = end;
  }
  // Japanese and Chinese prefer to break between phrases; inside one only when it is wider
  // than the line. Between two other characters (a Latin word's space) every break
  // opportunity ends a phrase; a digit beside CJK text is the model's to place ("1回復し").
  std::vector<bool> phraseEnd(para.size(), true);
  if (const PhraseModel* model = cjkPhrases ? phraseModel() : nullptr) {
    const std::vector<bool> starts = model->phraseStarts(cps);
    // A number keeps its counter ("一周", "5点", "3分"), which the models sometimes part.
    for (size_t k = 1; k < cps.size(); ++k)
      phraseEnd[lastByte[k - 1]] =
          (starts[k] && !(isNumeral(cps[k - 1]) && isCjk(cps[k]))) || (!isCjk(cps[k - 1]) && !isCjk(cps[k]));
  }
  std::vector<Piece> out;
  size_t start = 0, chars = 0;
  for (size_t k = 0; k < cps.size(); ++k) {
    chars += cps[k] > 0x20;
    const size_t e = lastByte[k];
    if (e + 1 == para.size() || canBreakAfter[e]) {
      out.push_back({para.substr(start, e + 1 - start), e + 1 == para.size() || phraseEnd[e], chars});
      start = e + 1;
      chars = 0;
    }
  }
  return out;
}

std::vector<std::string> TextRenderer::wrap(const std::string& raw, const TextStyle& st, bool* cutWord) {
  const std::string text = bounded(raw);
  std::vector<std::string> lines;
  if (cutWord) *cutWord = false;
  const bool cjk = language_ == "Values_ja" || language_.rfind("Values_zn", 0) == 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t nl = std::min(text.find('\n', pos), text.size());
    const std::string para = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (st.wrapWidth <= 0 || para.empty() || measure(para, st) <= st.wrapWidth) {
      lines.push_back(para);
      continue;
    }
    const auto fits = [&](const std::string& s) { return measure(trimmed(s), st) <= st.wrapWidth; };
    // A unit is what a line may end after: a phrase, or a piece of a phrase too wide for a line,
    // or the characters of a piece too wide for a line.
    struct Unit {
      std::string text;
      size_t chars;
    };
    std::vector<std::vector<Unit>> placed(1);
    std::string cur;
    auto place = [&](const Unit& u) {
      if (!cur.empty() && !fits(cur + u.text)) {
        placed.emplace_back();
        cur.clear();
      }
      placed.back().push_back(u);
      cur += u.text;
    };
    auto placeCut = [&](const Unit& u) {
      // A single piece wider than the line is cut by characters.
      if (cutWord) *cutWord = true;
      Unit part{{}, 0};
      for (size_t k = 0; k < u.text.size();) {
        const size_t s = k;
        const uint32_t cp = nextCodePoint(u.text, k);
        if (!part.text.empty() && !fits(part.text + u.text.substr(s, k - s))) {
          place(part);
          part = {{}, 0};
        }
        part.text.append(u.text, s, k - s);
        part.chars += cp > 0x20;
      }
      if (!part.text.empty()) place(part);
    };
    const std::vector<Piece> ps = pieces(para);
    for (size_t i = 0; i < ps.size();) {
      size_t j = i;
      Unit phrase{{}, 0};
      do {
        phrase.text += ps[j].text;
        phrase.chars += ps[j].chars;
      } while (!ps[j++].phraseEnd && j < ps.size());
      if (fits(phrase.text)) {
        place(phrase);
      } else {
        // Wider than a line: broken at its own break opportunities.
        for (size_t k = i; k < j; ++k) {
          const Unit piece{ps[k].text, ps[k].chars};
          if (fits(piece.text)) place(piece);
          else placeCut(piece);
        }
      }
      i = j;
    }
    // No orphan: a last line of a single word, or of one or two characters in Japanese and
    // Chinese, takes the last unit of the line above while that line keeps two units and the
    // last line still fits.
    auto orphan = [&](const std::vector<Unit>& line) {
      size_t chars = 0;
      for (const Unit& u : line) chars += u.chars;
      return cjk ? chars <= 2 : line.size() <= 1;
    };
    auto join = [](const std::vector<Unit>& line) {
      std::string s;
      for (const Unit& u : line) s += u.text;
      return s;
    };
    for (int moves = 0; moves < 3 && placed.size() >= 2 && orphan(placed.back()); ++moves) {
      std::vector<Unit>& above = placed[placed.size() - 2];
      if (above.size() < 3 && !(cjk && above.size() == 2)) break;
      std::vector<Unit> last = placed.back();
      last.insert(last.begin(), above.back());
      if (!fits(join(last))) break;
      above.pop_back();
      placed.back() = std::move(last);
    }
    for (const auto& line : placed) lines.push_back(trimmed(join(line)));
  }
  return lines;
}

SDL_Surface* TextRenderer::render(const std::string& text, const TextStyle& st) {
  if (text.empty()) return nullptr;
  TTF_Font* base = font(Script::Latin, st.size, st.bold);
  if (!base) return nullptr;
  auto lines = wrap(text, st);
  const int lineH = static_cast<int>(TTF_FontHeight(base) * st.lineSpacing);
  // No taller than the biggest picture the game draws: a longer text loses its last lines.
  const size_t most = static_cast<size_t>(std::max(1, limits::kSpriteSide / std::max(1, lineH)));
  if (lines.size() > most) lines.resize(most);
  int maxW = 1;
  std::vector<int> widths;
  for (auto& l : lines) {
    widths.push_back(measure(l, st));
    maxW = std::max(maxW, widths.back());
  }
  // Outline and shadow scale with the text, so that a big caption keeps a solid edge.
  const int ring = st.outline.a ? std::max(2, (st.size + 8) / 16) : 0;
  const int drop = st.shadow.a ? std::max(2, st.size / 14) : 0;
  const int pad = ring + drop;
  const int W = std::max(maxW, st.wrapWidth) + pad * 2;
  const int H = lineH * static_cast<int>(lines.size()) +
                (TTF_FontHeight(base) - lineH > 0 ? TTF_FontHeight(base) - lineH : 0) + pad * 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, std::max(H, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  for (size_t li = 0; li < lines.size(); ++li) {
    int x = st.align == 0 ? 0 : st.align == 2 ? W - pad * 2 - widths[li] : (W - pad * 2 - widths[li]) / 2;
    x += pad;
    const int y = static_cast<int>(li) * lineH + pad;
    for (auto& r : runs(lines[li])) {
      TTF_Font* f = font(r, st.size, st.bold);
      if (!f) f = base;
      // Runs share one baseline.
      const int baselineShift = TTF_FontAscent(base) - TTF_FontAscent(f);
      // One rendering per colour, blitted at every offset it needs.
      auto stamp = [&](Color c, const std::vector<std::pair<int, int>>& offsets) {
        measuredBytes_ += r.text.size();
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        if (!s) return;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        for (auto [dx, dy] : offsets) {
          SDL_Rect dst{x + dx, y + baselineShift + dy, s->w, s->h};
          SDL_BlitSurface(s, nullptr, out, &dst);
        }
        SDL_FreeSurface(s);
      };
      std::vector<std::pair<int, int>> disc;
      for (int dx = -ring; dx <= ring; ++dx)
        for (int dy = -ring; dy <= ring; ++dy)
          if ((dx || dy) && dx * dx + dy * dy <= ring * ring) disc.emplace_back(dx, dy);
      if (st.shadow.a) {
        std::vector<std::pair<int, int>> below = disc;
        below.emplace_back(0, 0);
        for (auto& [dx, dy] : below) dx += drop, dy += drop;
        stamp(st.shadow, below);
      }
      if (st.outline.a) stamp(st.outline, disc);
      int w = 0, h = 0;
      TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
      stamp(st.color, {{0, 0}});
      x += w;
    }
  }
  return out;
}

TextRenderer::Extent TextRenderer::extent(const std::string& text, const TextStyle& st) {
  Extent e;
  if (text.empty()) return e;
  TTF_Font* base = font(Script::Latin, st.size, st.bold);
  if (!base) return e;
  const auto lines = wrap(text, st, &e.cutWord);
  const int fontH = TTF_FontHeight(base), lineH = static_cast<int>(fontH * st.lineSpacing);
  for (const std::string& l : lines) e.width = std::max(e.width, lineWidth(l, st));
  e.lines = static_cast<int>(lines.size());
  e.height = lineH * e.lines + std::max(0, fontH - lineH);
  e.ink = e.lines ? lineH * (e.lines - 1) + static_cast<int>(std::lround(st.size * 1.2)) : 0;
  return e;
}

}  // namespace engine
