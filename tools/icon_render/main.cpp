// icon_render IN.svg OUT.png SIZE: draws the SVG at SIZE x SIZE pixels (with SDL2_image's
// rasterizer, the one the game draws its sprites with) and saves it as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* usage = "usage: icon_render IN.svg OUT.png SIZE\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc != 4) {
    std::fputs(usage, stderr);
    return 2;
  }
  const int size = std::atoi(argv[3]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "icon_render: SIZE must be from 1 to 4096\n");
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!s) {
    std::fprintf(stderr, "icon_render: cannot draw %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int rc = IMG_SavePNG(s, argv[2]);
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::fprintf(stderr, "icon_render: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
