// The balance simulator: its plan files, that it plays the real game to the ending, and that
// every shipped plan still reaches the ending it is meant for (a content change that makes an
// ending unreachable fails here).
#include <gtest/gtest.h>

#include <set>

#include "core/GM.h"
#include "plan.h"
#include "pool.h"
#include "report.h"
#include "sim.h"
#include "tables/EndingInfo.h"

using namespace balance;

namespace {

TEST(BalancePlans, ParsesEveryKindOfLineAndWritesItBack) {
  const char* text =
      "# a comment\n"
      "plan mixed\n"
      "  goal 13 in 2 at 60%\n"
      "  weeks gym gym study play culture gym culture\n"
      "  feed when hunger would pass 80\n"
      "  rest when any > 50\n"
      "  home 3 feed,wash\n"
      "  events random\n"
      "  minigame charm taps 3 accuracy 0.95\n"
      "  life video\n"
      "  restart video\n"
      "  gen 2\n"
      "  weeks culture\n"
      "plan collector\n"
      "  aim 13 mixed\n";
  std::vector<Plan> plans;
  std::string err;
  ASSERT_TRUE(parsePlans(text, "t.plan", plans, err)) << err;
  ASSERT_EQ(plans.size(), 2u);
  const Plan& p = plans[0];
  ASSERT_EQ(p.goals.size(), 1u);
  EXPECT_EQ(p.goals[0].ending, 13);
  EXPECT_EQ(p.goals[0].generations, 2);
  EXPECT_DOUBLE_EQ(p.goals[0].chance, 0.6);
  ASSERT_EQ(p.generations.size(), 2u);
  EXPECT_EQ(p.generations[0].weeks[2], 12);
  EXPECT_EQ(p.generations[1].weeks[0], 14);
  EXPECT_EQ(p.forGeneration(9).weeks[6], 14);  // the last generation plays on
  EXPECT_TRUE(p.generations[0].explicitHome[2]);
  EXPECT_EQ(p.generations[0].home[2], (std::vector<Home>{Home::Feed, Home::Wash}));
  EXPECT_FALSE(p.generations[1].explicitHome[2]);  // per-week actions belong to their generation
  ASSERT_EQ(p.generations[0].rules.size(), 2u);
  EXPECT_EQ(p.generations[0].rules[1].when, HomeRule::When::Above);
  EXPECT_EQ(p.generations[1].minigame.game, 4);  // the rest carries on
  EXPECT_EQ(p.generations[1].restart, GenerationPlan::Restart::Video);
  EXPECT_EQ(plans[1].aims.size(), 1u);
  // Written back and read again, it is the same plan.
  std::vector<Plan> again;
  ASSERT_TRUE(parsePlans(formatPlan(p) + formatPlan(plans[1]), "again", again, err)) << err << formatPlan(p);
  EXPECT_EQ(formatPlan(again[0]), formatPlan(p));
  EXPECT_EQ(again[0].generations[1].weeks, p.generations[1].weeks);
}

TEST(BalancePlans, ABadLineIsNamedWithItsFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"weeks gym\n", "x.plan:1:"},
      {"plan a\n  weeks gym swim\n", "x.plan:2: weeks takes one activity or seven"},
      {"plan a\n  weeks swim\n", "x.plan:2: unknown activity swim"},
      {"plan a\n  feed when hunger\n", "x.plan:2: feed:"},
      {"plan a\n  minigame chess\n", "x.plan:2: minigame:"},
      {"plan a\n  home 8 feed\n", "x.plan:2: home needs a week 1-7"},
      {"plan a\n  gen 3\n", "x.plan:2: gen 3 out of order"},
      {"plan a\nplan a\n", "x.plan:2: a second plan named a"},
      {"plan a\n  aim 3 nowhere\n", "aim 3 names no plan"},
      {"plan a\n  dance\n", "x.plan:2: unknown line"},
  };
  for (auto& c : cases) {
    std::vector<Plan> plans;
    std::string err;
    EXPECT_FALSE(parsePlans(c.text, "x.plan", plans, err)) << c.text;
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
  }
}

struct Simulated : ::testing::Test {
  Simulator sim;
  WeekRise rise;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(sim.boot(&err)) << err;
    for (auto& a : rise.need) a = {45, 45, 45};
  }
  Plan plan(const std::string& text) {
    std::vector<Plan> plans;
    std::string err;
    EXPECT_TRUE(parsePlans(text, "test", plans, err)) << err;
    return plans.empty() ? Plan{} : plans[0];
  }
};

TEST_F(Simulated, AGenerationIsPlayedToItsEndingOnTheRealGame) {
  const Plan p = plan(
      "plan p\n  weeks gym\n  feed when hunger would pass 80\n  events best\n  minigame power taps 6\n");
  const RunResult r = sim.play(p, 2, 7, rise);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.generations.size(), 2u);
  const GenerationResult& g = r.generations[0];
  // Seven weeks of gym and some feeding: power leads, the ending is one the stats meet.
  EXPECT_GT(g.stats[0], 400);
  EXPECT_EQ(g.stats[1], 0);
  EXPECT_EQ(g.lifeSpent, 7 * 7 + 5 * g.homeActions);
  EXPECT_GT(g.homeActions, 0);
  EXPECT_GT(g.minigamePoints, 0);
  ASSERT_NE(GM::EndDB, nullptr);
  const EndingInfo& e = GM::EndDB->at(g.ending);
  EXPECT_GE(g.stats[0], e.POWER);
  EXPECT_GE(g.stats[3], e.CHARM);
  // The restart kept a third: the second generation starts ahead and ends higher.
  EXPECT_EQ(r.generations[1].generation, 2);
  EXPECT_GT(r.generations[1].stats[0], g.stats[0] / 3);
  EXPECT_GT(g.seconds, 200);  // seven weeks, the mini-game and the ending screen, in game time
}

TEST_F(Simulated, ASeedPlaysTheSameGameEveryTime) {
  const Plan p = plan("plan p\n  weeks study\n  sleep when stress would pass 80\n  events random\n"
                      "  minigame int taps 1 accuracy 0.8\n");
  std::vector<Plan> plans{p};
  std::vector<Job> jobs{{0, 11, 1}, {0, 11, 1}, {0, 12, 1}};
  const auto r = runJobs(sim, plans, jobs, rise, 3);
  ASSERT_EQ(r.size(), 3u);
  for (auto& x : r) ASSERT_TRUE(x.error.empty()) << x.error;
  EXPECT_EQ(r[0].generations[0].stats, r[1].generations[0].stats);
  EXPECT_EQ(r[0].generations[0].ending, r[1].generations[0].ending);
  EXPECT_EQ(r[0].generations[0].events, r[1].generations[0].events);
}

TEST_F(Simulated, ALifeWaitPlayerWaitsForTheRechargeInsteadOfDroppingCare) {
  // Feeding and washing before every week, and never a life video: a generation costs 119 life,
  // so the player waits on the game's clock for each point it lacks (one every 180 s below 20).
  const Plan p = plan("plan p\n  weeks play\n  feed always\n  wash always\n  events best\n"
                      "  minigame power taps 6\n  life wait\n");
  const RunResult r = sim.play(p, 2, 3, rise);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.generations.size(), 2u);
  for (const GenerationResult& g : r.generations) {
    EXPECT_EQ(g.homeActions, 2 * 7) << g.generation;  // no care dropped
    EXPECT_EQ(g.lifeSpent, 7 * 7 + 5 * 14) << g.generation;
    EXPECT_EQ(g.videos, 0);
  }
  EXPECT_GT(r.generations[0].waited, 0);
  EXPECT_LT(r.generations[0].waited, 180.0 * 19);  // the first 100 paid for most of it
  // Generation 2 starts with the 50 of the restart: nearly 70 points come by the clock.
  EXPECT_GT(r.generations[1].waited, 180.0 * 55);
  EXPECT_LT(r.generations[1].waited, 180.0 * 70);
  EXPECT_GT(r.generations[1].seconds, r.generations[1].waited);
}

TEST(BalancePlans, PlayingWithoutVideosDropsTheRestAndTheVideoRestart) {
  std::vector<Plan> plans;
  std::string err;
  ASSERT_TRUE(parsePlans("plan p\n  goal 1 in 2 at 50%\n  goal 20 in 10 at 50% without videos\n"
                         "  goal 20 in 4 at 50% with videos\n  weeks gym\n  rest when any > 60\n"
                         "  home 2 feed,rest\n  life video\n  restart video\n",
                         "t.plan", plans, err))
      << err;
  EXPECT_TRUE(usesVideos(plans[0]));
  std::vector<Plan> without = plans, with = plans, as = plans;
  playWith(without, Videos::Without);
  const GenerationPlan& g = without[0].generations[0];
  EXPECT_EQ(g.life, GenerationPlan::Short::Wait);
  EXPECT_EQ(g.restart, GenerationPlan::Restart::Normal);
  EXPECT_TRUE(g.rules.empty());
  EXPECT_EQ(g.home[1], std::vector<Home>{Home::Feed});
  EXPECT_FALSE(usesVideos(without[0]));
  ASSERT_EQ(without[0].goals.size(), 2u);  // the goal for either way, and the one without videos
  EXPECT_EQ(without[0].goals[1].generations, 10);
  playWith(with, Videos::With);
  ASSERT_EQ(with[0].goals.size(), 2u);
  EXPECT_EQ(with[0].goals[1].generations, 4);
  playWith(as, Videos::AsPlanned);  // the plan watches videos: its goals with videos hold
  ASSERT_EQ(as[0].goals.size(), 2u);
  EXPECT_EQ(as[0].goals[1].videos, Videos::With);
  EXPECT_NE(formatPlan(plans[0]).find("goal 20 in 10 at 50% without videos"), std::string::npos);
}

// Every shipped plan still reaches its ending within its generations, played without videos and
// with them, on as many runs as docs/balance.md reports (fewer in a sanitizer build, where a
// generation is many times slower: there the runs are checked for faults, the bounds by the
// other builds).
TEST_F(Simulated, EveryShippedPlanReachesItsEnding) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRuns = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr int kRuns = 4;
#else
  constexpr int kRuns = 200;
#endif
#else
  constexpr int kRuns = 200;
#endif
  constexpr bool kBounds = kRuns >= 200;
  std::vector<Plan> shipped;
  std::string err;
  ASSERT_TRUE(loadPlans(BALANCE_PLANS_DIR "/shipped.plan", shipped, err)) << err;
  std::vector<EndingName> endings;
  for (int k = 0; k < static_cast<int>(GM::EndDB->size()); ++k) {
    const EndingInfo& e = GM::EndDB->at(k);
    endings.push_back({e.ID, e.NAME, {e.POWER, e.INT, e.GAMSU, e.CHARM}});
  }
  // As scripts/balance.sh plays them: the same seeds, the needs a week raises measured.
  const WeekRise measured = measureWeeks(sim, 8, 1);
  for (Videos way : {Videos::Without, Videos::With}) {
    SCOPED_TRACE(videosName(way));
    std::vector<Plan> plans = shipped;
    playWith(plans, way);
    std::set<int> aimed;
    int generations = 1;
    std::vector<Job> jobs;
    for (size_t p = 0; p < plans.size(); ++p) {
      for (auto& g : plans[p].goals) aimed.insert(g.ending);
      generations = std::max(generations, plans[p].goalGenerations());
      // Each plan plays as many generations as its goals ask for.
      if (!plans[p].goals.empty())
        for (int r = 0; r < kRuns; ++r)
          jobs.push_back({static_cast<int>(p), 1 + static_cast<uint64_t>(r), plans[p].goalGenerations()});
    }
    // Every ending has a shipped plan, either way.
    EXPECT_EQ(aimed.size(), endings.size());
    const auto results = runJobs(sim, plans, jobs, measured, 6);
    const auto reports = summarize(plans, jobs, results, generations, endings);
    for (auto& r : reports) {
      EXPECT_EQ(r.failed, 0) << r.name << ": " << r.firstError;
      for (auto& g : r.goals) {
        if (kBounds) {
          EXPECT_TRUE(r.goalMet(g)) << r.name << " reaches ending " << g.ending << " within " << g.generations
                                    << " generations in " << r.reached(g.ending, g.generations) * 100 << "% of "
                                    << kRuns << " runs (goal " << g.chance * 100 << "%)";
        }
        // The all-stats ending: without videos within ten generations, with them sooner.
        if (g.ending == 20) {
          EXPECT_LE(g.generations, way == Videos::Without ? 10 : 9) << r.name;
        }
      }
    }
  }
}

}  // namespace
