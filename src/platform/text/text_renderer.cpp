#include "platform/text/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <linebreak.h>
#include <thai/thbrk.h>

#include <algorithm>
#include <cstring>

#include "platform/services/devlog.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at i (advancing it); invalid bytes give U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  i += static_cast<size_t>(len);
  return cp;
}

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
  reportedUncovered_.clear();
  reportedMissing_ = false;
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

const TextRenderer::Face* TextRenderer::faceFor(const Run& run, bool bold) {
  const std::string pat = pattern(run.script, bold);
  auto covers = [&](const Face& f) {
    if (!f.chars) return true;
    for (size_t i = 0; i < run.text.size();) {
      const uint32_t cp = nextCodePoint(run.text, i);
      if (cp > 0x20 && !FcCharSetHasChar(f.chars, cp)) return false;
    }
    return true;
  };
  const std::vector<Face>& best = faces(pat, false);
  if (best.empty()) return nullptr;
  if (covers(best.front())) return &best.front();
  const std::vector<Face>& list = faces(pat, true);
  for (const Face& f : list)
    if (covers(f)) return &f;
  reportUncovered(run);
  return &list.front();
}

std::pair<std::string, std::string> TextRenderer::fontPackageFor(const std::string& text, const std::string& column) {
  static const std::map<std::string, std::string> names = {{"Values_kr", "Korean"},
                                                           {"Values_en", "English"},
                                                           {"Values_ja", "Japanese"},
                                                           {"Values_th", "Thai"},
                                                           {"Values_ru", "Russian"},
                                                           {"Values_id", "Indonesian"},
                                                           {"Values_pt", "Portuguese"},
                                                           {"Values_es", "Spanish"},
                                                           {"Values_de", "German"},
                                                           {"Values_it", "Italian"},
                                                           {"Values_vi", "Vietnamese"},
                                                           {"Values_fr", "French"},
                                                           {"Values_zn_hans", "Simplified Chinese"},
                                                           {"Values_zn_hant", "Traditional Chinese"}};
  bool hangul = false, kana = false, cjk = false, thai = false;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = nextCodePoint(text, i);
    hangul |= (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x3130 && cp <= 0x318F);
    kana |= cp >= 0x3040 && cp <= 0x30FF;
    cjk |= isCjk(cp);
    thai |= isThai(cp);
  }
  auto it = names.find(column);
  const std::string current = it == names.end() ? "English" : it->second;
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

int TextRenderer::missingGlyphs(const std::string& text, bool bold) {
  int missing = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t nl = std::min(text.find('\n', pos), text.size());
    for (const Run& r : runs(text.substr(pos, nl - pos))) {
      TTF_Font* f = font(r, 20, bold);
      size_t i = 0;
      while (i < r.text.size()) {
        const uint32_t cp = nextCodePoint(r.text, i);
        if (cp <= 0x20 || (cp >= 0x200B && cp <= 0x200D) || cp == 0xFEFF) continue;
        if (!f || !TTF_GlyphIsProvided32(f, cp)) ++missing;
      }
    }
    pos = nl + 1;
  }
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

int TextRenderer::lineWidth(const std::string& line, const TextStyle& st) {
  int total = 0;
  for (auto& r : runs(line)) {
    TTF_Font* f = font(r, st.size, st.bold);
    if (!f) f = font(Script::Latin, st.size, st.bold);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

std::vector<std::string> TextRenderer::wrap(const std::string& text, const TextStyle& st) {
  std::vector<std::string> lines;
  // Hard breaks first.
  size_t pos = 0;
  std::vector<std::string> paras;
  while (true) {
    const size_t nl = text.find('\n', pos);
    paras.push_back(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  for (const std::string& para : paras) {
    if (st.wrapWidth <= 0 || para.empty() || lineWidth(para, st) <= st.wrapWidth) {
      lines.push_back(para);
      continue;
    }
    // Break opportunities by UAX #14 ...
    std::vector<char> brks(para.size());
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.c_str()), para.size(), langTag(language_), brks.data());
    std::vector<bool> canBreakAfter(para.size(), false);
    for (size_t i = 0; i < para.size(); ++i) canBreakAfter[i] = brks[i] == LINEBREAK_ALLOWBREAK;
    // Korean breaks between words only (CSS word-break: keep-all): no break between two
    // letters of a word, though UAX #14 allows one between any two Hangul syllables.
    if (language_ == "Values_kr") {
      size_t i = 0, prevEnd = 0;
      uint32_t prev = 0;
      while (i < para.size()) {
        const uint32_t cp = nextCodePoint(para, i);
        if (prev && inKoreanWord(prev) && inKoreanWord(cp) && (isHangul(prev) || isHangul(cp)))
          canBreakAfter[prevEnd] = false;
        prev = cp, prevEnd = i - 1;
      }
    }
    // ... and Thai words, which UAX #14 leaves to a dictionary.
    {
      size_t i = 0;
      while (i < para.size()) {
        size_t s = i;
        uint32_t cp = nextCodePoint(para, i);
        if (!isThai(cp)) continue;
        std::vector<size_t> offsets{s};
        std::u32string tcs{cp};
        size_t j = i;
        while (j < para.size()) {
          size_t k = j;
          uint32_t c2 = nextCodePoint(para, k);
          if (!isThai(c2)) break;
          offsets.push_back(j);
          tcs.push_back(c2);
          j = k;
        }
        // libthai wants TIS-620 bytes.
        std::string tis;
        for (char32_t c : tcs) tis.push_back(static_cast<char>(c - 0x0E00 + 0xA0));
        std::vector<int> pos(tis.size() + 1);
        static ThBrk* brk = th_brk_new(nullptr);
        int n =
            brk ? th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(tis.c_str()), pos.data(), pos.size()) : 0;
        for (int b = 0; b < n; ++b) {
          const size_t ci = static_cast<size_t>(pos[static_cast<size_t>(b)]);
          if (ci > 0 && ci < offsets.size()) canBreakAfter[offsets[ci] - 1] = true;
        }
        i = j;
      }
    }
    // Greedy fill.
    std::string cur;
    std::string pending;  // text since the last break opportunity
    auto flushLine = [&] {
      while (!cur.empty() && cur.back() == ' ') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    };
    for (size_t i = 0; i < para.size(); ++i) {
      pending += para[i];
      if (canBreakAfter[i] || i + 1 == para.size()) {
        if (!cur.empty() && lineWidth(cur + pending, st) > st.wrapWidth) {
          flushLine();
          std::string p = pending;
          while (!p.empty() && p.front() == ' ') p.erase(p.begin());
          pending = p;
        }
        // A single piece wider than the line is cut by characters.
        if (cur.empty() && lineWidth(pending, st) > st.wrapWidth) {
          std::string piece;
          size_t k = 0;
          while (k < pending.size()) {
            size_t s = k;
            nextCodePoint(pending, k);
            std::string next = piece + pending.substr(s, k - s);
            if (!piece.empty() && lineWidth(next, st) > st.wrapWidth) {
              lines.push_back(piece);
              piece = pending.substr(s, k - s);
            } else {
              piece = next;
            }
          }
          pending = piece;
        }
        cur += pending;
        pending.clear();
      }
    }
    if (!cur.empty()) flushLine();
  }
  return lines;
}

SDL_Surface* TextRenderer::render(const std::string& text, const TextStyle& st) {
  if (text.empty()) return nullptr;
  TTF_Font* base = font(Script::Latin, st.size, st.bold);
  if (!base) return nullptr;
  const auto lines = wrap(text, st);
  const int lineH = static_cast<int>(TTF_FontHeight(base) * st.lineSpacing);
  int maxW = 1;
  std::vector<int> widths;
  for (auto& l : lines) {
    widths.push_back(lineWidth(l, st));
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

}  // namespace engine
