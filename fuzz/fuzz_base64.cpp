// Fuzzes the strict Base64 decoder: whatever it accepts is canonical, so encoding the result
// gives the same text back; and any bytes survive encode then decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/serialization/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto bytes = engine::base64Decode(text)) {
    if (engine::base64Encode(*bytes) != text) std::abort();
  }
  auto back = engine::base64Decode(engine::base64Encode({data, size}));
  if (!back || back->size() != size || !std::equal(back->begin(), back->end(), data)) std::abort();
  return 0;
}
