#pragma once
// The content checker: every rule the game relies on in its three tables, the texts they point
// to and the pictures they name, checked before a player could trip over a broken one.
// Used by tools/content_check (scripts/content-check.sh) and by the tests on the shipped assets.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tables::content {

struct Problem {
  std::string file;  // as given to the checker, e.g. "assets/tables/EventData.xml"
  int line = 0;      // 0 when the problem concerns the whole file
  std::string message;
};

struct CheckOptions {
  std::string assetsDir;             // holds tables/, localization/, sprites/
  bool allowMissingSprites = false;  // missing pictures become warnings
};

struct TableCounts {
  int events = 0;
  std::array<int, 5> eventsByType{};  // index 1..4: gym, study, play, culture
  int endings = 0;
  int houseItems = 0;
  std::array<int, 9> itemsByType{};  // index 1..8
  int localizationKeys = 0;
  int tableTextKeys = 0;  // distinct keys the tables use
};

struct CheckReport {
  std::vector<Problem> errors;
  std::vector<Problem> warnings;
  TableCounts counts;
  std::set<std::string> spritesUsed;     // names that draw a picture
  std::set<std::string> spritesMissing;  // of those, the ones without a file
  bool ok() const { return errors.empty(); }
};

CheckReport CheckContent(const CheckOptions& options);

// "file:line: error: message" lines, then the table counts; the form the tool prints.
std::string FormatReport(const CheckReport& report, bool listMissingSprites);

// Events of one activity class the game can draw (the first five in ID order).
constexpr int kEventsDrawnPerClass = 5;

}  // namespace tables::content
