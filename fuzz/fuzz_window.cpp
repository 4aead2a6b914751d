// The remembered window place (window.json in the data folder) from arbitrary bytes: a place it
// reads is one the window can open at, and written out again it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto p = engine::parseWindowPlace(std::string(reinterpret_cast<const char*>(data), size));
  if (!p) return 0;
  if (p->w < 90 || p->h < 160) std::abort();
  auto again = engine::parseWindowPlace(engine::formatWindowPlace(*p));
  if (!again || again->x != p->x || again->y != p->y || again->w != p->w || again->h != p->h ||
      again->fullscreen != p->fullscreen)
    std::abort();
  return 0;
}
