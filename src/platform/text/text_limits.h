#pragma once
// Text from outside (the localization table, layouts) made safe to lay out before any of it is
// shaped: invalid UTF-8 becomes U+FFFD, a text is cut at limits::kTextBytes and a letter keeps
// at most limits::kMarksPerLetter marks. Without this a 560 KB cell or a letter carrying 50,000
// marks holds the first frame for seconds and gigabytes; with it the work of laying out one
// text has a fixed ceiling.
#include <cstddef>
#include <string>

namespace engine {

// What boundText changed, for the log line of whoever knows where the text came from.
struct TextBounds {
  size_t invalidSequences = 0;  // undecodable byte sequences, each now U+FFFD
  size_t firstInvalidByte = 0;  // where the first of them was
  size_t cutFromBytes = 0;      // the text's length before it was cut; 0 when it was not
  size_t marksDropped = 0;
  bool changed() const { return invalidSequences || cutFromBytes || marksDropped; }
  // "invalid UTF-8 at byte 3 (2 sequences, shown as U+FFFD); 560000 bytes cut to 4096; …"
  std::string describe() const;
};

TextBounds boundText(std::string& text);

// Decodes one code point at i and advances i; an invalid sequence (a stray continuation byte,
// an overlong form, a surrogate, a truncated sequence) reads as U+FFFD and advances past its
// longest valid-looking prefix, one byte at least.
uint32_t decodeUtf8(const std::string& s, size_t& i, bool* invalid = nullptr);

}  // namespace engine
