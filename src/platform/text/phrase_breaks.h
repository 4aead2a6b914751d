#pragma once
// Phrases of Japanese and Chinese text, where a line may break without cutting a word: these
// languages put no spaces between words, and UAX #14 lets a line break between almost any two
// characters ("ちょっ|と", "質問|し返す"). A BudouX model (assets/text/phrases/, Apache-2.0) scores
// each gap between two characters from the characters around it; a positive score starts a
// phrase. No dictionary: the models are 24–76 KB of weights.
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PhraseModel {
 public:
  // Reads a model ("feature<TAB>text<TAB>score" lines, '#' comments); false when it cannot.
  bool load(const std::string& path, std::string* error = nullptr);
  bool loaded() const { return loaded_; }
  // For each character of text (code points): whether a new phrase starts before it.
  std::vector<bool> phraseStarts(const std::u32string& text) const;

 private:
  // The features, in BudouX's order: the single characters UW1–UW6 around the gap, the pairs
  // BW1–BW3 and the triples TW1–TW4.
  static constexpr int kFeatures = 13;
  std::unordered_map<std::u32string, int> scores_[kFeatures];
  long long total_ = 0;  // the sum of all weights
  bool loaded_ = false;
};

}  // namespace engine
