/*
 * Turns a TransferGame into a short typeable code and back, and into editable text lines and back.
 * Encoding clamps values to their fields, packs them through BitWriter, appends a CRC and spells
 * the bytes in base32 groups. Decoding undoes this in reverse and refuses at the first step that
 * fails: symbols, length, CRC, version, bit layout, then ranges. Encoder and decoder share no
 * layout table, so the order and widths of their put and get calls must change together. The line
 * form walks saveInfoMembers() instead.
 */
#include "platform/serialization/transfer_code.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";  // Crockford: no I, L, O, U

// The value of a typed character, or -1 (a separator is -2).
int symbolValue(char c) {
  if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') return -2;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') return 0;
  if (c == 'I' || c == 'L') return 1;
  for (int i = 0; i < 32; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}

class BitWriter {
 public:
  void put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
  }
  // Elias gamma of v ≥ 1: small numbers (a first generation, a key next to the last) take few bits.
  void gamma(uint64_t v) {
    // n becomes the index of the highest set bit. For v = 5 (binary 101) n is 2, so two zeros and
    // then 101 are written: 00101. Zero has no leading 1 to find, so callers that may have 0 pass
    // the value plus one.
    int n = 0;
    while ((v >> (n + 1)) != 0) ++n;
    put(0, n);
    put(v, n + 1);
  }
  std::vector<uint8_t> bytes() const {
    // Rounds up to whole bytes; bits past the last written one stay zero, which atPaddedEnd later
    // demands. Bit 0 goes to 0x80 of byte 0, bit 9 to 0x40 of byte 1.
    std::vector<uint8_t> out((bits_.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits_.size(); ++i)
      if (bits_[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    return out;
  }

 private:
  std::vector<bool> bits_;
};

// Failure is sticky: a read past the end sets failed_ and yields 0, so a caller can read a run of
// fields and check once, but must not use them before that check.
class BitReader {
 public:
  // Keeps a reference, so the vector must outlive the reader. size is in bytes and may be less
  // than the vector's, which keeps the CRC out of reach.
  explicit BitReader(const std::vector<uint8_t>& bytes, size_t size) : bytes_(bytes), size_(size * 8) {}
  bool failed() const { return failed_; }
  uint64_t get(int bits) {
    uint64_t v = 0;
    for (int i = 0; i < bits; ++i) {
      if (pos_ >= size_) {
        failed_ = true;
        return 0;
      }
      v = (v << 1) | ((bytes_[pos_ / 8] >> (7 - pos_ % 8)) & 1);
      ++pos_;
    }
    return v;
  }
  uint64_t gamma() {
    int n = 0;
    // The loop also consumes the leading 1, which is put back below as 1 << n. 00101 gives n = 2,
    // then get(2) = 1, so 4 | 1 = 5.
    while (!failed_ && get(1) == 0) {
      if (++n > 40) failed_ = true;  // no value of a game is that long
    }
    if (failed_) return 0;
    return (uint64_t{1} << n) | get(n);
  }
  // What is left must be the zero bits that fill the last byte.
  bool atPaddedEnd() {
    if (size_ - pos_ >= 8) return false;
    return get(static_cast<int>(size_ - pos_)) == 0 && !failed_;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
};

uint64_t nonNegative(int64_t v) { return v < 0 ? 0 : static_cast<uint64_t>(v); }
// Clamps instead of masking, so a value too large does not wrap into a plausible one: 1500 in 10
// bits becomes 1023, which the decoder refuses as above kMaxGrowth, where masking would give 476.
// Negative values become 0.
uint64_t fitBits(int64_t v, int bits) {
  const uint64_t top = (uint64_t{1} << bits) - 1;
  return v < 0 ? 0 : static_cast<uint64_t>(v) > top ? top : static_cast<uint64_t>(v);
}

struct Range {
  const char* name;
  int64_t value, lo, hi;
};

}  // namespace

uint16_t transferCrc16(const uint8_t* data, size_t size) {
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint16_t>(data[i] << 8);
    for (int b = 0; b < 8; ++b) crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

std::string encodeTransferCode(const TransferGame& t) {
  const SaveInfo& g = t.game;
  BitWriter w;
  w.put(kTransferVersion, 5);
  w.put(g.save_soundOnChk, 1);
  w.put(g.save_firstChk, 1);
  w.put(g.save_MinigameChk, 1);
  w.put(fitBits(g.save_languageNum, 4), 4);
  w.put(fitBits(t.textSize, 2), 2);
  w.gamma(nonNegative(g.save_Gen) + 1);
  w.put(fitBits(g.save_Day, 6), 6);
  w.gamma(nonNegative(g.save_Life) + 1);
  for (int32_t need : {g.save_Hungry, g.save_Stress, g.save_Dirty}) w.put(fitBits(need, 8), 8);
  for (int32_t stat : {g.save_Power, g.save_Charm, g.save_Int, g.save_Gamsu}) w.put(fitBits(stat, 10), 10);
  // The countdown may be negative, so it is shifted by 256 into 9 bits: -180 is stored as 76 and
  // 180 as 436. Widening to int64_t first keeps the addition from overflowing.
  w.put(fitBits(int64_t{t.freeLifeTimer} + 256, 9), 9);
  w.put(fitBits(t.lastPlayedUnix, 32), 32);
  // Keys go as the step from the one before (the first from -1), so neighbouring keys cost a bit.
  // Records with no mark set, and keys below 0 (no table has them), are not carried.
  auto keys = [&w](const auto& table, auto marks) {
    using Value = typename std::decay_t<decltype(table)>::mapped_type;
    uint64_t count = 0;
    // Must leave out exactly the records the loop below skips, or the decoder would read the wrong
    // number of entries.
    for (const auto& [key, value] : table) count += key >= 0 && !(value == Value{});
    w.gamma(count + 1);
    int64_t previous = -1;
    for (const auto& [key, value] : table) {
      if (key < 0 || value == Value{}) continue;
      // A std::map iterates in ascending key order, so each step is at least 1, as gamma needs.
      // Keys 0, 1, 4 give steps 1, 1, 3, written as 1, 1 and 011: five bits, marks aside.
      w.gamma(static_cast<uint64_t>(key - previous));
      previous = key;
      marks(value);
    }
  };
  keys(t.endings, [&w](const TransferGame::Ending& e) {
    w.put(e.seen, 1);
    w.put(e.rewardTaken, 1);
    w.put(e.photo, 1);
  });
  keys(t.items, [&w](const TransferGame::Item& i) {
    w.put(i.owned, 1);
    w.put(i.inUse, 1);
  });
  std::vector<uint8_t> bytes = w.bytes();
  const uint16_t crc = transferCrc16(bytes.data(), bytes.size());
  bytes.push_back(static_cast<uint8_t>(crc >> 8));
  bytes.push_back(static_cast<uint8_t>(crc & 0xFF));

  std::string symbols;
  uint32_t buffer = 0;
  int held = 0;
  // held is at most 4 between bytes, so 12 bits are enough at any time; older bits drift off the
  // top of the buffer and the mask with 31 hides them.
  for (uint8_t b : bytes) {
    buffer = (buffer << 8) | b;
    held += 8;
    while (held >= 5) {
      symbols += kAlphabet[(buffer >> (held - 5)) & 31];
      held -= 5;
    }
  }
  if (held > 0) symbols += kAlphabet[(buffer << (5 - held)) & 31];
  std::string out;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += '-';
    out += symbols[i];
  }
  return out;
}

TransferResult decodeTransferCode(std::string_view text) {
  TransferResult r;
  auto refuse = [&r](TransferError e, std::string detail) {
    r.error = e;
    r.detail = std::move(detail);
    return r;
  };
  if (text.size() > kTransferMaxInput)
    return refuse(TransferError::TooLong, std::to_string(text.size()) + " characters");
  std::vector<int> symbols;
  for (size_t i = 0; i < text.size(); ++i) {
    const int v = symbolValue(text[i]);
    if (v == -2) continue;
    if (v < 0) {
      // The position counts symbols and not separators: in "AB-U" the U is character 3. Bytes
      // outside printable ASCII are reported by number.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      return refuse(TransferError::BadCharacter,
                    "character " + std::to_string(symbols.size() + 1) + " is " +
                        (c >= 0x20 && c < 0x7F ? "'" + std::string(1, text[i]) + "'" : "byte " + std::to_string(c)));
    }
    symbols.push_back(v);
  }
  if (symbols.empty()) return refuse(TransferError::Empty, "no characters");

  // Whole bytes from the symbols; a code's last symbol only fills up its last byte with zeros.
  const size_t size = symbols.size() * 5 / 8;
  std::vector<uint8_t> bytes(size, 0);
  uint32_t buffer = 0;
  int held = 0;
  size_t n = 0;
  for (int s : symbols) {
    buffer = (buffer << 5) | static_cast<uint32_t>(s);
    held += 5;
    if (held >= 8) {
      bytes[n++] = static_cast<uint8_t>(buffer >> (held - 8));
      held -= 8;
    }
  }
  // Asks whether encoding size bytes would give just this many symbols. Ten symbols hold 50 bits,
  // 6 bytes, and (48 + 4) / 5 = 10 fits; eleven hold 55 bits, still 6 bytes, so one symbol is
  // surplus and the code is refused.
  const bool wholeLength = (size * 8 + 4) / 5 == symbols.size();
  // Three bytes are the least: one of payload and two of CRC. This must come before the size - 2
  // below, which would wrap for a shorter code.
  if (size < 3 || !wholeLength || (buffer & ((1u << held) - 1)) != 0)
    return refuse(TransferError::Mistyped, "the length does not fit (" + std::to_string(symbols.size()) + " characters)");
  const uint16_t stored = static_cast<uint16_t>(bytes[size - 2] << 8 | bytes[size - 1]);
  if (transferCrc16(bytes.data(), size - 2) != stored) return refuse(TransferError::Mistyped, "the check does not match");

  BitReader in(bytes, size - 2);
  // Read only after the CRC matches, so a slip the CRC catches is not reported as a newer format.
  // A later format is recognised here only if it keeps the CRC last and the version in the first
  // five bits.
  const int version = static_cast<int>(in.get(5));
  if (version > kTransferVersion)
    return refuse(TransferError::NewerFormat, "format " + std::to_string(version) + ", this game reads " +
                                                  std::to_string(kTransferVersion));
  if (version < 1) return refuse(TransferError::Damaged, "format 0");

  TransferGame t;
  SaveInfo& g = t.game;
  g.save_soundOnChk = in.get(1);
  g.save_firstChk = in.get(1);
  g.save_MinigameChk = in.get(1);
  g.save_languageNum = static_cast<int32_t>(in.get(4));
  t.textSize = static_cast<int>(in.get(2));
  const uint64_t gen = in.gamma() - 1;
  g.save_Day = static_cast<int32_t>(in.get(6));
  const uint64_t life = in.gamma() - 1;
  for (int32_t* need : {&g.save_Hungry, &g.save_Stress, &g.save_Dirty}) *need = static_cast<int32_t>(in.get(8));
  for (int32_t* stat : {&g.save_Power, &g.save_Charm, &g.save_Int, &g.save_Gamsu})
    *stat = static_cast<int32_t>(in.get(10));
  t.freeLifeTimer = static_cast<int32_t>(in.get(9)) - 256;
  t.lastPlayedUnix = static_cast<int64_t>(in.get(32));

  std::string keyError;
  auto keys = [&in, &keyError](auto& table, int markBits, auto marks) {
    const uint64_t count = in.gamma() - 1;
    int64_t key = -1;
    // count comes from the text and may be huge, but each entry uses up bits, so the loop ends
    // when the reader runs out, or at the first bad key.
    for (uint64_t i = 0; i < count && !in.failed() && keyError.empty(); ++i) {
      // Starting at -1 lets a first step of 1 mean key 0. Steps of a good read are at least 1, so
      // no key repeats. A failed read may still leave a wrong entry, but the check after both
      // tables then discards the whole game.
      key += static_cast<int64_t>(in.gamma());
      const uint64_t bits = in.get(markBits);
      // Tested before the cast to int32_t, which then cannot cut the key short. A record with no
      // mark is refused because the encoder leaves such records out.
      if (key > TransferLimits::kMaxKey) keyError = "key " + std::to_string(key);
      else if (bits == 0) keyError = "key " + std::to_string(key) + " has no mark";
      else marks(table[static_cast<int32_t>(key)], bits);
    }
  };
  // The masks follow the order of the encoder's put calls: seen was written first and is the
  // highest of three bits, so 5 means seen and photo.
  keys(t.endings, 3, [](TransferGame::Ending& e, uint64_t b) {
    e.seen = b & 4;
    e.rewardTaken = b & 2;
    e.photo = b & 1;
  });
  keys(t.items, 2, [](TransferGame::Item& i, uint64_t b) {
    i.owned = b & 2;
    i.inUse = b & 1;
  });
  // atPaddedEnd consumes the remaining bits, so it must run after both tables are read.
  if (in.failed() || !keyError.empty() || !in.atPaddedEnd())
    return refuse(TransferError::Damaged, keyError.empty() ? "the values do not read" : keyError);

  // Held apart from the bits read so that a huge count says what it is instead of wrapping.
  const Range ranges[] = {
      {"save_languageNum", g.save_languageNum, 0, TransferLimits::kMaxLanguage},
      {"textSize", t.textSize, 0, TransferLimits::kMaxTextSize},
      {"save_Gen", static_cast<int64_t>(std::min<uint64_t>(gen, INT64_MAX)), 1, TransferLimits::kMaxGeneration},
      {"save_Day", g.save_Day, 0, TransferLimits::kMaxDay},
      {"save_Life", static_cast<int64_t>(std::min<uint64_t>(life, INT64_MAX)), 0, TransferLimits::kMaxLife},
      {"save_Hungry", g.save_Hungry, 0, TransferLimits::kMaxNeed},
      {"save_Stress", g.save_Stress, 0, TransferLimits::kMaxNeed},
      {"save_Dirty", g.save_Dirty, 0, TransferLimits::kMaxNeed},
      {"save_Power", g.save_Power, 0, TransferLimits::kMaxGrowth},
      {"save_Charm", g.save_Charm, 0, TransferLimits::kMaxGrowth},
      {"save_Int", g.save_Int, 0, TransferLimits::kMaxGrowth},
      {"save_Gamsu", g.save_Gamsu, 0, TransferLimits::kMaxGrowth},
      {"save_freeLifeTimer", t.freeLifeTimer, -TransferLimits::kMaxCountdown, TransferLimits::kMaxCountdown},
  };
  // A field's width can allow more than the limits do: save_Day has 6 bits, so 60 arrives intact
  // and is refused here as outside 0–49. The first value out of range is the one reported.
  for (const Range& range : ranges)
    if (range.value < range.lo || range.value > range.hi)
      return refuse(TransferError::OutOfRange, std::string(range.name) + " " + std::to_string(range.value) +
                                                   " lies outside " + std::to_string(range.lo) + "–" +
                                                   std::to_string(range.hi));
  g.save_Gen = static_cast<int32_t>(gen);
  g.save_Life = static_cast<int32_t>(life);
  r.game = std::move(t);
  return r;
}

const char* transferMessageKey(TransferError error) {
  switch (error) {
    case TransferError::None: return "";
    case TransferError::Empty: return "move_err_empty";
    case TransferError::TooLong: return "move_err_too_long";
    case TransferError::BadCharacter: return "move_err_character";
    case TransferError::Mistyped: return "move_err_mistyped";
    case TransferError::NewerFormat: return "move_err_newer";
    case TransferError::Damaged: return "move_err_damaged";
    case TransferError::OutOfRange: return "move_err_out_of_range";
  }
  return "move_err_damaged";
}

}  // namespace engine

namespace engine {

namespace {
// The order is shared with the arrays in transferToLines and the braces that fill the records in
// transferFromLines; a mark added or moved must change in all three.
constexpr std::string_view kEndingMarks[] = {"seen", "reward", "photo"};
constexpr std::string_view kItemMarks[] = {"owned", "inUse"};
}  // namespace

std::string transferToLines(const TransferGame& t) {
  std::string out;
  for (const SaveInfoMember& m : saveInfoMembers()) {
    if (m.name == "save_lastPlayTime" || m.name == "save_freeLifeTimer") continue;
    const uint64_t raw = m.get(t.game);
    out += std::string(m.name) + "=" +
           (m.type == nrbf::PrimitiveType::Boolean ? (raw ? "true" : "false")
                                                   : std::to_string(static_cast<int32_t>(raw))) +
           "\n";
  }
  out += "time.lastPlayed=" + std::to_string(t.lastPlayedUnix) + "\n";
  out += "time.freeLifeTimer=" + std::to_string(t.freeLifeTimer) + "\n";
  out += "settings.textSize=" + std::to_string(t.textSize) + "\n";
  for (const auto& [key, e] : t.endings) {
    std::string marks;
    const bool on[] = {e.seen, e.rewardTaken, e.photo};
    for (int i = 0; i < 3; ++i)
      if (on[i]) marks += (marks.empty() ? "" : " ") + std::string(kEndingMarks[i]);
    out += "ending." + std::to_string(key) + "=" + marks + "\n";
  }
  for (const auto& [key, item] : t.items) {
    std::string marks;
    const bool on[] = {item.owned, item.inUse};
    for (int i = 0; i < 2; ++i)
      if (on[i]) marks += (marks.empty() ? "" : " ") + std::string(kItemMarks[i]);
    out += "item." + std::to_string(key) + "=" + marks + "\n";
  }
  return out;
}

// Starts from a default game, so a value with no line keeps its default, and a repeated name takes
// the last line's value. Numbers are checked for integer size, not against TransferLimits. error
// is written only on failure and may be null.
std::optional<TransferGame> transferFromLines(std::string_view text, std::string* error) {
  TransferGame t;
  auto fail = [error](size_t line, const std::string& what) -> std::optional<TransferGame> {
    if (error) *error = "line " + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  auto number = [](std::string_view s, int64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
      // Tested before multiplying, so v * 10 + 9 stays within int64_t.
      if (s[i] < '0' || s[i] > '9' || v > (INT64_MAX - 9) / 10) return false;
      v = v * 10 + (s[i] - '0');
    }
    out = s[0] == '-' ? -v : v;
    return true;
  };
  size_t lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    // The comment is cut before trimming, so spaces in front of # go as well. Spaces around = are
    // kept: "save_Day = 28" fails with no value 'save_Day '.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail(lineNo, "no '='");
    const std::string_view name = line.substr(0, eq), value = line.substr(eq + 1);
    int64_t v = 0;
    auto isInt32 = [&] { return number(value, v) && v >= INT32_MIN && v <= INT32_MAX; };
    bool known = false;
    for (const SaveInfoMember& m : saveInfoMembers()) {
      if (m.name != name || name == "save_lastPlayTime" || name == "save_freeLifeTimer") continue;
      known = true;
      if (m.type == nrbf::PrimitiveType::Boolean) {
        if (value != "true" && value != "false") return fail(lineNo, "true or false");
        m.set(t.game, value == "true");
      } else {
        if (!isInt32()) return fail(lineNo, "a 32-bit number");
        m.set(t.game, static_cast<uint32_t>(static_cast<int32_t>(v)));
      }
    }
    if (known) continue;
    if (name == "time.lastPlayed") {
      if (!number(value, v)) return fail(lineNo, "a number of seconds");
      t.lastPlayedUnix = v;
    } else if (name == "time.freeLifeTimer" || name == "settings.textSize") {
      if (!isInt32()) return fail(lineNo, "a 32-bit number");
      (name == "settings.textSize" ? t.textSize : t.freeLifeTimer) = static_cast<int32_t>(v);
    } else if (name.starts_with("ending.") || name.starts_with("item.")) {
      const bool ending = name.starts_with("ending.");
      if (!number(name.substr(ending ? 7 : 5), v) || v < 0 || v > INT32_MAX) return fail(lineNo, "a key from 0");
      const int32_t key = static_cast<int32_t>(v);
      std::string_view rest = value;
      bool marks[3] = {false, false, false};
      while (!rest.empty()) {
        const size_t sp = rest.find(' ');
        const std::string_view word = rest.substr(0, sp);
        rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
        if (word.empty()) continue;
        bool found = false;
        // Items try only the first two names, so "photo" is refused for an item and kItemMarks is
        // not read past its end.
        for (int i = 0; i < (ending ? 3 : 2); ++i)
          if (word == (ending ? kEndingMarks[i] : kItemMarks[i])) marks[i] = found = true;
        if (!found) return fail(lineNo, "no mark '" + std::string(word) + "'");
      }
      // Replaces the whole record, so marks from an earlier line with the same key are not merged
      // in.
      if (ending) t.endings[key] = {marks[0], marks[1], marks[2]};
      else t.items[key] = {marks[0], marks[1]};
    } else {
      return fail(lineNo, "no value '" + std::string(name) + "'");
    }
  }
  return t;
}

}  // namespace engine
