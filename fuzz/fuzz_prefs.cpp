// Fuzzes the preference file parser. A file it accepts, written out again by our formatter,
// must parse to the same values; our formatter's output for any values must always parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::json::parse(text);

  std::map<std::string, std::string> values;
  std::string error;
  if (engine::parsePreferences(text, values, &error)) {
    std::map<std::string, std::string> again;
    if (!engine::parsePreferences(engine::formatPreferences(values), again, &error) || again != values)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  // The raw bytes as a key and a value (not necessarily UTF-8): the file must still load.
  std::map<std::string, std::string> raw{{std::string(text.substr(0, size / 2)), std::string(text.substr(size / 2))}};
  std::map<std::string, std::string> back;
  if (!engine::parsePreferences(engine::formatPreferences(raw), back, &error)) std::abort();
  return 0;
}
