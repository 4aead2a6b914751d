// The sprite size reading from arbitrary bytes: a size within the sprite caps, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/assets/content_limits.h"
#include "platform/ui/sprite_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  std::string error;
  if (engine::svgSizeOf(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.svg", w, h, error)) {
    constexpr int side = engine::limits::kSpriteSide;
    if (w < 1 || h < 1 || w > side || h > side) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
