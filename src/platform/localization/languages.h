#pragma once
// The language table (assets/localization/Languages.csv): one row a language, read by the game,
// the content checker, the contact sheets and the web packaging alike. A language's number is
// what the saves keep, so a number, once shipped, keeps its language; a new language takes the
// next one. The rows' order is the order of the localization table's columns after KEY.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Language {
  int number = 0;          // kept in the save record (1 Korean … 14 Traditional Chinese)
  std::string column;      // the localization table's column ("Values_kr")
  std::string systemName;  // the system language as the device reports it ("Korean")
  std::string code;        // a short name for files and options ("ko", "zh_hans")
  std::string name;        // the language's English name, for the developer log
};

// The header the table carries.
inline constexpr std::string_view kLanguagesHeader = "number,column,system_language,code,name";

// Reads the table; false with the reason (and its line) when a row is malformed, a number is
// not a positive whole number, or a number, column, system name or code comes twice.
bool ParseLanguages(std::string_view text, std::vector<Language>& out, std::string* error);

// The localization table's header the language table asks for: KEY and its columns in order.
std::vector<std::string> LocalizationHeaderFor(const std::vector<Language>& languages);

}  // namespace engine
