#include "platform/ui/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <pugixml.hpp>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/content_input.h"
#include "platform/engine/object.h"
#include "platform/serialization/decimal.h"
#include "platform/services/devlog.h"
#include "platform/ui/picture_worker.h"
#include "platform/ui/svg_work.h"
#include "platform/ui/widgets.h"

namespace engine {

SpriteAtlas& SpriteAtlas::instance() {
  static SpriteAtlas a;
  return a;
}

void SpriteAtlas::setRoot(const std::string& dir) {
  if (dir == root_) return;
  root_ = dir;
  if (worker_) worker_->clear();  // prepared from the old root's files
  lookedThrough_ = false;
  infos_.clear();
  unfillable_.clear();
  clearTextures();
  runs_.clear();
  runsLru_.clear();
  runsBytes_ = 0;
  rasterized_.clear();
}

void SpriteAtlas::clearTextures() {
  for (auto& [_, t] : textures_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  textures_.clear();
  lru_.clear();
  bytes_ = 0;
  pictureOnly_.clear();
}

void SpriteAtlas::setBudget(size_t bytes) {
  budget_ = bytes;
  evict();
}

void SpriteAtlas::release(std::unordered_map<std::string, Cached>::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  bytes_ -= it->second.bytes;
  lru_.erase(it->second.lru);
  textures_.erase(it);
}

void SpriteAtlas::evict() {
  // Least recently drawn first; the picture just made stays whatever its size.
  while (bytes_ > budget_ && lru_.size() > 1) release(textures_.find(lru_.back()));
}

void SpriteAtlas::noteLetGo(const std::string& key) {
  LetGo& l = letGo_[key];
  l.times = l.times > 0 && l.at + 4 * kIdleMs >= now_ ? l.times + 1 : 1;
  l.at = now_;
}

bool SpriteAtlas::keptForGroups(const std::string& key) const {
  const auto gone = letGo_.find(key);
  return gone != letGo_.end() && gone->second.times >= 2 && gone->second.at + 4 * kIdleMs >= now_;
}

void SpriteAtlas::dropPictureOnly() {
  if (pictureOnly_.empty()) return;
  auto it = textures_.find(pictureOnly_);
  if (it != textures_.end() && it->second.pictureOnly) {
    noteLetGo(pictureOnly_);
    letGoBytes_ += it->second.bytes;
    // The copy of it still queued is drawn first, so that the driver lets its pixels go now.
    SDL_RenderFlush(renderer_);
    if (glFlush_) glFlush_();
    release(it);
  }
  pictureOnly_.clear();
}

void SpriteAtlas::endFrame(uint64_t nowMs) {
  now_ = nowMs;
  dropPictureOnly();
  // The pictures a cached group let go while it was drawn: their memory goes back at once.
  if (letGoBytes_ >= kKeepBytes) trimHeap();
  letGoBytes_ = 0;
  // A look every few frames is soon enough, and keeps the walk past idle icons off most frames.
  if (++frame_ % kSweepFrames != 0) return;
  for (auto it = letGo_.begin(); it != letGo_.end();)
    it = it->second.at + 4 * kIdleMs < now_ ? letGo_.erase(it) : std::next(it);
  // The list runs from the most recently drawn: walk from its end while pictures are idle. An
  // idle large picture kept as runs goes (it is made again without rasterizing); one that is not
  // stays while such pictures take at most kIdleBudget, the least recently drawn going first.
  size_t idleUnkept = 0;
  for (auto n = lru_.end(); n != lru_.begin();) {
    --n;
    const Cached& c = textures_.find(*n)->second;
    if (c.drawnAt + kIdleMs >= now_) break;
    if (c.bytes > kKeepBytes && !runs_.count(*n)) idleUnkept += c.bytes;
  }
  size_t freed = 0;
  for (auto n = lru_.end(); n != lru_.begin();) {
    const auto older = std::prev(n);
    const auto it = textures_.find(*older);
    if (it->second.drawnAt + kIdleMs >= now_) break;
    const bool kept = runs_.count(*older) > 0;
    if (it->second.bytes <= kKeepBytes || (!kept && idleUnkept <= kIdleBudget)) {
      n = older;
      continue;
    }
    if (!kept) idleUnkept -= it->second.bytes;
    freed += it->second.bytes;
    release(it);  // erases `older`; `n` stays valid
  }
  if (freed >= kKeepBytes) trimHeap();
}

namespace {
SDL_Surface* decodeRuns(int w, int h, uint32_t format, const std::vector<uint32_t>& runs) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!s || SDL_LockSurface(s) != 0) return s;
  int x = 0, y = 0;
  auto* row = static_cast<uint32_t*>(s->pixels);
  for (size_t i = 0; i + 1 < runs.size() && y < h; i += 2) {
    for (uint32_t n = runs[i]; n > 0 && y < h;) {
      const uint32_t take = std::min<uint32_t>(n, static_cast<uint32_t>(w - x));
      std::fill(row + x, row + x + take, runs[i + 1]);
      n -= take, x += static_cast<int>(take);
      if (x == w) x = 0, ++y, row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
  }
  SDL_UnlockSurface(s);
  return s;
}
}  // namespace

void SpriteAtlas::keepRuns(const std::string& key, Runs r) {
  runsBytes_ += r.runs.size() * 4;
  runsLru_.push_front(key);
  r.lru = runsLru_.begin();
  runs_.emplace(key, std::move(r));
  while (runsBytes_ > kRunsBudget && runsLru_.size() > 1) {
    auto old = runs_.find(runsLru_.back());
    runsBytes_ -= old->second.runs.size() * 4;
    runs_.erase(old);
    runsLru_.pop_back();
  }
}

SDL_Surface* SpriteAtlas::makeSurface(const std::string& name, const std::string& key, int w, int h, const Runs** kept) {
  if (auto it = runs_.find(key); it != runs_.end()) {
    runsLru_.splice(runsLru_.begin(), runsLru_, it->second.lru);
    if (kept) {
      *kept = &it->second;
      return nullptr;
    }
    return decodeRuns(it->second.w, it->second.h, it->second.format, it->second.runs);
  }
  if (PictureWorker::Picture p; worker_ && worker_->take(key, p)) {
    // Rasterized ahead: the pixels are here, or their runs are.
    ++rasterized_[key];
    if (!p.hasRuns) return p.surface;
    // Kept as a picture rasterized here would be: a large one whose runs take at most a quarter
    // of its pixels.
    const size_t raw = static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4;
    if (raw > kKeepBytes && p.runs.size() * 4 <= raw / 4) {
      Runs r;
      r.w = p.w, r.h = p.h, r.format = p.format, r.runs = std::move(p.runs);
      keepRuns(key, std::move(r));
      const Runs& k = runs_.find(key)->second;
      if (kept) {
        *kept = &k;
        return nullptr;
      }
      return decodeRuns(k.w, k.h, k.format, k.runs);
    }
    return decodeRuns(p.w, p.h, p.format, p.runs);
  }
  SDL_Surface* s = loadSurface(name, w, h);
  ++rasterized_[key];
  if (!s || static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4 <= kKeepBytes) return s;
  // Worth keeping when the runs take at most a quarter of the pixels' bytes.
  Runs r;
  const size_t raw = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
  if (!PictureWorker::encodeRuns(s, r.runs, raw / 4)) return s;
  r.runs.shrink_to_fit();
  r.w = s->w, r.h = s->h, r.format = s->format->format;
  keepRuns(key, std::move(r));
  return s;
}

void SpriteAtlas::trimHeap() {
#ifdef __GLIBC__
  // Textures are plain heap memory in a software renderer; a large one freed in the middle of
  // the heap stays with the process until it is trimmed.
  malloc_trim(0);
#endif
}

namespace {
// A finite number, white space around it allowed.
bool svgNumber(std::string_view text, double& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  double v = 0;
  if (!parseDecimal(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}
// A length of the <svg> element: a plain number, optionally in px, above 0 and within the side
// cap. Anything else ("", ".", "12em", a 400-digit number) is refused.
bool svgLength(std::string_view text, double& out) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
  return svgNumber(text, out) && out > 0 && out <= limits::kSpriteSide;
}

bool pngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  char b[24];
  return in.read(b, 24) && pngSizeOf(std::string_view(b, 24), w, h);
}
// What texture() learns of a picture's pixels, in one pass over its rows, top to bottom: whether
// every pixel is opaque, the largest rectangle of wholly opaque pixels (each column's run of
// opaque pixels ending at the row held as a histogram whose largest rectangle is found with a
// stack), and the box of its pixels that are not clear.
class RowScan {
 public:
  RowScan(int w, Uint32 amask) : w_(w), amask_(amask), run_(static_cast<size_t>(w) + 1, 0) { stack_.reserve(run_.size()); }
  void row(const Uint32* px) {
    for (int x = 0; x < w_; ++x) {
      const Uint32 a = px[x] & amask_;
      all_ = all_ && a == amask_;
      run_[x] = a == amask_ ? run_[x] + 1 : 0;
      if (a) x0_ = std::min(x0_, x), x1_ = std::max(x1_, x), y0_ = std::min(y0_, y_), y1_ = y_;
    }
    stack_.clear();
    for (int x = 0; x <= w_; ++x) {
      while (!stack_.empty() && run_[stack_.back()] >= run_[x]) {
        const int h = run_[stack_.back()];
        stack_.pop_back();
        const int left = stack_.empty() ? 0 : stack_.back() + 1;
        if (static_cast<long long>(h) * (x - left) > bestArea_) {
          bestArea_ = static_cast<long long>(h) * (x - left);
          best_ = {left, y_ - h + 1, x - left, h};
        }
      }
      stack_.push_back(x);
    }
    ++y_;
  }
  bool opaque() const { return all_; }
  SDL_Rect opaqueRect() const { return best_; }
  // The part that is not clear, with one clear pixel around it (so that a smoothed copy blends
  // its edge as the whole picture's would); the whole picture when the margins are narrow (it
  // saves less than a quarter) or it is all clear.
  SDL_Rect visiblePart() const {
    const SDL_Rect whole{0, 0, w_, y_};
    if (x1_ < 0) return whole;
    const SDL_Rect keep{std::max(0, x0_ - 1), std::max(0, y0_ - 1), 0, 0};
    const int w = std::min(w_, x1_ + 2) - keep.x, h = std::min(y_, y1_ + 2) - keep.y;
    if (static_cast<long long>(w) * h * 4 > static_cast<long long>(w_) * y_ * 3) return whole;
    return {keep.x, keep.y, w, h};
  }

 private:
  int w_;
  Uint32 amask_;
  int y_ = 0;
  bool all_ = true;
  std::vector<int> run_, stack_;
  SDL_Rect best_{0, 0, 0, 0};
  long long bestArea_ = 0;
  int x0_ = 1 << 30, y0_ = 1 << 30, x1_ = -1, y1_ = -1;
};

const Uint32* rowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}
RowScan scanRows(SDL_Surface* s) {
  RowScan scan(s->w, s->format->Amask);
  for (int y = 0; y < s->h; ++y) scan.row(rowOf(s, y));
  return scan;
}
bool opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  bool all = true;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h && all; ++y) {
    const Uint32* row = rowOf(s, y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) {
        all = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return all;
}
// Large pictures only (those large enough to hide something or to have margins worth leaving
// out), 32-bit ones that need no lock.
bool scanned(SDL_Surface* s) {
  return s->format->Amask && s->format->BytesPerPixel == 4 && static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4 > SpriteAtlas::kKeepBytes &&
         !SDL_MUSTLOCK(s);
}
// The largest rectangle of wholly opaque pixels in a picture large enough to hide something (a
// phone's screen inside its rounded, shaded frame); the whole picture when it has no alpha, an
// empty one when it cannot be told.
SDL_Rect opaqueRect(SDL_Surface* s) {
  if (!s->format->Amask) return {0, 0, s->w, s->h};
  return scanned(s) ? scanRows(s).opaqueRect() : SDL_Rect{0, 0, 0, 0};
}
// A large picture's part that is not clear (RowScan::visiblePart); the whole picture when it is
// small or has no alpha to look at.
SDL_Rect visiblePart(SDL_Surface* s) { return scanned(s) ? scanRows(s).visiblePart() : SDL_Rect{0, 0, s->w, s->h}; }

// Calls `row` with each row of a picture kept as runs, top to bottom, in one row's buffer.
template <class F>
void eachRunsRow(int w, int h, const std::vector<uint32_t>& runs, F&& row) {
  std::vector<uint32_t> px(static_cast<size_t>(w), 0);
  int x = 0, y = 0;
  for (size_t i = 0; i + 1 < runs.size() && y < h; i += 2) {
    for (uint32_t n = runs[i]; n > 0 && y < h;) {
      const uint32_t take = std::min<uint32_t>(n, static_cast<uint32_t>(w - x));
      std::fill(px.begin() + x, px.begin() + x + take, runs[i + 1]);
      n -= take, x += static_cast<int>(take);
      if (x == w) row(px.data(), y), x = 0, ++y;
    }
  }
  std::fill(px.begin(), px.end(), 0);
  for (; y < h; ++y) row(px.data(), y);  // runs that end early leave clear rows, as a new surface has
}

}  // namespace

bool pngSizeOf(std::string_view head, int& w, int& h) {
  if (head.size() < 24 || std::memcmp(head.data(), "\x89PNG", 4) != 0) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(head.data());
  // Read unsigned: a width with its top bit set is no width, not a negative one.
  const uint32_t uw = (uint32_t{b[16]} << 24) | (uint32_t{b[17]} << 16) | (uint32_t{b[18]} << 8) | b[19];
  const uint32_t uh = (uint32_t{b[20]} << 24) | (uint32_t{b[21]} << 16) | (uint32_t{b[22]} << 8) | b[23];
  if (uw == 0 || uh == 0 || uw > static_cast<uint32_t>(limits::kSpriteSide) || uh > static_cast<uint32_t>(limits::kSpriteSide)) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}

bool svgSizeOf(std::string_view text, const std::string& file, int& w, int& h, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = why;
    return false;
  };
  if (text.size() > limits::kSvgBytes)
    return fail(file + " has " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits::kSvgBytes) +
                " a sprite may have");
  pugi::xml_document doc;
  // The rasterizer reads every element at the first frame that draws the sprite: cap how many.
  error = parseContentXml(doc, text, file, limits::kSvgElements);
  if (!error.empty()) return false;
  const pugi::xml_node svg = doc.document_element();
  if (std::string_view(svg.name()) != "svg") return fail(file + ":1: the document element is not <svg>");
  auto where = [&](const char* what) {
    return file + ":" + std::to_string(lineAt(text, svg.offset_debug())) + ": " + what;
  };
  // Values are quoted in messages up to a readable length.
  auto shown = [](const pugi::xml_attribute& a) {
    const std::string v = a.value();
    return "\"" + (v.size() > 24 ? v.substr(0, 24) + "..." : v) + "\"";
  };
  // The view box ("x y w h", spaces or commas): the picture's user units when it has one.
  double vx = 0, vy = 0, vw = 0, vh = 0;
  bool hasBox = false;
  {
    std::string box = svg.attribute("viewBox").value();
    for (char& c : box)
      if (c == ',') c = ' ';
    std::istringstream in(box);
    std::string part[5];
    int n = 0;
    while (n < 5 && in >> part[n]) ++n;
    hasBox = n == 4 && svgNumber(part[0], vx) && svgNumber(part[1], vy) && svgLength(part[2], vw) && svgLength(part[3], vh);
  }
  const pugi::xml_attribute wa = svg.attribute("width"), ha = svg.attribute("height");
  double dw = 0, dh = 0;
  if (wa || ha) {
    if (!svgLength(wa.value(), dw) || !svgLength(ha.value(), dh))
      return fail(where("width and height must be numbers above 0 and up to ") + std::to_string(limits::kSpriteSide) +
                  " (got " + shown(wa) + " by " + shown(ha) + ")");
  } else if (hasBox) {
    dw = vw, dh = vh;
  } else {
    return fail(where("no width and height, and no view box of four numbers to take them from"));
  }
  // Bound the rasterizer's work before it is given the picture.
  measureSvgWork(svg, text, file, hasBox ? vw : dw, hasBox ? vh : dh, error);
  if (!error.empty()) return false;
  w = std::max(1, static_cast<int>(std::lround(dw)));
  h = std::max(1, static_cast<int>(std::lround(dh)));
  return true;
}

const SpriteAtlas::Info& SpriteAtlas::info(const std::string& name) {
  auto it = infos_.find(name);
  if (it != infos_.end()) return it->second;
  Info i;
  if (auto m = made_.find(name); m != made_.end()) {
    i.found = i.made = true;
    i.w = m->second.w, i.h = m->second.h;
    return infos_.emplace(name, i).first->second;
  }
  const bool safeName = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                        name.find("..") == std::string::npos;
  bool refused = false;
  if (safeName && !SpriteWidget::isNoPicture(name)) {
    const std::string svgPath = root_ + "/" + name + ".svg";
    std::string text, why;
    if (std::filesystem::exists(svgPath)) {
      // A broken or oversized picture is refused and draws nothing; the game goes on.
      if (readContentFile(svgPath, text, &why, limits::kSvgBytes) && svgSizeOf(text, svgPath, i.w, i.h, why)) {
        i.found = i.svg = true;
        i.path = svgPath;
      } else {
        refused = true;
        devLog("sprite atlas: refused, it draws nothing: " + why);
      }
    } else if (pngSize(root_ + "/" + name + ".png", i.w, i.h)) {
      i.found = true;
      i.path = root_ + "/" + name + ".png";
    }
  }
  if (!i.found && !refused && !SpriteWidget::isNoPicture(name)) devLog("sprite atlas: no picture named \"" + name + "\"");
  return infos_.emplace(name, i).first->second;
}

bool SpriteAtlas::exists(const std::string& name) { return info(name).found; }

bool SpriteAtlas::nativeSize(const std::string& name, int& w, int& h) {
  const Info& i = info(name);
  if (!i.found) return false;
  w = i.w;
  h = i.h;
  return true;
}

void SpriteAtlas::setMade(const std::string& name, std::vector<uint32_t> pixels, int w, int h, bool crisp) {
  if (w <= 0 || h <= 0 || w > limits::kSpriteSide || h > limits::kSpriteSide ||
      pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
    return;
  forgetDrawn(name);
  made_[name] = Made{std::move(pixels), w, h, crisp};
}

void SpriteAtlas::forgetMade(const std::string& name) {
  if (made_.erase(name)) forgetDrawn(name);
}

bool SpriteAtlas::crisp(const std::string& name) const {
  if (made_.empty()) return false;  // the common case: no lookup
  auto m = made_.find(name);
  return m != made_.end() && m->second.crisp;
}

void SpriteAtlas::forgetDrawn(const std::string& name) {
  // What was made of the picture before: its size, its texture and runs (drawn at its own size).
  infos_.erase(name);
  const std::string key = name + "@0x0";
  if (auto t = textures_.find(key); t != textures_.end()) {
    if (pictureOnly_ == key) pictureOnly_.clear();
    release(t);
  }
  if (auto r = runs_.find(key); r != runs_.end()) {
    runsBytes_ -= r->second.runs.size() * 4;
    runsLru_.erase(r->second.lru);
    runs_.erase(r);
  }
  unfillable_.erase(key);
  letGo_.erase(key);
}

SDL_Surface* SpriteAtlas::loadSurface(const std::string& name, int w, int h) {
  const Info& i = info(name);
  if (!i.found) return nullptr;
  if (i.made) {
    const Made& m = made_.at(name);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.w, m.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < m.h; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, m.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m.w),
                  static_cast<size_t>(m.w) * 4);
    return s;
  }
  SDL_RWops* rw = SDL_RWFromFile(i.path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = nullptr;
  if (i.svg) s = IMG_LoadSizedSVG_RW(rw, w > 0 ? w : i.w, h > 0 ? h : i.h);
  else s = IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!s) devLog("sprite atlas: cannot load " + i.path + ": " + IMG_GetError());
  return s;
}

void SpriteAtlas::useRenderer(SDL_Renderer* r) {
  if (r == renderer_) return;
  clearTextures();
  renderer_ = r;
  SDL_RendererInfo ri{};
  glFlush_ = nullptr;
  if (r && SDL_GetRendererInfo(r, &ri) == 0 && std::strncmp(ri.name, "opengl", 6) == 0)
    glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

std::string SpriteAtlas::keyOf(const Info& i, const std::string& name, int& w, int& h) {
  // SVGs are rasterized at the drawn size (to the nearest 8 px, so small animations reuse them).
  if (!i.svg) w = h = 0;
  else {
    w = std::clamp((w + 4) / 8 * 8, 8, limits::kSpriteSide);
    h = std::clamp((h + 4) / 8 * 8, 8, limits::kSpriteSide);
  }
  return name + "@" + std::to_string(w) + "x" + std::to_string(h);
}

bool SpriteAtlas::fillPicture(SDL_Renderer* r, SDL_Texture* picture, const std::string& name, int w, int h) {
  useRenderer(r);
  const Info& i = info(name);
  if (!i.found || static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= kKeepBytes) return false;
  int rw = w, rh = h;
  const std::string key = keyOf(i, name, rw, rh);
  // Only a picture rasterized at exactly that size would be copied 1:1.
  if ((i.svg ? rw : i.w) != w || (i.svg ? rh : i.h) != h) return false;
  if (textures_.count(key) || unfillable_.count(key) || keptForGroups(key)) return false;
  dropPictureOnly();
  SDL_Surface* s = makeSurface(name, key, rw, rh);
  if (!s) return false;
  bool ok = s->w == w && s->h == h && opaque(s);
  if (ok && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888 && SDL_LockSurface(s) == 0) {
      // The rasterizers' byte order: red and blue trade places, in place (no second copy).
      for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xFF00FF00u) | ((row[x] & 0xFFu) << 16) | ((row[x] >> 16) & 0xFFu);
      }
      SDL_UnlockSurface(s);
    } else {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = c;
      ok = s != nullptr;
    }
  }
  if (ok) {
    // What is queued for the picture (its clear) is drawn first, then the pixels replace it.
    SDL_RenderFlush(r);
    ok = SDL_UpdateTexture(picture, nullptr, s->pixels, s->pitch) == 0;
  }
  if (s) SDL_FreeSurface(s);
  if (ok) {
    noteLetGo(key);  // as if made for the group and let go at once
    letGoBytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  }
  else unfillable_.insert(key);
  return ok;
}

bool SpriteAtlas::opaquePart(const std::string& name, int w, int h, SDL_FRect& part) {
  const Info& i = info(name);
  if (!i.found) return false;
  auto it = textures_.find(keyOf(i, name, w, h));
  if (it == textures_.end() || !it->second.tex || it->second.ow <= 0) return false;
  part = {it->second.ox, it->second.oy, it->second.ow, it->second.oh};
  return true;
}

SDL_Texture* SpriteAtlas::texture(SDL_Renderer* r, const std::string& name, int w, int h, SDL_FRect* part) {
  useRenderer(r);
  const Info& i = info(name);
  if (!i.found) return nullptr;
  std::string key = keyOf(i, name, w, h);
  auto it = textures_.find(key);
  const bool intoPicture = SDL_GetRenderTarget(r) != nullptr;
  if (it != textures_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    it->second.drawnAt = now_;
    if (!intoPicture) it->second.pictureOnly = false;
    if (part) *part = {it->second.px, it->second.py, it->second.pw, it->second.ph};
    return it->second.tex;
  }
  dropPictureOnly();
  const Runs* kept = nullptr;
  SDL_Surface* s = makeSurface(name, key, w, h, &kept);
  Cached c;
  // A texture of that format the renderer cannot make: the runs are decoded as before.
  if (kept && !textureOfRuns(r, *kept, c)) s = decodeRuns(kept->w, kept->h, kept->format, kept->runs);
  if (s) {
    const SDL_Rect keep = visiblePart(s);
    SDL_Surface* view = s;
    if (keep.w != s->w || keep.h != s->h) {
      // Only the visible part becomes a texture (room layers are mostly clear); the view shares
      // the surface's pixels.
      view = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + keep.y * s->pitch + keep.x * 4, keep.w,
                                                keep.h, 32, s->pitch, s->format->format);
      if (!view) view = s;
    }
    if (view != s) {
      c.px = static_cast<float>(keep.x) / static_cast<float>(s->w), c.pw = static_cast<float>(keep.w) / static_cast<float>(s->w);
      c.py = static_cast<float>(keep.y) / static_cast<float>(s->h), c.ph = static_cast<float>(keep.h) / static_cast<float>(s->h);
    }
    c.tex = SDL_CreateTextureFromSurface(r, view);
    // A picture with no transparent pixel (a background) is copied, not blended: blending reads
    // every pixel under it first.
    const bool whole = opaque(s);
    if (c.tex) SDL_SetTextureBlendMode(c.tex, whole ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // What it hides when drawn over something: the renderer leaves that out.
    const SDL_Rect solid = whole ? SDL_Rect{0, 0, s->w, s->h} : opaqueRect(s);
    if (solid.w > 0 && solid.h > 0) {
      c.ox = static_cast<float>(solid.x) / static_cast<float>(s->w), c.ow = static_cast<float>(solid.w) / static_cast<float>(s->w);
      c.oy = static_cast<float>(solid.y) / static_cast<float>(s->h), c.oh = static_cast<float>(solid.h) / static_cast<float>(s->h);
    }
    c.bytes = static_cast<size_t>(view->w) * static_cast<size_t>(view->h) * 4;
    if (view != s) SDL_FreeSurface(view);
    SDL_FreeSurface(s);
  }
  if (part) *part = {c.px, c.py, c.pw, c.ph};
  lru_.push_front(key);
  c.lru = lru_.begin();
  c.drawnAt = now_;
  if (intoPicture && c.bytes > kKeepBytes) {
    c.pictureOnly = !keptForGroups(key);
    if (c.pictureOnly) pictureOnly_ = key;
  }
  bytes_ += c.bytes;
  SDL_Texture* t = c.tex;
  textures_.emplace(std::move(key), c);  // a picture that cannot be read is remembered as none
  evict();
  return t;
}

bool SpriteAtlas::textureOfRuns(SDL_Renderer* r, const Runs& k, Cached& c) {
  // A picture kept as runs becomes a texture a band of rows at a time, its whole pixels never
  // made: two passes over the runs, the first to learn what texture() learns of a surface.
  Uint32 rm = 0, gm = 0, bm = 0, am = 0;
  int bpp = 0;
  if (!SDL_PixelFormatEnumToMasks(k.format, &bpp, &rm, &gm, &bm, &am) || bpp != 32) return false;
  const SDL_Rect all{0, 0, k.w, k.h};
  SDL_Rect keep = all, solid = all;
  bool whole = true;
  if (am) {
    RowScan scan(k.w, am);
    eachRunsRow(k.w, k.h, k.runs, [&](const uint32_t* px, int) { scan.row(px); });
    whole = scan.opaque();
    keep = scan.visiblePart();
    solid = whole ? all : scan.opaqueRect();
  }
  c.tex = SDL_CreateTexture(r, k.format, SDL_TEXTUREACCESS_STATIC, keep.w, keep.h);
  if (!c.tex) return false;
  constexpr int kBand = 32;
  std::vector<uint32_t> band(static_cast<size_t>(keep.w) * kBand);
  int y0 = keep.y;  // the band's first row
  eachRunsRow(k.w, k.h, k.runs, [&](const uint32_t* px, int y) {
    if (y < keep.y || y >= keep.y + keep.h) return;
    std::copy(px + keep.x, px + keep.x + keep.w, band.begin() + static_cast<ptrdiff_t>(y - y0) * keep.w);
    if (y - y0 + 1 == kBand || y + 1 == keep.y + keep.h) {
      const SDL_Rect rows{0, y0 - keep.y, keep.w, y - y0 + 1};
      SDL_UpdateTexture(c.tex, &rows, band.data(), keep.w * 4);
      y0 = y + 1;
    }
  });
  SDL_SetTextureBlendMode(c.tex, whole ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const float fw = static_cast<float>(k.w), fh = static_cast<float>(k.h);
  if (keep.w != k.w || keep.h != k.h)
    c.px = static_cast<float>(keep.x) / fw, c.pw = static_cast<float>(keep.w) / fw, c.py = static_cast<float>(keep.y) / fh,
    c.ph = static_cast<float>(keep.h) / fh;
  if (solid.w > 0 && solid.h > 0)
    c.ox = static_cast<float>(solid.x) / fw, c.ow = static_cast<float>(solid.w) / fw, c.oy = static_cast<float>(solid.y) / fh,
    c.oh = static_cast<float>(solid.h) / fh;
  c.bytes = static_cast<size_t>(keep.w) * static_cast<size_t>(keep.h) * 4;
  return true;
}

SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::setPrepareAhead(bool on) {
#ifdef __EMSCRIPTEN__
  on = false;  // no threads
#endif
  prepareOn_ = on;
  lookedThrough_ = false;
  if (!on) worker_.reset();
}

size_t SpriteAtlas::preparedBytes() const { return worker_ ? worker_->bytesHeld() : 0; }

namespace {
// On the worker's thread: nothing of the atlas is touched, only the file.
SDL_Surface* rasterizeSvgFile(const std::string& path, bool, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) devLog("sprite atlas: cannot load " + path + ": " + IMG_GetError());
  return s;
}
}  // namespace

bool SpriteAtlas::prepare(const std::string& name, int w, int h) {
  if (!prepareOn_ || SpriteWidget::isNoPicture(name)) return false;
  const Info& i = info(name);
  // SVGs only: SDL_image starts its PNG loader on first use, which is not safe beside a drawing
  // thread doing the same.
  if (!i.found || !i.svg) return false;
  const std::string key = keyOf(i, name, w, h);
  if (rasterized_.count(key) || textures_.count(key) || runs_.count(key)) return false;
  if (!worker_) worker_ = std::make_unique<PictureWorker>(rasterizeSvgFile);
  if (worker_->bytesHeld() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > kPreparedBudget) return false;
  return worker_->queue(key, i.path, true, w, h);
}

void SpriteAtlas::prepareObject(const Object& o, float sx, float sy, bool shown, int pass) {
  if (o.destroyed()) return;
  shown = shown && o.activeSelf();
  // The scale it rests at: a popup that grows in is drawn from its picture at its end size.
  float ox = o.localScale.x, oy = o.localScale.y;
  if (auto* tw = o.get<TweenWidget>(); tw && tw->property == TweenWidget::Property::Scale && std::fabs(tw->to.x) > 0.01f &&
                                        std::fabs(tw->to.y) > 0.01f)
    ox = tw->to.x, oy = tw->to.y;
  sx *= std::fabs(ox), sy *= std::fabs(oy);
  // As the renderer asks for it: the drawn size, the sides of a sliced picture at the scale its
  // height gives.
  auto ahead = [&](const SpriteWidget& sp, const std::string& name) {
    int nw = 0, nh = 0;
    if (SpriteWidget::isNoPicture(name) || !nativeSize(name, nw, nh) || nh <= 0) return;
    const float W = (sp.width > 0 ? sp.width : static_cast<float>(nw)) * sx;
    const float H = (sp.height > 0 ? sp.height : static_cast<float>(nh)) * sy;
    if (W < 1 || H < 1) return;
    if (sp.sliceX > 0) prepare(name, static_cast<int>(std::lround(nw * H / nh)), static_cast<int>(std::lround(H)));
    else prepare(name, static_cast<int>(W), static_cast<int>(H));
  };
  // What shows now first, then what may come: hidden objects, and the other pictures a shown
  // one may take.
  for (auto& wp : o.widgets()) {
    auto* sp = dynamic_cast<const SpriteWidget*>(wp.get());
    if (!sp) continue;
    if (shown == (pass == 0)) ahead(*sp, sp->spriteName());
    if (pass == 1)
      for (const std::string& other : sp->alternates) ahead(*sp, other);
  }
  for (auto& c : o.children()) prepareObject(*c, sx, sy, shown, pass);
}

void SpriteAtlas::prepareAhead(const Object* screen, const Object* persistent) {
  if (!prepareOn_) return;
  const bool fresh = !lookedThrough_ || screen != lastScreen_, changed = fresh || Object::treeVersion != lastTree_;
  // A new screen's first frames draw what it shows; what may come is prepared once they are
  // done, so that it does not take the processor from them.
  const bool settled = frame_ >= freshAt_ + kSettleFrames;
  if (!fresh && !(changed && frame_ >= preparedAt_ + 4) && frame_ < preparedAt_ + kSweepFrames &&
      !(settled && !hiddenLooked_))
    return;
  if (fresh) freshAt_ = frame_, hiddenLooked_ = false;
  const int passes = fresh || !settled ? 1 : 2;
  hiddenLooked_ = hiddenLooked_ || passes == 2;
  lookedThrough_ = true;
  lastScreen_ = screen;
  lastTree_ = Object::treeVersion;
  preparedAt_ = frame_;
  for (int pass = 0; pass < passes; ++pass)
    for (const Object* root : {screen, persistent})
      if (root) prepareObject(*root, 1, 1, true, pass);
}

}  // namespace engine
