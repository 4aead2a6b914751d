// The save inspector's line form from arbitrary bytes: read as a SaveInfo record and applied as
// edits to the stored values of the shared fixtures. A record it reads lists and reads back the
// same; an edited graph is written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/save_lines.h"
#include "platform/serialization/stored_value.h"

namespace {
std::vector<std::string>& storedFixtures() {
  static std::vector<std::string> texts;
  return texts;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"save-game", "endings", "items", "items.props"}) {
    std::ifstream in(std::string(FUZZ_NRBF_FIXTURES) + "/" + name + ".b64");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text;
    for (char c : ss.str())
      if (c != '\n' && c != '\r') text += c;
    if (!engine::decodeStoredValue(text).ok()) std::abort();  // the fixtures themselves must read
    storedFixtures().push_back(text);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view lines(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto s = engine::saveInfoFromLines(lines, &error)) {
    auto again = engine::saveInfoFromLines(engine::saveInfoToLines(*s));
    if (!again || !(*again == *s)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  for (const std::string& stored : storedFixtures()) {
    auto r = engine::decodeStoredValue(stored);
    if (!engine::applyLines(*r.graph->root, lines, &error)) continue;
    (void)engine::graphToLines(*r.graph->root);
    const std::string back = engine::encodeStoredValue(*r.graph->root, &error);
    if (!back.empty() && !engine::decodeStoredValue(back).ok()) std::abort();
  }
  return 0;
}
