// The three table files from arbitrary bytes: every row format is read, nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tables/TableText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)tables::ReadTableText<EventInfo>(text);
  (void)tables::ReadTableText<EndingInfo>(text);
  (void)tables::ReadTableText<HouseItemInfo>(text);
  return 0;
}
