// LD_PRELOAD measuring shim for bench/phases.sh and bench/floor_ratio.sh: one line per presented
// frame on stdout, "F <CPU µs of the process since the last present> <pixels asked for>", and
// one line per picture rasterized, "R <file> <w>x<h> <CPU µs>". Pixels are counted as the
// floor's area shim counts them (the destination area of every copy, triangle, fill and clear,
// in the coordinates the program passes). It changes nothing the program does.
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double pixels = 0, lastCpu = -1;
static __thread char lastFile[512];

static double cpuNow(clockid_t c) {
  struct timespec t;
  clock_gettime(c, &t);
  return t.tv_sec * 1e6 + t.tv_nsec * 1e-3;
}
static void say(const char* s, int n) { (void)!write(1, s, n); }

#define REAL(name, ret, args)                                           \
  static ret(*real_##name) args = 0;                                    \
  if (!real_##name) real_##name = (ret(*) args)dlsym(RTLD_NEXT, #name)

static void targetSize(SDL_Renderer* r, int* w, int* h) {
  SDL_Texture* t = SDL_GetRenderTarget(r);
  if (t) SDL_QueryTexture(t, 0, 0, w, h);
  else {
    SDL_RenderGetLogicalSize(r, w, h);
    if (!*w) SDL_GetRendererOutputSize(r, w, h);
  }
}
static void copied(SDL_Renderer* r, double w, double h, int whole) {
  if (whole) {
    int W = 0, H = 0;
    targetSize(r, &W, &H);
    w = W, h = H;
  }
  pixels += fabs(w * h);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d) {
  REAL(SDL_RenderCopy, int, (SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*));
  copied(r, d ? d->w : 0, d ? d->h : 0, !d);
  return real_SDL_RenderCopy(r, t, s, d);
}
int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d) {
  REAL(SDL_RenderCopyF, int, (SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*));
  copied(r, d ? d->w : 0, d ? d->h : 0, !d);
  return real_SDL_RenderCopyF(r, t, s, d);
}
int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
                      const SDL_FPoint* c, SDL_RendererFlip f) {
  REAL(SDL_RenderCopyExF, int,
       (SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*, SDL_RendererFlip));
  copied(r, d ? d->w : 0, d ? d->h : 0, !d);
  return real_SDL_RenderCopyExF(r, t, s, d, a, c, f);
}
int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* d) {
  REAL(SDL_RenderFillRect, int, (SDL_Renderer*, const SDL_Rect*));
  copied(r, d ? d->w : 0, d ? d->h : 0, !d);
  return real_SDL_RenderFillRect(r, d);
}
int SDL_RenderClear(SDL_Renderer* r) {
  REAL(SDL_RenderClear, int, (SDL_Renderer*));
  copied(r, 0, 0, 1);
  return real_SDL_RenderClear(r);
}
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  REAL(SDL_RenderGeometry, int, (SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int));
  const int n = idx ? ni : nv;
  for (int i = 0; i + 2 < n; i += 3) {
    const SDL_Vertex *a = &v[idx ? idx[i] : i], *b = &v[idx ? idx[i + 1] : i + 1], *c = &v[idx ? idx[i + 2] : i + 2];
    pixels += fabs((b->position.x - a->position.x) * (c->position.y - a->position.y) -
                   (c->position.x - a->position.x) * (b->position.y - a->position.y)) / 2;
  }
  return real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
void SDL_RenderPresent(SDL_Renderer* r) {
  REAL(SDL_RenderPresent, void, (SDL_Renderer*));
  real_SDL_RenderPresent(r);
  const double now = cpuNow(CLOCK_PROCESS_CPUTIME_ID);
  char b[96];
  // The first frame's CPU is the whole start-up: it is reported, the scripts leave it out.
  const int k = snprintf(b, sizeof b, "F %.0f %.0f\n", lastCpu < 0 ? now : now - lastCpu, pixels);
  say(b, k);
  lastCpu = now, pixels = 0;
}

// The atlas opens a picture's file, then hands it to SDL_image: the file names what is rasterized.
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  REAL(SDL_RWFromFile, SDL_RWops*, (const char*, const char*));
  snprintf(lastFile, sizeof lastFile, "%s", file ? file : "?");
  return real_SDL_RWFromFile(file, mode);
}
static void rasterized(SDL_Surface* s, double from) {
  const char* base = strrchr(lastFile, '/');
  char b[640];
  const int k = snprintf(b, sizeof b, "R %s %dx%d %.0f\n", base ? base + 1 : lastFile, s ? s->w : 0, s ? s->h : 0,
                         cpuNow(CLOCK_THREAD_CPUTIME_ID) - from);
  say(b, k);
}
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int w, int h) {
  REAL(IMG_LoadSizedSVG_RW, SDL_Surface*, (SDL_RWops*, int, int));
  const double from = cpuNow(CLOCK_THREAD_CPUTIME_ID);
  SDL_Surface* s = real_IMG_LoadSizedSVG_RW(src, w, h);
  rasterized(s, from);
  return s;
}
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
  REAL(IMG_Load_RW, SDL_Surface*, (SDL_RWops*, int));
  const double from = cpuNow(CLOCK_THREAD_CPUTIME_ID);
  SDL_Surface* s = real_IMG_Load_RW(src, freesrc);
  rasterized(s, from);
  return s;
}
