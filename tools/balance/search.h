#pragma once
// The plan search: plays a family of candidate plans and finds, for each ending, the plan that
// reaches it soonest (and how surely), then the plan that collects every ending in the fewest
// generations under the unseen-first rule.
#include <functional>
#include <string>
#include <vector>

#include "plan.h"
#include "pool.h"
#include "report.h"

namespace balance {

struct SearchResult {
  struct Best {
    int ending = 0;
    int candidate = -1;  // index into candidates; -1: none reached it
    int generation = 0;  // the soonest generation with at least half the runs reaching it
    double chance = 0;   // by then
  };
  std::vector<Plan> candidates;
  std::vector<PlanReport> reports;  // of the candidates
  std::vector<Best> best;           // per ending
  std::vector<Plan> collect;        // the collecting plan and the plans it aims with
  std::vector<int> collectedAt;     // per run: generations to see every ending (0: not within the budget)
  int budget = 0;                   // generations played by the collecting runs
};

// Every mix of the four activities over the seven weeks, each with each mini-game, the home
// rules that keep needs under 80 and the best answers.
std::vector<Plan> candidatePlans();

SearchResult searchPlans(Simulator& booted, const std::vector<EndingName>& endings, const WeekRise& rise, int runs,
                         int generations, int collectGenerations, int workers,
                         const std::function<void(size_t, size_t)>& progress, Videos videos = Videos::AsPlanned);

std::string searchMarkdown(const SearchResult& s, const std::vector<EndingName>& endings);
int median(std::vector<int> v);  // 0 for none

}  // namespace balance
