#include "platform/localization/localization.h"

#include "platform/assets/content_input.h"
#include "platform/localization/csv.h"
#include "platform/services/devlog.h"

namespace engine {

Localization& Localization::instance() {
  static Localization loc;
  return loc;
}

bool Localization::load(std::string_view csvText, std::string* error) {
  CsvResult csv = parseCsv(csvText);
  auto fail = [&](const std::string& why) {
    devLog("localization: " + why);
    if (error) *error = why;
    return false;
  };
  if (!csv.ok()) return fail(csv.error);
  if (csv.rows.empty() || csv.rows[0].empty() || csv.rows[0][0] != "KEY") return fail("header must start with KEY");
  std::vector<std::string> langs(csv.rows[0].begin() + 1, csv.rows[0].end());
  std::unordered_map<std::string, std::vector<std::string>> rows;
  for (size_t i = 1; i < csv.rows.size(); ++i) {
    auto& r = csv.rows[i];
    if (r[0].empty()) continue;
    std::vector<std::string> cells(r.begin() + 1, r.end());
    cells.resize(langs.size());
    rows.emplace(r[0], std::move(cells));  // the first row of a key wins
  }
  languages_ = std::move(langs);
  rows_ = std::move(rows);
  const std::string keep = current_;
  current_.clear();
  currentColumn_ = -1;
  if (!keep.empty()) setLanguage(keep);
  reported_.clear();
  ++version_;
  return true;
}

bool Localization::loadFile(const std::string& path) {
  std::string text, why;
  if (!readContentFile(path, text, &why)) {
    devLog("localization: " + why);
    return false;
  }
  return load(text);
}

bool Localization::setLanguage(const std::string& name) {
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == name) {
      if (current_ != name) {
        current_ = name;
        currentColumn_ = static_cast<int>(i);
        ++version_;
      }
      return true;
    }
  }
  devLog("localization: no language " + name);
  return false;
}

const std::string& Localization::text(const std::string& key) {
  auto it = rows_.find(key);
  if (it != rows_.end() && currentColumn_ >= 0 && !it->second[currentColumn_].empty())
    return it->second[currentColumn_];
  if (reported_.insert(key + "\x1f" + current_).second)
    devLog("localization: no text for key \"" + key + "\" in " + (current_.empty() ? "(no language)" : current_));
  auto [pos, _] = fallbacks_.insert(key);
  return *pos;
}

const std::string* Localization::cell(const std::string& key, const std::string& language) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return nullptr;
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == language) return &it->second[i];
  return nullptr;
}

}  // namespace engine
