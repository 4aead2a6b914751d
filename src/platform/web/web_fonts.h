#pragma once
// The faces the page ships (scripts/web.sh subsets them to the characters the game draws), in
// place of fontconfig: the same families the desktop's fontconfig finds for each script and
// language, one file per face. fontconfig/fontconfig.h declares the calls this answers.
#include <string>

namespace engine {

// The file for text of language tag `lang` ("en", "th", "ja", "ko", "zh-cn", "zh-tw").
std::string webFontFile(const std::string& lang, bool bold);

}  // namespace engine
