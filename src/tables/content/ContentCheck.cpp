/*
 * Runs every content rule over the assets folder in one pass and gathers the findings in a
 * CheckReport. A Checker lives for one call of CheckContent: it parses the three tables first,
 * noting where each text key and sprite name is used, then holds those notes against the
 * localization file and the pictures, and last checks the screen layouts with the texts it has
 * just read. That order matters, because each later step reads maps an earlier one filled.
 * Findings are collected rather than thrown, so one broken file does not hide problems in the
 * others. FormatReport turns the finished report into printable text.
 */
#include "tables/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "tables/TableObjects.h"
#include "tables/TableText.h"
#include "tables/content/LayoutContrast.h"
#include "platform/localization/languages.h"
#include "platform/text/text_limits.h"
#include "tables/content/LayoutErgonomics.h"
#include "tables/content/LayoutNames.h"
#include "tables/content/LayoutTextFit.h"
#include "platform/text/text_renderer.h"
#include "tables/content/LocalizationCsv.h"

namespace tables::content {

namespace fs = std::filesystem;

namespace {

// Indexed by event type. Slot 0 is a placeholder so that types 1 to 4 index directly; callers must
// check the range first.
constexpr const char* kTypeNames[] = {"", "gym", "study", "play", "culture"};

// Binary mode keeps the bytes as they are on disk, which the byte-order mark test and the line
// counts depend on. False means the file could not be opened, and `out` is then untouched. An
// empty file is a success with empty text, so its fault shows up later as a parse error.
bool ReadWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Where a text key or a sprite name is used, for messages.
struct Use {
  std::string file;
  int line;
  std::string what;  // "event 3 evt1_text"
};

// Holds the report under construction and the maps the steps share. Use one object per check:
// run() moves the report out at its end, and the maps are never cleared.
class Checker {
 public:
  explicit Checker(const CheckOptions& options) : options_(options) {}

  // The three tables must come before texts and sprites, since only checkTable fills textUses_ and
  // spriteUses_. checkTexts must come before checkLayouts, which needs texts_ and languages_.
  CheckReport run() {
    const fs::path root(options_.assetsDir);
    checkTable<EventInfo>(root / "tables" / TableFormat<EventInfo>::kFileName);
    checkTable<EndingInfo>(root / "tables" / TableFormat<EndingInfo>::kFileName);
    checkTable<HouseItemInfo>(root / "tables" / TableFormat<HouseItemInfo>::kFileName);
    checkTexts(root / "localization" / "Localization.csv");
    checkSprites(root / "sprites");
    checkLayouts(root / "screens");
    auto byPlace = [](const Problem& a, const Problem& b) {
      return a.file != b.file ? a.file < b.file : a.line < b.line;
    };
    std::stable_sort(report_.errors.begin(), report_.errors.end(), byPlace);
    std::stable_sort(report_.warnings.begin(), report_.warnings.end(), byPlace);
    return std::move(report_);
  }

 private:
  // Only errors decide CheckReport::ok(). A rule that should not fail the whole check must go
  // through warning() instead.
  void error(const std::string& file, int line, std::string message) {
    report_.errors.push_back({file, line, std::move(message)});
  }
  void warning(const std::string& file, int line, std::string message) {
    report_.warnings.push_back({file, line, std::move(message)});
  }

  // Kept for the first row of each ID, so that a repeat can name the line it clashes with.
  struct Row {
    int line;
    bool valid;  // every attribute present and well-typed
  };

  // Checks one table in three stages: the file as a whole, then row by row, then the set of IDs
  // and the table's totals. An unreadable file, bad XML or a wrong document element returns early,
  // so finishTable does not run and that table's counts stay 0. The record type selects the
  // columns and the checkRecord and finishTable overloads.
  template <class Record>
  void checkTable(const fs::path& path) {
    using Format = TableFormat<Record>;
    const std::string file = path.string();
    std::string text;
    if (!ReadWhole(path, text)) {
      error(file, 0, "cannot read the file; the table would stay empty");
      return;
    }
    // A view into `text`, which must stay alive as long as `body` is used. Cutting off the mark
    // removes no line feed, so lines counted in `body` are also lines of the file.
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
      body.remove_prefix(3);
    } else {
      // Not fatal here: the check goes on with the whole text, so the rows are still examined.
      error(file, 1, "no UTF-8 byte-order mark at the start; the game loads such a file only "
                     "after a logged parse error");
    }
    pugi::xml_document doc;
    std::string parseError = ParseStrict(body, doc);
    if (!parseError.empty()) {
      error(file, 0, "not valid XML (" + parseError + "); the table would stay empty");
      return;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Item_Monster") {
      error(file, LineOf(body, root.offset_debug()),
            std::string("the document element is <") + root.name() + ">, not <Item_Monster>");
      return;
    }

    std::map<int, Row> rows;  // by ID, the first row of each
    std::vector<Record> records;
    int rowNumber = 0;
    bool stopped = false;
    // The game stops at the first broken node, but this loop carries on with `continue`, so a
    // single run reports the problems of all later rows too.
    for (pugi::xml_node node : root.children()) {
      const int line = LineOfNode(body, node);
      if (node.type() != pugi::node_element) {
        error(file, line,
              std::string(NodeKindName(node.type())) + " inside Item_Monster; the game stops "
              "loading the table here");
        stopped = true;
        continue;
      }
      ++rowNumber;
      Record record{};
      bool valid = true;
      std::set<std::string> known;
      // Each column names an attribute and the record member it fills: `integer` for integer
      // columns, `text` for the other kinds. A missing or malformed value marks the row invalid
      // but does not end the loop, so every bad column of the row is reported.
      for (const TableColumn<Record>& column : Format::kColumns) {
        known.insert(column.attribute);
        pugi::xml_attribute attr = node.attribute(column.attribute);
        if (!attr) {
          error(file, line, "row " + std::to_string(rowNumber) + " has no \"" +
                                column.attribute + "\"");
          valid = false;
          continue;
        }
        if (column.kind == ColumnKind::Integer) {
          auto value = ParseInt32(attr.value());
          if (!value) {
            error(file, line, "row " + std::to_string(rowNumber) + ": \"" + column.attribute +
                                  "\" is not a 32-bit integer (\"" + attr.value() + "\")");
            valid = false;
            continue;
          }
          record.*column.integer = *value;
        } else {
          record.*column.text = attr.value();
        }
      }
      // `known` holds every column name, including those the row lacks. A misspelt attribute
      // therefore gives two errors: the right name is missing and the wrong one is unknown.
      for (pugi::xml_attribute attr : node.attributes())
        if (!known.count(attr.name()))
          error(file, line, "row " + std::to_string(rowNumber) + ": unknown attribute \"" +
                                attr.name() + "\" (a misspelt name?)");
      if (node.first_child())
        warning(file, line, "row " + std::to_string(rowNumber) +
                                " has child nodes; the game does not read them");
      // A row with a bad column goes no further. Its record would hold default values, and judging
      // those would produce misleading errors.
      if (!valid) {
        stopped = true;
        continue;
      }
      const std::string noun = std::string(Format::kRowNoun) + " " + std::to_string(record.ID);
      // try_emplace leaves an existing entry alone, as TableObject::AddItem does, so `it` points
      // at the first row of the ID. The repeat is dropped before its keys, sprites and values are
      // looked at, because the game would not use them.
      auto [it, added] = rows.try_emplace(record.ID, Row{line, true});
      if (!added) {
        error(file, line, noun + " again (first on line " + std::to_string(it->second.line) +
                              "); the game keeps the first and drops this one");
        continue;
      }
      // Notes each key and picture name with its place, to be looked up once all tables are read.
      // Uses are appended in reading order, so the front of each list is the first use.
      for (const TableColumn<Record>& column : Format::kColumns) {
        if (column.kind == ColumnKind::TextKey)
          textUses_[record.*column.text].push_back({file, line, noun + " " + column.attribute});
        else if (column.kind == ColumnKind::Sprite)
          spriteUses_[record.*column.text].push_back({file, line, noun + " " + column.attribute});
      }
      checkRecord(file, line, record);
      records.push_back(record);
    }
    if (stopped && !records.empty())
      warning(file, 0, "the rows after the first broken node are not loaded by the game");

    // IDs 0..N-1: every walk of a table looks up the keys below its count.
    const int n = static_cast<int>(rows.size());
    // `n` counts distinct IDs of valid rows only. With IDs 0, 1 and 3, n is 3: ID 2 is missing,
    // and 3 lies outside 0..2, so one gap gives two errors. A row rejected above leaves the same
    // kind of gap, so mending it may clear these errors as well.
    std::vector<int> missing;
    for (int id = 0; id < n; ++id)
      if (!rows.count(id)) missing.push_back(id);
    for (const auto& [id, row] : rows)
      if (id < 0 || id >= n)
        error(file, row.line, std::string(Format::kRowNoun) + " " + std::to_string(id) +
                                  ": IDs must run from 0 to " + std::to_string(n - 1) +
                                  " (the table has " + std::to_string(n) + " rows)");
    if (!missing.empty()) {
      std::string list;
      for (int id : missing) list += (list.empty() ? "" : ", ") + std::to_string(id);
      error(file, 0, "IDs missing from 0.." + std::to_string(n - 1) + ": " + list);
    }
    if (rows.empty()) error(file, 0, "the table has no rows");
    finishTable(file, records);
  }

  // Rules of one row beyond its format.
  void checkRecord(const std::string& file, int line, const EventInfo& e) {
    const std::string noun = "event " + std::to_string(e.ID);
    if (e.TYPE < 1 || e.TYPE > 4) {
      error(file, line, noun + ": type " + std::to_string(e.TYPE) +
                            " is not an activity (1 gym, 2 study, 3 play, 4 culture)");
    }
    const std::pair<const char*, int> rewards[] = {{"evt1_reward", e.EVT1_REWARD},
                                                   {"evt2_reward", e.EVT2_REWARD},
                                                   {"evt3_1_reward", e.EVT3_1_REWARD},
                                                   {"evt3_2_reward", e.EVT3_2_REWARD}};
    // Both ends are allowed: 0 and 1000 pass, -1 and 1001 are errors.
    for (const auto& [name, value] : rewards)
      if (value < 0 || value > 1000)
        error(file, line, noun + ": " + name + " " + std::to_string(value) +
                              " is outside 0..1000 (stats run 0..1000; the result shows \"+ \" "
                              "and the amount)");
  }

  void checkRecord(const std::string& file, int line, const EndingInfo& e) {
    const std::string noun = "ending " + std::to_string(e.ID);
    // The file is the state of a new player: nothing seen, no reward taken, no photo chosen;
    // END is the ending choice's counter and must start at 0.
    const std::pair<const char*, int> zeros[] = {
        {"amount", e.AMOUNT}, {"evt", e.EVT}, {"photo", e.PHOTO}, {"end", e.END}};
    for (const auto& [name, value] : zeros)
      if (value != 0)
        error(file, line, noun + ": " + name + " is " + std::to_string(value) +
                              "; a new player's table must give 0");
    const std::pair<const char*, int> thresholds[] = {
        {"power", e.POWER}, {"charm", e.CHARM}, {"int", e.INT}, {"gamsu", e.GAMSU}};
    // Only the upper end is a rule: 1000 can still be reached, 1001 cannot. Zero and negative
    // thresholds are legal, and finishTable needs one ending made up entirely of them.
    for (const auto& [name, value] : thresholds)
      if (value > 1000)
        error(file, line, noun + ": " + name + " threshold " + std::to_string(value) +
                              " can never be met (stats stop at 1000)");
  }

  void checkRecord(const std::string& file, int line, const HouseItemInfo& h) {
    const std::string noun = "house item " + std::to_string(h.ID);
    if (h.TYPE < 1 || h.TYPE > 8)
      error(file, line, noun + ": type " + std::to_string(h.TYPE) +
                            " is not a room layer (1..8)");
    if (h.AMOUNT != 0 && h.AMOUNT != 1)
      error(file, line, noun + ": amount " + std::to_string(h.AMOUNT) +
                            " must be 0 or 1 (only 1 counts as owned)");
    if (h.USE != 0 && h.USE != 1)
      error(file, line, noun + ": use " + std::to_string(h.USE) +
                            " must be 0 or 1 (the room draws only 1, the list shows any other "
                            "value as in use)");
    // Tests for any nonzero `use`, not just 1. A row with use 2 and amount 0 therefore gets two
    // errors, one for the value and one for being in use without being owned.
    if (h.USE != 0 && h.AMOUNT != 1)
      error(file, line, noun + ": in use but not owned");
  }

  void finishTable(const std::string& file, const std::vector<EventInfo>& events) {
    report_.counts.events = static_cast<int>(events.size());
    // The range test protects the array, which has slots 0 to 4. A type outside it was already
    // reported by checkRecord and counts only towards the total.
    for (const auto& e : events)
      if (e.TYPE >= 1 && e.TYPE <= 4) ++report_.counts.eventsByType[e.TYPE];
    for (int t = 1; t <= 4; ++t)
      if (report_.counts.eventsByType[t] < kEventsDrawnPerClass)
        error(file, 0, std::string(kTypeNames[t]) + " (type " + std::to_string(t) + ") has " +
                           std::to_string(report_.counts.eventsByType[t]) +
                           " events; the game draws one of the first " +
                           std::to_string(kEventsDrawnPerClass) + " and needs all of them");
  }

  void finishTable(const std::string& file, const std::vector<EndingInfo>& endings) {
    report_.counts.endings = static_cast<int>(endings.size());
    bool always = false;
    // An ending counts when all four thresholds are at or below 0. Thresholds 0, 0, 0, 0 qualify;
    // 0, 0, 0, 1 do not, since a player with 0 in the last stat would miss it.
    for (const auto& e : endings)
      always = always || (e.POWER <= 0 && e.CHARM <= 0 && e.INT <= 0 && e.GAMSU <= 0);
    if (!endings.empty() && !always)
      error(file, 0, "no ending that every stat combination reaches (one needs all four "
                     "thresholds at 0 or below)");
  }

  void finishTable(const std::string& file, const std::vector<HouseItemInfo>& items) {
    report_.counts.houseItems = static_cast<int>(items.size());
    std::map<int, std::vector<int>> inUse;
    for (const auto& h : items) {
      if (h.TYPE >= 1 && h.TYPE <= 8) ++report_.counts.itemsByType[h.TYPE];
      // Grouped by type to find clashes. Only use 1 is counted, the one value the room draws;
      // other nonzero values are already errors of their row.
      if (h.USE == 1) inUse[h.TYPE].push_back(h.ID);
    }
    for (const auto& [type, ids] : inUse)
      if (ids.size() > 1) {
        std::string list;
        for (int id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
        error(file, 0, "type " + std::to_string(type) + " has more than one item in use (" +
                           list + "); the room shows one item per type");
      }
    // Skipped for an empty table, where the missing rows are already an error and eight warnings
    // would add nothing.
    for (int t = 1; t <= 8; ++t)
      if (!items.empty() && report_.counts.itemsByType[t] == 0)
        warning(file, 0, "no item of type " + std::to_string(t) + "; that room layer stays empty");
  }

  // Reads the language table first, because its languages define the header Localization.csv must
  // have. After that it checks each cell, stores the texts for checkLayouts, and looks up the keys
  // the tables use.
  void checkTexts(const fs::path& path) {
    const std::string file = path.string();
    std::string text;
    if (!ReadWhole(path, text)) {
      error(file, 0, "cannot read the localization table");
      return;
    }
    // The columns the language table names, in its order.
    const fs::path languagesPath = path.parent_path() / "Languages.csv";
    std::string languagesText, why;
    std::vector<engine::Language> languages;
    if (!ReadWhole(languagesPath, languagesText))
      error(languagesPath.string(), 0, "cannot read the language table");
    else if (!engine::ParseLanguages(languagesText, languages, &why))
      error(languagesPath.string(), 0, why);
    const std::vector<std::string> header = engine::LocalizationHeaderFor(languages);
    LocalizationTable table = ReadLocalization(text, header);
    for (const CsvIssue& issue : table.issues) error(file, issue.line, issue.message);
    // A text the game would have to mend when it reads it (cut, marks dropped, bytes that are
    // no UTF-8) is an error here, where its line can be fixed.
    for (const CsvRecord& rec : table.records)
      for (std::size_t c = 1; c < rec.fields.size(); ++c) {
        // boundText works on a copy, so the table keeps the text as the file has it. Field 0 is
        // the key, which is why the cells start at 1.
        std::string cell = rec.fields[c];
        const engine::TextBounds b = engine::boundText(cell);
        if (b.changed())
          error(file, rec.line, "key \"" + rec.fields[0] + "\" in " +
                                    (c < table.header.size() ? table.header[c] : "column " + std::to_string(c)) + ": " +
                                    b.describe());
      }
    // Every text by key and language, for the text rule of the layouts.
    for (const auto& [key, index] : table.byKey) {
      const CsvRecord& record = table.records[index];
      // Stops at the shorter of record and header: a short record leaves languages unset, and a
      // surplus field has no language to be stored under.
      for (size_t column = 1; column < record.fields.size() && column < table.header.size(); ++column)
        texts_[key][table.header[column]] = record.fields[column];
    }
    // Drops the key column and keeps the language names. The min guards an empty header, where
    // begin() + 1 would run past the end.
    languages_.assign(table.header.begin() + std::min<size_t>(1, table.header.size()), table.header.end());
    report_.counts.localizationKeys = static_cast<int>(table.byKey.size());
    report_.counts.tableTextKeys = static_cast<int>(textUses_.size());
    const bool headerOk = !languages.empty() && table.header == header;
    for (const auto& [key, uses] : textUses_) {
      const Use& first = uses.front();
      // An empty key is reported at every use, since each row needs its own mending. A key absent
      // from the file is reported once, at its first use, because one new line there cures all of
      // them.
      if (key.empty()) {
        for (const Use& use : uses) error(use.file, use.line, use.what + ": empty text key");
        continue;
      }
      auto it = table.byKey.find(key);
      if (it == table.byKey.end()) {
        error(first.file, first.line, first.what + ": text key \"" + key +
                                          "\" is not in Localization.csv");
        continue;
      }
      // Without the expected header the columns cannot be matched to languages, so blank cells are
      // not judged.
      if (!headerOk) continue;
      const CsvRecord& rec = table.records[it->second];
      // A cell of nothing but spaces, tabs or line breaks counts as having no text.
      for (std::size_t c = 1; c < rec.fields.size(); ++c)
        if (rec.fields[c].find_first_not_of(" \t\r\n") == std::string::npos)
          error(file, rec.line, "key \"" + key + "\" has no text in " + table.header[c] +
                                    " (used by " + first.what + ")");
    }
  }

  void checkSprites(const fs::path& dir) {
    for (const auto& [name, uses] : spriteUses_) {
      if (IsNoPicture(name)) continue;
      const Use& first = uses.front();
      // The name is joined to the sprites folder below, so a separator would make the lookup go to
      // another folder. Such a name is an error even when missing sprites are allowed, and it does
      // not count among the sprites used.
      if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        error(first.file, first.line, first.what + ": sprite name \"" + name +
                                          "\" must be a plain name");
        continue;
      }
      report_.spritesUsed.insert(name);
      // Either format is enough. Names found in neither are reported once, at their first use,
      // with the number of uses when there are several.
      if (fs::exists(dir / (name + ".svg")) || fs::exists(dir / (name + ".png"))) continue;
      report_.spritesMissing.insert(name);
      std::string message = first.what + ": sprite \"" + name + "\" has no picture in " +
                            dir.string() + " (" + name + ".svg or .png)";
      if (uses.size() > 1) message += ", used " + std::to_string(uses.size()) + " times";
      if (options_.allowMissingSprites)
        warning(first.file, first.line, message);
      else
        error(first.file, first.line, message);
    }
  }

  // Labels of every screen layout against the fills under them, every text in its box at every
  // text size, and the phone rules of controls and texts.
  void checkLayouts(const fs::path& dir) {
    // Without fonts only the text fit check is left out; contrast, ergonomics and control names
    // are still checked. It is a warning, so a machine without fonts can still pass.
    const bool measure = engine::TextRenderer::instance().fontsFound();
    if (!measure) warning(dir.string(), 0, "no fonts found: the texts of the layouts are not measured");
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.path().extension() == ".xml" && entry.path().filename() != "screens.xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::set<std::string> keys;
    // CheckControlNames needs only the keys, so the map of texts is reduced to a set once for all
    // layouts.
    for (const auto& [key, _] : texts_) keys.insert(key);
    for (const fs::path& path : files) {
      std::string text;
      if (!ReadWhole(path, text)) {
        error(path.string(), 0, "cannot read the layout");
        continue;
      }
      for (const ContrastProblem& p : CheckLabelContrast(text)) error(path.string(), p.line, p.message);
      for (const LayoutProblem& p : CheckLayoutErgonomics(text)) error(path.string(), p.line, p.message);
      for (const NameProblem& p : CheckControlNames(text, keys)) error(path.string(), p.line, p.message);
      if (measure)
        for (const TextFitProblem& p : CheckTextFit(text, texts_, languages_)) error(path.string(), p.line, p.message);
    }
  }

  // A reference, not a copy: the options must outlive the Checker. CheckContent meets this, as its
  // temporary Checker ends within the same statement.
  const CheckOptions& options_;
  CheckReport report_;
  // Both maps are filled by checkTable and only read afterwards. Keys are the text key or sprite
  // name, and no list is empty, so front() is valid.
  std::map<std::string, std::vector<Use>> textUses_;
  std::map<std::string, std::vector<Use>> spriteUses_;
  // Text by key, then by language name, filled by checkTexts for the fit check of the layouts.
  TextsByKey texts_;
  std::vector<std::string> languages_;
};

std::string Where(const Problem& p) {
  return p.line > 0 ? p.file + ":" + std::to_string(p.line) : p.file;
}

}  // namespace

CheckReport CheckContent(const CheckOptions& options) { return Checker(options).run(); }

// Prints problems in the order of the report, errors before warnings, then the totals.
// `listMissingSprites` only adds the list of names; their number is printed either way.
std::string FormatReport(const CheckReport& report, bool listMissingSprites) {
  std::ostringstream out;
  for (const Problem& p : report.errors) out << Where(p) << ": error: " << p.message << '\n';
  for (const Problem& p : report.warnings) out << Where(p) << ": warning: " << p.message << '\n';
  const TableCounts& c = report.counts;
  // The classes can add up to less than the total: with 20 events, one of them of type 7, the four
  // numbers sum to 19. Repeated and broken rows are in neither figure.
  out << "EventData.xml: " << c.events << " events (gym " << c.eventsByType[1] << ", study "
      << c.eventsByType[2] << ", play " << c.eventsByType[3] << ", culture " << c.eventsByType[4]
      << ")\n";
  out << "EndData.xml: " << c.endings << " endings\n";
  out << "HouseItemData.xml: " << c.houseItems << " house items (by type 1-8:";
  for (int t = 1; t <= 8; ++t) out << ' ' << c.itemsByType[t];
  out << ")\n";
  out << "Localization.csv: " << c.localizationKeys << " keys, " << c.tableTextKeys
      << " used by the tables\n";
  out << "Sprites: " << report.spritesUsed.size() << " named by the tables, "
      << report.spritesMissing.size() << " without a picture\n";
  if (listMissingSprites && !report.spritesMissing.empty()) {
    out << "Pictures still to draw:";
    for (const std::string& name : report.spritesMissing) out << ' ' << name;
    out << '\n';
  }
  // The verdict follows the errors alone, so a report can pass with any number of warnings.
  out << (report.ok() ? "content check passed" : "content check FAILED") << " ("
      << report.errors.size() << " errors, " << report.warnings.size() << " warnings)\n";
  return out.str();
}

}  // namespace tables::content
