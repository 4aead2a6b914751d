#pragma once
// The transfer code: a player's whole game (the game record, the time record, the collection
// marks of the ending and house-item tables, the game's own settings) as a short text a person
// can read aloud and type on another device. Not the stored MS-NRBF text: a bit-packed layout
// of the values, a format version and a CRC-16, written in Crockford base32 in groups of 4
// ("1A2B-C3D4-…"). docs/saves.md gives the layout.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/save_info.h"

namespace engine {

struct TransferGame {
  SaveInfo game;               // the game record (its time members are not carried)
  int64_t lastPlayedUnix = 0;  // the time record: when last played, whole seconds since 1970 (0: never)
  int32_t freeLifeTimer = 0;   // the time record's countdown, whole seconds
  int textSize = 0;            // GameSettings: 0 normal, 1 large, 2 largest
  // The collection marks by key, only records with a mark set.
  struct Ending {
    bool seen = false, rewardTaken = false, photo = false;
    friend bool operator==(const Ending&, const Ending&) = default;
  };
  struct Item {
    bool owned = false, inUse = false;
    friend bool operator==(const Item&, const Item&) = default;
  };
  std::map<int32_t, Ending> endings;
  std::map<int32_t, Item> items;

  friend bool operator==(const TransferGame&, const TransferGame&) = default;
};

// Why a text is not taken. Each has a message for the player (transferMessageKey).
enum class TransferError {
  None,
  Empty,        // nothing but spaces and dashes
  TooLong,      // far longer than any code (a paste of something else)
  BadCharacter, // a character that no code has
  Mistyped,     // the check does not match: a character changed, swapped, missing or added
  NewerFormat,  // a code of a newer game than this one
  Damaged,      // the check matches, yet the values do not read (no game of ours wrote it)
  OutOfRange,   // a value no game can reach
};

// The ranges a code's values must lie in: what play can reach, the same as a restored save is
// held to (DataManager, tables::HeldMark).
struct TransferLimits {
  static constexpr int32_t kMaxDay = 49;
  static constexpr int32_t kMaxLife = 1'000'000'000;
  static constexpr int32_t kMaxGeneration = 1'000'000;
  static constexpr int32_t kMaxNeed = 200;
  static constexpr int32_t kMaxGrowth = 1000;
  static constexpr int32_t kMaxCountdown = 180;
  static constexpr int32_t kMaxLanguage = 14;
  static constexpr int32_t kMaxTextSize = 2;
  static constexpr int32_t kMaxKey = 100'000;  // table keys
  static constexpr int64_t kMaxUnixSeconds = 0xFFFFFFFFLL;  // the field holds 32 bits (to 2106)
};

constexpr int kTransferVersion = 1;
// Longer input is refused before it is looked at: a code of every ending and item is far shorter.
constexpr size_t kTransferMaxInput = 512;

struct TransferResult {
  std::optional<TransferGame> game;
  TransferError error = TransferError::None;
  std::string detail;  // for the log and the inspector: which character, which value
  bool ok() const { return game.has_value(); }
};

// The code of a game. Values outside the ranges are written as they are (up to what their field
// holds) so that the reader refuses them; a game's own values always lie inside.
std::string encodeTransferCode(const TransferGame& game);
// Reads a code as a person may have typed it: case, spaces and dashes do not matter, and
// Crockford's look-alikes are read as the digits they resemble (O → 0, I and L → 1).
TransferResult decodeTransferCode(std::string_view text);

// The localization key of an error's message to the player.
const char* transferMessageKey(TransferError error);

// The check: CRC-16/CCITT (polynomial 0x1021, start 0xFFFF) over the payload's bytes.
uint16_t transferCrc16(const uint8_t* data, size_t size);

}  // namespace engine

namespace engine {

// The inspector's line form of a code's values: the game record's members as SaveInfo lines
// (`save_Day=28`, its time members left out), then `time.lastPlayed=<seconds since 1970>`,
// `time.freeLifeTimer=<seconds>`, `settings.textSize=<0..2>`, and a line per record with a mark:
// `ending.4=seen reward photo`, `item.10=owned inUse` (the marks it has, any order).
std::string transferToLines(const TransferGame& game);
std::optional<TransferGame> transferFromLines(std::string_view lines, std::string* error = nullptr);

}  // namespace engine
