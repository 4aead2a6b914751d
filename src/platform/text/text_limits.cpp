#include "platform/text/text_limits.h"

#include <hb.h>

#include "platform/assets/content_limits.h"

namespace engine {

uint32_t decodeUtf8(const std::string& s, size_t& i, bool* invalid) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (invalid) *invalid = false;
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte gives the length and the range the second byte must lie in (RFC 3629), which
  // rules out overlong forms, surrogates and code points past U+10FFFF.
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  uint32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  size_t k = i + 1;
  for (int n = 1; len && n < len; ++n, ++k) {
    if (k >= s.size() || byte(k) < (n == 1 ? lo : 0x80) || byte(k) > (n == 1 ? hi : 0xBF)) {
      len = 0;
      break;
    }
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  if (!len) {
    i = k;
    if (invalid) *invalid = true;
    return 0xFFFD;
  }
  i = k;
  return cp;
}

namespace {

// A mark, or an invisible character that joins or selects (ZWJ, variation selectors): all of
// these pile up on the letter before them without taking room of their own.
bool stacksOnLetter(uint32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

}  // namespace

TextBounds boundText(std::string& text) {
  TextBounds b;
  std::string out;
  bool rewrite = false;  // the text is copied only once something changes
  int marks = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    bool invalid = false;
    const uint32_t cp = decodeUtf8(text, i, &invalid);
    const bool drop = stacksOnLetter(cp) && ++marks > limits::kMarksPerLetter;
    if (!stacksOnLetter(cp)) marks = 0;
    const size_t length = invalid ? 3 : i - start;  // U+FFFD takes 3 bytes
    const bool cut = !drop && (rewrite ? out.size() : start) + length > limits::kTextBytes;
    if (invalid && !b.invalidSequences++) b.firstInvalidByte = start;
    if (drop) ++b.marksDropped;
    if ((invalid || drop || cut) && !rewrite) {
      rewrite = true;
      out.assign(text, 0, start);
    }
    if (cut) {
      b.cutFromBytes = text.size();
      break;
    }
    if (!rewrite || drop) continue;
    if (invalid) out += "\xEF\xBF\xBD";
    else out.append(text, start, i - start);
  }
  if (rewrite) text = std::move(out);
  return b;
}

std::string TextBounds::describe() const {
  std::string s;
  auto add = [&](const std::string& part) { s += (s.empty() ? "" : "; ") + part; };
  if (invalidSequences)
    add("invalid UTF-8 at byte " + std::to_string(firstInvalidByte) + " (" + std::to_string(invalidSequences) +
        (invalidSequences == 1 ? " sequence" : " sequences") + ", shown as U+FFFD)");
  if (cutFromBytes)
    add(std::to_string(cutFromBytes) + " bytes cut to " + std::to_string(limits::kTextBytes) + " (the longest text)");
  if (marksDropped)
    add(std::to_string(marksDropped) + " marks dropped (a letter keeps " + std::to_string(limits::kMarksPerLetter) +
        ")");
  return s;
}

}  // namespace engine
