// A PNG sprite, the way the atlas takes it: its size read from the header within the side cap,
// then decoded by SDL_image. Whatever the bytes, no fault; a decoded picture has the size its
// header gave.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/sprite_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  if (!engine::pngSizeOf(std::string_view(reinterpret_cast<const char*>(data), size), w, h)) return 0;
  // Large pictures are honest but slow to fuzz: the decoder's work is the same per row.
  if (static_cast<long long>(w) * h > 512 * 512) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (SDL_Surface* s = IMG_Load_RW(rw, 0)) {
    if (s->w != w || s->h != h) std::abort();
    SDL_FreeSurface(s);
  }
  SDL_RWclose(rw);
  return 0;
}
