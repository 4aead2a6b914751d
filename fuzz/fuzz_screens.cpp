// The list of screens (screens.xml) from arbitrary bytes: what it lists is an index of 0 or more
// and a plain file name inside screens/, never a path out of the app package.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/screen_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ScreenList list = engine::parseScreenList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!list.ok() && !list.files.empty()) std::abort();
  for (const auto& [index, file] : list.files)
    if (index < 0 || file.empty() || file.find('/') != std::string::npos || file == "..") std::abort();
  return 0;
}
