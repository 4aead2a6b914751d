/*
 * Exercises the transfer code, which packs a TransferGame into typed text and back, and its
 * editable line form. The code tests start from one typical game, encode it, alter the text or the
 * values, and check either equality after decoding or the exact error. Two tests build codes by
 * hand: they pack bytes into five-bit symbols and append a CRC-16, high byte first, so that a
 * matching check can sit over content the encoder would not write. The last two tests take line
 * fixtures through a code and back to lines, and check that a parse error names its line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/serialization/transfer_code.h"

using engine::decodeTransferCode;
using engine::encodeTransferCode;
using engine::TransferError;
using engine::TransferGame;

namespace {

// A game some weeks into its third generation: two endings seen (one reward taken, one photo
// hung), the six starting items and two bought ones.
TransferGame typicalGame() {
  TransferGame t;
  auto& g = t.game;
  g.save_soundOnChk = true;
  g.save_firstChk = true;
  g.save_languageNum = 4;
  g.save_MinigameChk = true;
  g.save_Gen = 3;
  g.save_Day = 28;
  g.save_Life = 17;
  g.save_Hungry = 120;
  g.save_Stress = 45;
  g.save_Dirty = 200;
  g.save_Power = 310;
  g.save_Charm = 95;
  g.save_Int = 1000;
  g.save_Gamsu = 0;
  t.lastPlayedUnix = 1'798'000'123;
  t.freeLifeTimer = -37;
  t.textSize = 1;
  t.endings[4] = {true, true, false};
  t.endings[17] = {true, false, true};
  // Item 2 differs from its five neighbours in the second flag, so a codec that merged or dropped
  // the flags would fail the equality check.
  for (int key : {0, 1, 2, 3, 4, 5}) t.items[key] = {true, key != 2};
  t.items[10] = {true, true};
  t.items[23] = {true, false};
  return t;
}

size_t symbolsOf(const std::string& code) {
  size_t n = 0;
  for (char c : code) n += c != '-';
  return n;
}

TEST(TransferCode, ATypicalGameGoesThereAndBackInUnder64Characters) {
  const TransferGame t = typicalGame();
  const std::string code = encodeTransferCode(t);
  // The bound counts the dashes too, as the whole text is what a player types.
  EXPECT_LT(code.size(), 64u) << code;
  EXPECT_EQ(code[0], '1') << "the first character is the format";
  // Four symbols and then a dash put the dashes at indices 4, 9, 14 and so on.
  for (size_t i = 4; i < code.size(); i += 5) EXPECT_EQ(code[i], '-') << code;
  auto r = decodeTransferCode(code);
  // The assertion has to stop the test here, because the next line dereferences the decoded game.
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(*r.game, t);
}

TEST(TransferCode, ReadAsTypedCaseSpacesAndLookAlikes) {
  const std::string code = encodeTransferCode(typicalGame());
  std::string typed;
  for (char c : code) {
    // A dash becomes two spaces, so the decoder may not rely on separators being single or
    // standing at fixed places.
    if (c == '-') typed += "  ";
    else if (c == '0') typed += 'o';
    else if (c == '1') typed += 'l';
    else typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  auto r = decodeTransferCode(" " + typed + "\n");
  ASSERT_TRUE(r.ok()) << typed << ": " << r.detail;
  EXPECT_EQ(*r.game, typicalGame());
}

TEST(TransferCode, TheLimitsOfEveryValueGoThereAndBack) {
  TransferGame lo;  // a new game's smallest values
  // Generation 1 is the lowest accepted value; 0 is refused as out of range in a later test.
  lo.game.save_Gen = 1;
  lo.freeLifeTimer = -180;
  // Fields not set below keep their typical values, among them save_Dirty at 200, the highest need
  // accepted.
  TransferGame hi = typicalGame();
  auto& g = hi.game;
  g.save_languageNum = 14;
  g.save_Gen = 1'000'000;
  g.save_Day = 49;
  g.save_Life = 1'000'000'000;
  g.save_Power = g.save_Charm = g.save_Int = g.save_Gamsu = 1000;
  hi.freeLifeTimer = 180;
  hi.textSize = 2;
  // The largest time that fits 32 unsigned bits.
  hi.lastPlayedUnix = 0xFFFFFFFFLL;
  for (int key = 0; key <= 20; ++key) hi.endings[key] = {true, true, key == 20};
  for (int key = 0; key <= 23; ++key) hi.items[key] = {true, true};
  for (const TransferGame& t : {lo, hi}) {
    const std::string code = encodeTransferCode(t);
    auto r = decodeTransferCode(code);
    ASSERT_TRUE(r.ok()) << code << ": " << r.detail;
    EXPECT_EQ(*r.game, t) << code;
  }
}

// Swaps the symbols at positions a and b of the code (dashes not counted).
std::string swapSymbols(std::string code, size_t a, size_t b) {
  // Returns a reference into the by-value copy, so the swap leaves the caller's string alone. The
  // dash test comes first and short-circuits, so n counts down on symbols only: in "1ABC-D", n = 4
  // reaches D.
  auto at = [&code](size_t n) -> char& {
    for (char& c : code)
      if (c != '-' && n-- == 0) return c;
    throw std::out_of_range("symbol");
  };
  std::swap(at(a), at(b));
  return code;
}

TEST(TransferCode, EveryChangedCharacterAndEverySwappedNeighbourIsCaught) {
  // CRC-16 finds every error confined to 16 bits in a row: a changed symbol is 5, two
  // neighbours swapped at most 10, so none of these is left to chance.
  const std::string code = encodeTransferCode(typicalGame());
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  const size_t n = symbolsOf(code);
  int tried = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '-') continue;
    for (char c : alphabet) {
      if (c == code[i]) continue;
      std::string changed = code;
      changed[i] = c;
      // Changing the first symbol alters the format number, yet Mistyped is still expected: the
      // check has to be judged before the version, or a typing slip would be reported as a newer
      // format.
      EXPECT_EQ(decodeTransferCode(changed).error, TransferError::Mistyped) << changed;
      ++tried;
    }
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const std::string swapped = swapSymbols(code, i, i + 1);
    // Two equal neighbours swap into the same valid code, which would rightly decode.
    if (swapped == code) continue;
    EXPECT_EQ(decodeTransferCode(swapped).error, TransferError::Mistyped) << swapped;
    ++tried;
  }
  // Guards against the loops passing because they hardly ran. Each symbol gets 31 replacements, so
  // 33 symbols already give 1023 tries.
  EXPECT_GT(tried, 1000);
}

// A code of the current format whose values lie outside what play reaches.
std::string outOfRange(void (*change)(TransferGame&)) {
  TransferGame t = typicalGame();
  change(t);
  // Relies on the encoder writing the value as given; if it clamped, the code would decode and the
  // range cases would test nothing.
  return encodeTransferCode(t);
}

TEST(TransferCode, BadCodesAreRefusedEachWithItsMessage) {
  const std::string good = encodeTransferCode(typicalGame());
  std::string changed = good;
  // Index 6 is the second symbol of the second group, past the dash at 4. The choice between Z and
  // Y ensures the symbol really changes.
  changed[6] = changed[6] == 'Z' ? 'Y' : 'Z';
  // A future format: the same layout behind a higher version, with its own matching check.
  std::string future;
  {
    // Read the good code's bits back, raise the version and recompute the check.
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string symbols;
    for (char c : good)
      if (c != '-') symbols += c;
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int held = 0;
    for (char c : symbols) {
      // Old bits may run off the top of the buffer, since only the lowest held bits still count.
      // Two symbols give 10 bits: one byte is taken from buffer >> 2 and 2 bits wait for the next
      // symbol.
      buffer = (buffer << 5) | static_cast<uint32_t>(alphabet.find(c));
      held += 5;
      if (held >= 8) {
        bytes.push_back(static_cast<uint8_t>(buffer >> (held - 8)));
        held -= 8;
      }
    }
    // Drops the old two-byte check. Padding bits at the end never filled a byte, so they are
    // already gone.
    bytes.resize(bytes.size() - 2);
    // The format sits in the top five bits and the low three already belong to the values, so they
    // are kept: 0x0D, format 1, becomes 0x15, format 2.
    bytes[0] = static_cast<uint8_t>((bytes[0] & 0x07) | (2 << 3));
    // The check covers the format bits as well, so it must be computed after the version is
    // raised; otherwise the result would be Mistyped instead of NewerFormat.
    const uint16_t crc = engine::transferCrc16(bytes.data(), bytes.size());
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    bytes.push_back(static_cast<uint8_t>(crc));
    buffer = 0;
    held = 0;
    for (uint8_t b : bytes) {
      buffer = (buffer << 8) | b;
      held += 8;
      while (held >= 5) {
        future += alphabet[(buffer >> (held - 5)) & 31];
        held -= 5;
      }
    }
    // One to four leftover bits are moved to the top of a last symbol and filled with zeros: 101
    // becomes 10100, which is 20, the letter M.
    if (held) future += alphabet[(buffer << (5 - held)) & 31];
  }
  struct Case {
    const char* what;
    std::string text;
    TransferError error;
    const char* message;
  };
  // Most range cases lie one step beyond a limit accepted above, such as day 50 after 49, so both
  // sides of the boundary are pinned. The long paste uses a valid letter, so its length has to be
  // what refuses it.
  const Case cases[] = {
      {"one changed character", changed, TransferError::Mistyped, "move_err_mistyped"},
      {"a swapped pair", swapSymbols(good, 3, 4), TransferError::Mistyped, "move_err_mistyped"},
      {"truncated", good.substr(0, good.size() - 5), TransferError::Mistyped, "move_err_mistyped"},
      {"one character more", good + "0", TransferError::Mistyped, "move_err_mistyped"},
      {"a future version", future, TransferError::NewerFormat, "move_err_newer"},
      {"day 50", outOfRange([](TransferGame& t) { t.game.save_Day = 50; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"generation 0", outOfRange([](TransferGame& t) { t.game.save_Gen = 0; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"need 201", outOfRange([](TransferGame& t) { t.game.save_Stress = 201; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"growth 1001", outOfRange([](TransferGame& t) { t.game.save_Gamsu = 1001; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"life over 10^9", outOfRange([](TransferGame& t) { t.game.save_Life = 1'000'000'001; }),
       TransferError::OutOfRange, "move_err_out_of_range"},
      {"language 15", outOfRange([](TransferGame& t) { t.game.save_languageNum = 15; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"countdown 181 s", outOfRange([](TransferGame& t) { t.freeLifeTimer = 181; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"text size 3", outOfRange([](TransferGame& t) { t.textSize = 3; }), TransferError::OutOfRange,
       "move_err_out_of_range"},
      {"a 1 MB paste", std::string(1 << 20, 'A'), TransferError::TooLong, "move_err_too_long"},
      {"empty", "", TransferError::Empty, "move_err_empty"},
      {"only dashes and spaces", " - -\n", TransferError::Empty, "move_err_empty"},
      {"a letter no code has", "1U2B-C3D4", TransferError::BadCharacter, "move_err_character"},
      {"an address", "https://example.org/#1A2B", TransferError::BadCharacter, "move_err_character"},
      {"too short to hold a check", "1A", TransferError::Mistyped, "move_err_mistyped"},
  };
  for (const Case& c : cases) {
    auto r = decodeTransferCode(c.text);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what << ": " << r.detail;
    EXPECT_STREQ(engine::transferMessageKey(r.error), c.message) << c.what;
    EXPECT_FALSE(r.detail.empty()) << c.what;
  }
}

TEST(TransferCode, AMatchingCheckOverValuesThatDoNotReadIsDamaged) {
  // Format 0 and a payload cut inside its values, each with its own good check.
  for (std::vector<uint8_t> payload : {std::vector<uint8_t>{0x00, 0x00, 0x00}, std::vector<uint8_t>{0x08, 0xFF}}) {
    const uint16_t crc = engine::transferCrc16(payload.data(), payload.size());
    // The loop variable is a copy, so the check can be appended to it. In the second payload, 0x08
    // is format 1 followed by only 11 bits of values.
    payload.push_back(static_cast<uint8_t>(crc >> 8));
    payload.push_back(static_cast<uint8_t>(crc));
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::string code;
    uint32_t buffer = 0;
    int held = 0;
    for (uint8_t b : payload) {
      buffer = (buffer << 8) | b;
      held += 8;
      while (held >= 5) {
        code += alphabet[(buffer >> (held - 5)) & 31];
        held -= 5;
      }
    }
    // The first payload makes 5 bytes, exactly 8 symbols with nothing left; the second makes 4
    // bytes, 6 symbols and 2 bits that need this padded seventh.
    if (held) code += alphabet[(buffer << (5 - held)) & 31];
    EXPECT_EQ(decodeTransferCode(code).error, TransferError::Damaged) << code;
  }
}

}  // namespace

namespace {

TEST(TransferCode, TheLineFixturesGoThroughTheirCodesUnchanged) {
  for (const char* name : {"typical.txt", "new_game.txt"}) {
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/transfer/" + name);
    ASSERT_TRUE(in) << name;
    const std::string lines{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto game = engine::transferFromLines(lines, &error);
    ASSERT_TRUE(game) << name << ": " << error;
    auto r = decodeTransferCode(encodeTransferCode(*game));
    ASSERT_TRUE(r.ok()) << name << ": " << r.detail;
    EXPECT_EQ(*r.game, *game) << name;
    std::string withoutComments;
    std::istringstream split(lines);
    for (std::string line; std::getline(split, line);)
      if (!line.starts_with("#")) withoutComments += line + "\n";
    // The comparison is exact, so a fixture must list its lines in the writer's order without
    // blank ones. Only comment lines and a missing final line break are forgiven.
    EXPECT_EQ(engine::transferToLines(*r.game), withoutComments) << name;
  }
}

TEST(TransferCode, LinesThatDoNotReadSayWhere) {
  const std::pair<const char*, const char*> cases[] = {
      {"save_Day=x\n", "line 1"},           {"save_Gen=1\nsave_firstChk=yes\n", "line 2"},
      {"ending.3=seen shown\n", "line 1"}, {"item.-1=owned\n", "line 1"},
      {"nonsense\n", "line 1"},            {"save_lastPlayTime=5\n", "line 1"},
  };
  for (auto [lines, where] : cases) {
    // Declared inside the loop so that a message left by an earlier case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(engine::transferFromLines(lines, &error)) << lines;
    EXPECT_NE(error.find(where), std::string::npos) << lines << ": " << error;
  }
}

}  // namespace
