// A sprite from its SVG text to pixels, the way the atlas takes it: the size and the rasterizer's
// work checked first, and only a picture within the caps rasterized. A picture the checks let
// through must rasterize without a fault (and, under the fuzzer's timeout, in bounded time).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/sprite_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int w = 0, h = 0;
  std::string error;
  if (!engine::svgSizeOf(text, "fuzz.svg", w, h, error)) return 0;
  // At its own size, no larger than 256 a side: the checks bound the work per pixel, the side
  // keeps each input quick.
  const double shrink = std::min(1.0, 256.0 / std::max(w, h));
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(w * shrink)), std::max(1, static_cast<int>(h * shrink))))
    SDL_FreeSurface(s);
  SDL_RWclose(rw);
  return 0;
}
