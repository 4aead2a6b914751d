#pragma once
// The localization table: one row per text key, one column per language ("Values_kr" …).
// A language is made current by its column name; text() looks a key up in it. A key that is
// missing, or whose cell is empty, shows the key itself and is logged once.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/localization/languages.h"

namespace engine {

// A named value for a text pattern: {"stat", "Power"} fills "{stat}".
struct TextArg {
  const char* name;
  std::string value;
};

// Fills a localized pattern. "{n}" takes the number; named placeholders ("{stat}") take their
// values. A pattern may hold plural forms separated by "|", in the order of the language's
// plural categories: one|few|many for Russian, one|other for the Western European languages
// (French and Portuguese count 0 as one), a single form for the others. A pattern with fewer
// forms than its language has uses its last form. Every text that shows a number is made here,
// so that each language puts the number where its grammar wants it.
std::string FormatPattern(std::string_view pattern, const std::string& language, long n,
                          std::initializer_list<TextArg> args = {});

// Index of the plural form of n in a language column ("Values_ru", …).
int PluralForm(const std::string& language, long n);

class Localization {
 public:
  static Localization& instance();

  // Replaces the table; false (and the old table kept) when the text is not a valid table.
  bool load(std::string_view csvText, std::string* error = nullptr);
  // Loads the table at `path` and the language table beside it (Languages.csv).
  bool loadFile(const std::string& path);
  // Replaces the language table; false (and the old one kept) when the text is not one.
  bool loadLanguages(std::string_view text, std::string* error = nullptr);
  const std::vector<Language>& languageTable() const { return languageTable_; }
  // The language of a number or a column, or nullptr.
  const Language* languageByNumber(int number) const;
  const Language* languageByColumn(const std::string& column) const;

  // Makes a column current; an unknown name keeps the current language and is logged.
  bool setLanguage(const std::string& name);
  const std::string& language() const { return current_; }
  const std::vector<std::string>& languages() const { return languages_; }
  bool hasKey(const std::string& key) const { return rows_.count(key) != 0; }

  const std::string& text(const std::string& key);
  // The text of a key as a pattern, filled for n in the current language (see FormatPattern).
  std::string format(const std::string& key, long n, std::initializer_list<TextArg> args = {});
  // The cell of a key in a given language, or nullptr.
  const std::string* cell(const std::string& key, const std::string& language) const;
  // Every text of a language, one after another (what its letters are, for the fonts).
  std::string allText(const std::string& language) const;
  // Bumped on every change of language or table: localizing labels compare it to follow.
  uint64_t version() const { return version_; }
  size_t keyCount() const { return rows_.size(); }

 private:
  std::vector<std::string> languages_;
  std::vector<Language> languageTable_;
  std::unordered_map<std::string, std::vector<std::string>> rows_;
  std::string current_;
  int currentColumn_ = -1;
  uint64_t version_ = 1;
  std::set<std::string> reported_;
  std::set<std::string> fallbacks_;  // stable copies of keys shown as their own text
};

}  // namespace engine
