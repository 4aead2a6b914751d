#include "platform/ui/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"

namespace engine {

SpriteAtlas& SpriteAtlas::instance() {
  static SpriteAtlas a;
  return a;
}

void SpriteAtlas::setRoot(const std::string& dir) {
  if (dir == root_) return;
  root_ = dir;
  infos_.clear();
  clearTextures();
}

void SpriteAtlas::clearTextures() {
  for (auto& [_, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
}

namespace {
bool svgSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  const auto end = head.find('>', svg);
  const std::string tag = head.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
  std::smatch m;
  static const std::regex wre(R"(\swidth\s*=\s*["']([0-9.]+))"), hre(R"(\sheight\s*=\s*["']([0-9.]+))"),
      vbre(R"(viewBox\s*=\s*["']\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))");
  if (std::regex_search(tag, m, wre)) w = static_cast<int>(std::lround(std::stod(m[1])));
  if (std::regex_search(tag, m, hre)) h = static_cast<int>(std::lround(std::stod(m[1])));
  if ((w <= 0 || h <= 0) && std::regex_search(tag, m, vbre)) {
    w = static_cast<int>(std::lround(std::stod(m[1])));
    h = static_cast<int>(std::lround(std::stod(m[2])));
  }
  return w > 0 && h > 0;
}
bool pngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  if (std::memcmp(b, "\x89PNG", 4) != 0) return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return w > 0 && h > 0;
}
}  // namespace

const SpriteAtlas::Info& SpriteAtlas::info(const std::string& name) {
  auto it = infos_.find(name);
  if (it != infos_.end()) return it->second;
  Info i;
  const bool safeName = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                        name.find("..") == std::string::npos;
  if (safeName && !SpriteWidget::isNoPicture(name)) {
    if (svgSize(root_ + "/" + name + ".svg", i.w, i.h)) {
      i.found = i.svg = true;
      i.path = root_ + "/" + name + ".svg";
    } else if (pngSize(root_ + "/" + name + ".png", i.w, i.h)) {
      i.found = true;
      i.path = root_ + "/" + name + ".png";
    }
  }
  if (!i.found && !SpriteWidget::isNoPicture(name)) devLog("sprite atlas: no picture named \"" + name + "\"");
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

SDL_Surface* SpriteAtlas::loadSurface(const std::string& name, int w, int h) {
  const Info& i = info(name);
  if (!i.found) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(i.path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = nullptr;
  if (i.svg) s = IMG_LoadSizedSVG_RW(rw, w > 0 ? w : i.w, h > 0 ? h : i.h);
  else s = IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!s) devLog("sprite atlas: cannot load " + i.path + ": " + IMG_GetError());
  return s;
}

SDL_Texture* SpriteAtlas::texture(SDL_Renderer* r, const std::string& name, int w, int h) {
  if (r != renderer_) {
    clearTextures();
    renderer_ = r;
  }
  const Info& i = info(name);
  if (!i.found) return nullptr;
  // SVGs are rasterized at the drawn size (to the nearest 8 px, so small animations reuse them).
  if (!i.svg) w = h = 0;
  else {
    w = std::max(8, (w + 4) / 8 * 8);
    h = std::max(8, (h + 4) / 8 * 8);
  }
  const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  SDL_Surface* s = loadSurface(name, w, h);
  SDL_Texture* t = nullptr;
  if (s) {
    t = SDL_CreateTextureFromSurface(r, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  textures_[key] = t;
  return t;
}

}  // namespace engine
