#pragma once
// Plays whole generations of the real game in process: the engine headless with nothing drawn,
// fixed 1/60 s logic steps, a seeded random source, and a player that presses the game's own
// buttons (and calls its operations by name) as a plan says.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plan.h"

namespace engine {
class Runtime;
class Object;
class Random;
}  // namespace engine

namespace balance {

// Growth stats in the order power, intelligence, sensitivity, charm.
constexpr int kStats = 4;
const char* statName(int s);

struct GenerationResult {
  int generation = 0;
  int ending = -1;                // GM.endingNum chosen on the ending screen
  std::array<int, kStats> stats{};  // at the ending
  int lifeSpent = 0;              // life paid for actions
  double waited = 0;              // seconds waited for life to come back
  int videos = 0;                 // rewarded videos watched (rest, life, restart)
  int events = 0;                 // phone events played
  int eventPoints = 0;            // what they added
  int minigamePoints = 0;
  int homeActions = 0;
  int missDays = 0;               // outdoor days lost to a need at 100
  double seconds = 0;             // game time the generation took
};

struct RunResult {
  std::vector<GenerationResult> generations;
  std::string error;  // empty when every generation played to its end
};

// What one week of each activity does to the needs, measured on the game (shown points).
struct WeekRise {
  std::array<std::array<double, 3>, kActivities> need{};  // [activity][hunger, stress, dirt]
};

class Simulator {
 public:
  // assets: the app package ("" for the shipped one).
  explicit Simulator(std::string assets = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;
  // Loads the app package and opens the play screen of a new game (its components start on the
  // next step), so a forked copy of a booted simulator is a fresh game.
  bool boot(std::string* error = nullptr);
  // Plays a new game for `generations` generations. The simulator is used up afterwards.
  // `all`: the plans that a collecting plan's aims name.
  RunResult play(const Plan& plan, int generations, uint64_t seed, const WeekRise& rise,
                 const std::vector<Plan>* all = nullptr);
  // One week of an activity from a new game: the needs it raises (for "would pass" rules).
  std::array<double, 3> measureWeek(int activity, uint64_t seed);
  long steps() const { return steps_; }

 private:
  class Player;
  void step();
  void step(double seconds);  // one step of a longer frame (a wait with nothing to do)
  std::string assets_;
  std::unique_ptr<engine::Runtime> rt_;
  long steps_ = 0;
};

}  // namespace balance
