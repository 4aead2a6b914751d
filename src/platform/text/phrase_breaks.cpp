#include "platform/text/phrase_breaks.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/assets/content_input.h"
#include "platform/text/text_limits.h"

namespace engine {

namespace {

constexpr const char* kFeatureNames[] = {"UW1", "UW2", "UW3", "UW4", "UW5", "UW6", "BW1",
                                         "BW2", "BW3", "TW1", "TW2", "TW3", "TW4"};
// Where each feature's characters lie, relative to the gap before character i: [i+from, i+to).
constexpr int kFrom[] = {-3, -2, -1, 0, 1, 2, -2, -1, 0, -3, -2, -1, 0};
constexpr int kTo[] = {-2, -1, 0, 1, 2, 3, 0, 1, 2, 0, 1, 2, 3};

}  // namespace

bool PhraseModel::load(const std::string& path, std::string* error) {
  std::string text;
  if (!readContentFile(path, text, error)) return false;
  for (auto& s : scores_) s.clear();
  long long total = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    const size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    const auto* name = std::find(std::begin(kFeatureNames), std::end(kFeatureNames), line.substr(0, t1));
    if (t2 == std::string::npos || name == std::end(kFeatureNames)) {
      if (error) *error = path + ":" + std::to_string(lineNo) + ": not a feature line";
      return false;
    }
    std::u32string key;
    const std::string chars = line.substr(t1 + 1, t2 - t1 - 1);
    for (size_t i = 0; i < chars.size();) key.push_back(decodeUtf8(chars, i));
    const int score = std::atoi(line.c_str() + t2 + 1);
    scores_[name - std::begin(kFeatureNames)][key] = score;
    total += score;
  }
  total_ = total;
  loaded_ = true;
  return true;
}

std::vector<bool> PhraseModel::phraseStarts(const std::u32string& s) const {
  std::vector<bool> out(s.size(), false);
  const int n = static_cast<int>(s.size());
  std::u32string key;
  for (int i = 1; i < n; ++i) {
    long long score = 0;
    for (int f = 0; f < kFeatures; ++f) {
      // Clamped to the text as JavaScript's substring() clamps, which the models were made with.
      const int a = std::clamp(i + kFrom[f], 0, n), b = std::clamp(i + kTo[f], 0, n);
      if (a >= b) continue;
      key.assign(s, static_cast<size_t>(a), static_cast<size_t>(b - a));
      const auto it = scores_[f].find(key);
      if (it != scores_[f].end()) score += it->second;
    }
    // BudouX's base score is minus half the sum of all weights: doubled, to stay in integers.
    out[static_cast<size_t>(i)] = 2 * score - total_ > 0;
  }
  return out;
}

}  // namespace engine
