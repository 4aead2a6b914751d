#pragma once
// The sprite atlas: one file per sprite name in assets/sprites/ (<name>.svg or <name>.png).
// Sizes are read without rasterizing; pictures are rasterized once at the size they are drawn
// and cached. An unknown name is logged once and draws nothing; so does a picture that is
// refused (a size that is not a number, more bytes or elements than content_limits.h allows).
#include <cstddef>
#include <list>
#include <map>
#include <unordered_map>
#include <set>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// The own size of an SVG picture from its text: the <svg> element's width and height (numbers,
// optionally in px), else its view box. False with the reason in `error` ("file:line: why") when
// the text does not parse, exceeds the sprite caps or gives no usable size.
bool svgSizeOf(std::string_view text, const std::string& file, int& w, int& h, std::string& error);

class SpriteAtlas {
 public:
  static SpriteAtlas& instance();
  void setRoot(const std::string& spritesDir);
  const std::string& root() const { return root_; }
  bool exists(const std::string& name);
  bool nativeSize(const std::string& name, int& w, int& h);
  // A texture for drawing at w×h pixels (rounded), created on first use; nullptr when missing.
  SDL_Texture* texture(SDL_Renderer* r, const std::string& name, int w, int h);
  // A surface of the picture at its own size (tests, tools); the caller frees it.
  SDL_Surface* loadSurface(const std::string& name, int w = 0, int h = 0);
  void clearTextures();  // when the renderer goes away
  // Pictures are kept up to this many bytes of pixels; past it the least recently drawn go.
  void setBudget(size_t bytes);
  size_t textureBytes() const { return bytes_; }
  size_t textureCount() const { return textures_.size(); }
  static constexpr size_t kDefaultBudget = 48u << 20;

 private:
  struct Info {
    bool found = false;
    bool svg = false;
    int w = 0, h = 0;
    std::string path;
  };
  const Info& info(const std::string& name);
  std::string root_;
  std::map<std::string, Info> infos_;
  void evict();
  struct Cached {
    SDL_Texture* tex = nullptr;
    size_t bytes = 0;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, Cached> textures_;
  std::list<std::string> lru_;  // most recently drawn first
  size_t bytes_ = 0;
  size_t budget_ = kDefaultBudget;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
