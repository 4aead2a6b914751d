#pragma once
// Moving the player's game to another device and taking one in: the transfer code
// (platform/serialization/transfer_code.h) of the game as it stands, and the replacement of the
// game by a code's, which keeps the replaced game as a copy beside the store first, as an
// unreadable save is kept.
#include <string>
#include <string_view>

#include "platform/serialization/transfer_code.h"
#include "platform/services/datetime.h"

namespace engine {
class PreferenceStore;
}

class GameTransfer {
 public:
  // The game as a save now would write it (the week's starting record while a week runs), dated
  // `now` (back by the time away the catch-up has not paid yet), with the tables' marks and the
  // text size.
  static engine::TransferGame Current(engine::DateTime now);

  // What the player sees of a game beside the one it would replace.
  struct Summary {
    int generation = 0;
    int day = 0;
    int endingsSeen = 0;
    int itemsOwned = 0;
    friend bool operator==(const Summary&, const Summary&) = default;
  };
  static Summary Summarize(const engine::TransferGame& game);

  // Replaces the game, the time record, the tables' marks and the text size by the code's: the
  // store as it is is kept aside first ("GameData-replaced"), then everything is written in one
  // write and laid over the running game. False (logged, told as a failed save) when the write
  // did not reach storage; the running game has the new values all the same, as after any
  // failed save. `keptAt` says where the copy went (empty: this store keeps none).
  static bool Replace(engine::PreferenceStore* prefs, const engine::TransferGame& game, std::string* keptAt = nullptr);

  static constexpr const char* kKeptTag = "GameData-replaced";
};
