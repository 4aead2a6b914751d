// The settings file (settings.json) from arbitrary bytes: whatever it holds, the settings read
// back and the support link built from one stays a link the device opens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/devlog.h"
#include "platform/services/links.h"
#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  engine::Settings::loadText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* key : {"supportMail", "sisterAppId", "partnerAppId", "adUnit", "serializerLibrary"}) {
    const std::string v = engine::Settings::get(key);
    if (!engine::linkMayOpen("mailto:" + engine::percentEncode(v, "@") + "?subject=" + engine::percentEncode(v)))
      std::abort();
  }
  return 0;
}
