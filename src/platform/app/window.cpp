#include "platform/app/window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/content_input.h"
#include "platform/prefs/json.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
constexpr const char* kPlaceFile = "window.json";
constexpr size_t kPlaceBytes = 4096;
}  // namespace

// Works from the height and centres the result. A usable area of 1920x1080 gives h = 918 and w =
// 516, placed 702 from its left and 81 from its top. With 400x1000 the first try is 478x850, too
// wide, so it becomes 400x711.
WindowPlace firstWindowPlace(const SDL_Rect& usable) {
  WindowPlace p;
  int h = static_cast<int>(std::floor(usable.h * 0.85));
  int w = h * 9 / 16;
  if (w > usable.w) {  // a screen narrower than it is tall: the width decides
    w = usable.w;
    h = w * 16 / 9;
  }
  // The same minimum that parseWindowPlace() demands, so a first size can be saved and read back.
  p.w = std::max(w, 90);
  p.h = std::max(h, 160);
  p.x = usable.x + (usable.w - p.w) / 2;
  p.y = usable.y + (usable.h - p.h) / 2;
  return p;
}

std::string formatWindowPlace(const WindowPlace& p) {
  std::ostringstream o;
  o << "{\"x\": " << p.x << ", \"y\": " << p.y << ", \"width\": " << p.w << ", \"height\": " << p.h
    << ", \"fullscreen\": " << (p.fullscreen ? "true" : "false") << "}\n";
  return o.str();
}

std::optional<WindowPlace> parseWindowPlace(const std::string& text) {
  auto v = json::parse(text);
  if (!v || v->type != json::Value::Type::Object) return std::nullopt;
  WindowPlace p;
  auto num = [&](const char* key, int& out) {
    const json::Value* m = v->find(key);
    // Written as a negated "less than" so that NaN is refused too. The bound also keeps the cast
    // to int in range; negative positions pass, since a screen can lie left of or above the first
    // one.
    if (!m || m->type != json::Value::Type::Number || !(std::fabs(m->number) < 1e6)) return false;
    out = static_cast<int>(m->number);
    return true;
  };
  if (!num("x", p.x) || !num("y", p.y) || !num("width", p.w) || !num("height", p.h)) return std::nullopt;
  if (p.w < 90 || p.h < 160) return std::nullopt;
  // Optional, unlike the four numbers: without a boolean here the place counts as not fullscreen.
  if (const json::Value* f = v->find("fullscreen"); f && f->type == json::Value::Type::Boolean)
    p.fullscreen = f->boolean;
  return p;
}

std::optional<WindowPlace> loadWindowPlace(const std::string& dir) {
  if (dir.empty()) return std::nullopt;
  const std::string path = (std::filesystem::path(dir) / kPlaceFile).string();
  if (!std::filesystem::exists(path)) return std::nullopt;
  // A window place is a line of numbers: whatever is larger (or a link to a device) is not one.
  std::string text, why;
  if (!readContentFile(path, text, &why, kPlaceBytes)) {
    devLog("window: " + why + "; the window opens at its first size");
    return std::nullopt;
  }
  auto p = parseWindowPlace(text);
  if (!p)
    devLog(std::string("window: ") + kPlaceFile + " does not hold a window place; the window opens at its first size");
  return p;
}

bool saveWindowPlace(const std::string& dir, const WindowPlace& p) {
  if (dir.empty()) return false;
  const auto path = std::filesystem::path(dir) / kPlaceFile;
  // Written beside the real file and renamed over it, so a write that fails here leaves the
  // previous window.json as it was. The inner block closes the stream before the rename.
  const auto tmp = std::filesystem::path(dir) / (std::string(kPlaceFile) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << formatWindowPlace(p);
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

bool DesktopWindow::open(const std::string& title, const std::string& dataDir, const std::string& iconFile,
                         std::string& error) {
  dataDir_ = dataDir;
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 720, 1280};
  WindowPlace p = firstWindowPlace(usable);
  bool remembered = false;
  // LITTLECELL_WINDOW_SIZE=WxH fixes the first size and forgets the remembered one (benchmarks
  // measure at the canvas' own size).
  int fixedW = 0, fixedH = 0;
  const char* fixed = SDL_getenv("LITTLECELL_WINDOW_SIZE");
  if (fixed && std::sscanf(fixed, "%dx%d", &fixedW, &fixedH) == 2 && fixedW >= 90 && fixedH >= 160 && fixedW <= 8192 &&
      fixedH <= 8192) {
    p.w = fixedW, p.h = fixedH;
  } else if (auto saved = loadWindowPlace(dataDir); saved && saved->w <= usable.w && saved->h <= usable.h) {
    // Only a place that still shows on one of the screens and fits on it (the screens may have
    // changed since).
    SDL_Rect r{saved->x, saved->y, saved->w, saved->h};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect b;
      SDL_Rect overlap;
      if (SDL_GetDisplayBounds(d, &b) == 0 && SDL_IntersectRect(&r, &b, &overlap) && overlap.w >= 64 &&
          overlap.h >= 64) {
        p = *saved;
        remembered = true;
        break;
      }
    }
  }
  const int x = remembered ? p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = remembered ? p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  // A window manager puts the frame's corner at the point asked for, as the place was saved.
  win_ = SDL_CreateWindow(title.c_str(), x, y, p.w, p.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Below half the canvas the smallest texts no longer read; a screen smaller than that holds
  // the window at its first size.
  const WindowPlace first = firstWindowPlace(usable);
  SDL_SetWindowMinimumSize(win_, std::min(kMinWindowWidth, first.w), std::min(kMinWindowHeight, first.h));
  windowed_ = p;
  windowed_.fullscreen = false;
  // The icon is a sprite like any other: read within the sprite caps, its work bounded.
  std::string iconText, why;
  int iw = 0, ih = 0;
  if (!readContentFile(iconFile, iconText, &why, limits::kSvgBytes) || !svgSizeOf(iconText, iconFile, iw, ih, why)) {
    devLog("window: no icon: " + why);
  } else if (SDL_RWops* in = SDL_RWFromConstMem(iconText.data(), static_cast<int>(iconText.size()))) {
    if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, 128, 128)) {
      SDL_SetWindowIcon(win_, icon);
      SDL_FreeSurface(icon);
    }
    SDL_RWclose(in);
  }
  if (remembered && p.fullscreen) toggleFullscreen();
  return true;
}

DesktopWindow::~DesktopWindow() {
  if (win_) SDL_DestroyWindow(win_);
}

WindowPlace DesktopWindow::place() const {
  WindowPlace p;
  // SDL reports the inner area's corner; the frame around it starts its borders further up
  // and left (none without a window manager).
  SDL_GetWindowPosition(win_, &p.x, &p.y);
  SDL_GetWindowSize(win_, &p.w, &p.h);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(win_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  p.x -= left;
  p.y -= top;
  return p;
}

void DesktopWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) windowed_ = place();  // the window's own size and place, to come back to
  if (SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    devLog(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  if (full) {
    // Back to the window's own size and place (not every desktop restores them by itself); SDL
    // moves a window by its inner corner, which lies inside the frame's borders.
    SDL_SetWindowSize(win_, windowed_.w, windowed_.h);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(win_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_SetWindowPosition(win_, windowed_.x + left, windowed_.y + top);
  }
}

bool DesktopWindow::handle(const SDL_Event& ev) {
  // Key repeats are ignored, or holding F11 would flip the window back and forth.
  if (ev.type != SDL_KEYDOWN || ev.key.repeat) return false;
  const SDL_Keycode k = ev.key.keysym.sym;
  const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
  if (k != SDLK_F11 && !altEnter) return false;
  toggleFullscreen();
  return true;
}

void DesktopWindow::remember() {
  if (!win_) return;
  const bool full = (SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  WindowPlace p = full ? windowed_ : place();
  p.fullscreen = full;
  if (!dataDir_.empty() && !saveWindowPlace(dataDir_, p))
    devLog("window: cannot keep the window's place in " + dataDir_);
}

}  // namespace engine
