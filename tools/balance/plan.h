#pragma once
// A plan: how a simulated player plays its generations (tools/balance/plans/*.plan, format in
// docs/balance.md). Per generation: the seven weeks' activities, the home actions (per week, or
// rules such as "feed when hunger would pass 80"), how phone events are answered, which
// mini-game is played and how well, what the player does when life runs short, and how it
// restarts. Goals say which ending the plan is meant to reach, how soon and how surely.
#include <array>
#include <string>
#include <vector>

namespace balance {

enum class Need { Hunger, Stress, Dirt, Any };
enum class Home { Feed, Sleep, Wash, Rest };
constexpr int kWeeks = 7;
constexpr int kActivities = 4;  // gym, study, play, culture: ActionStat 11..14

struct HomeRule {
  Home action;
  enum class When { Always, Above, WouldPass } when = When::Always;
  Need need = Need::Any;
  int limit = 0;
};

struct MiniGame {
  int game = 2;         // 1 jump rope, 2 quick math, 3 card pairs, 4 blocks
  float taps = 2;       // presses (answers, cards) a second
  float accuracy = 0.9f;  // chance a press is the right one (a card is remembered)
  bool mash = false;    // presses at random, never waiting for the next problem
};

struct GenerationPlan {
  std::array<int, kWeeks> weeks{11, 11, 11, 11, 11, 11, 11};  // activity code per week
  // Home actions before each week: an explicit list when set, else the rules.
  std::array<std::vector<Home>, kWeeks> home;
  std::array<bool, kWeeks> explicitHome{};
  std::vector<HomeRule> rules;
  enum class Answer { Best, First, Random } events = Answer::Best;
  MiniGame minigame;
  enum class Short { Wait, Video } life = Short::Wait;
  enum class Restart { Normal, Video } restart = Restart::Normal;
};

// Whether a player watches rewarded videos: for life, for the rest at home and for the restart
// that keeps half. Plans say how they play; a run can make every plan play one way.
enum class Videos { AsPlanned, Without, With };

struct Goal {
  int ending = 0;
  int generations = 1;  // reached in one of the first N generations
  double chance = 0.5;  // in at least this share of the runs
  Videos videos = Videos::AsPlanned;  // held only when played this way ("without videos", "with videos")
};

// A player collecting endings: each generation it plays the plan of the first ending listed
// that the album does not show yet (its generations counted from when it took that aim).
struct Aim {
  int ending = 0;
  std::string plan;
};

struct Plan {
  std::string name;
  std::string where;  // file:line of its first line
  std::vector<Goal> goals;
  std::vector<Aim> aims;
  std::vector<GenerationPlan> generations;  // [i] plays generation i+1; the last one plays on
  // The most generations a goal asks for (1 without goals).
  int goalGenerations() const;
  const GenerationPlan& forGeneration(int g) const {
    return generations[static_cast<size_t>(g - 1) < generations.size() ? g - 1 : generations.size() - 1];
  }
};

// Parses plans; false with "file:line: why" in error.
bool parsePlans(const std::string& text, const std::string& file, std::vector<Plan>& out, std::string& error);
bool loadPlans(const std::string& path, std::vector<Plan>& out, std::string& error);
// Makes every plan play without videos (life waited for, no rest, the restart that keeps a
// third) or with them (videos for life and for the restart); keeps the goals meant for the way
// each plan now plays and drops the others.
void playWith(std::vector<Plan>& plans, Videos way);
// Whether a plan watches any video (for life, the rest or the restart).
bool usesVideos(const Plan& p);
const char* videosName(Videos v);  // "as planned", "without videos", "with videos"

// The plan written back in the file format (a search's result is shipped this way).
std::string formatPlan(const Plan& p);

const char* activityName(int code);  // "gym" for 11 …
int activityCode(const std::string& name);  // 0 when unknown
const char* homeName(Home h);

}  // namespace balance
