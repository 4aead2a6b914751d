// Scripts (--script) from arbitrary bytes: the parser takes them or says which line is wrong.
// Only the entry point is driven, so new kinds of line are fuzzed as soon as it knows them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/script.h"
#include "platform/services/devlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  engine::Script script;
  std::string error;
  if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error) && error.empty()) std::abort();
  return 0;
}
