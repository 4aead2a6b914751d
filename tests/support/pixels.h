#pragma once
// Looking at a drawn canvas in tests: how much a rectangle holds, without golden pictures.
#include <SDL.h>

#include <set>

namespace testing_support {

inline Uint32 pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

// Distinct colours in a canvas rectangle: text and pictures give many, a plain area one or two.
inline size_t colours(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  std::set<Uint32> c;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) c.insert(pixel(s, x, y));
  return c.size();
}

// Dark pixels (text ink and outlines) in a rectangle.
inline int ink(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(pixel(s, x, y), s->format, &r, &g, &b);
      if (r < 120 && g < 110 && b < 120) ++n;
    }
  return n;
}

}  // namespace testing_support
