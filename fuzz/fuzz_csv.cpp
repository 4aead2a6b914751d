// The localization table from arbitrary bytes: RFC 4180 parsing and lookups never crash, in the
// game and in the content checker's reading of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/localization/csv.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "tables/content/LocalizationCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::CsvResult csv = engine::parseCsv(text);
  auto& loc = engine::Localization::instance();
  if (loc.load(text)) {
    for (auto& lang : loc.languages()) {
      loc.setLanguage(lang);
      if (!csv.rows.empty())
        for (size_t i = 1; i < csv.rows.size() && i < 16; ++i) (void)loc.text(csv.rows[i][0]);
    }
  }
  (void)tables::content::ReadLocalization(text, {});
  return 0;
}
