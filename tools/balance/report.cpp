/*
 * Turns the raw results of many simulated runs into shares, distributions and means per plan, and
 * prints them as Markdown or CSV. summarize does the counting: it adds each run to its plan's
 * report, then divides the sums and sorts the value lists, and the table writers read only those
 * finished reports. An ending is looked up by its id as an index into the per-ending rows, so the
 * ids have to be the positions in the endings list, from 0 up. Two views run side by side: an
 * ending is "reached" when the stats met its thresholds and "shown" when the generation ended on
 * it.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace balance {

namespace {
// Takes a share, not a percentage, and rounds to whole percents: 0.456 gives "46%".
std::string pct(double v) {
  char b[16];
  std::snprintf(b, sizeof b, "%.0f%%", v * 100);
  return b;
}
std::string num(double v, int digits = 1) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", digits, v);
  return b;
}
}  // namespace

// Rows are cumulative, so asking for a generation past the last row answers with the last row:
// with 5 rows, byGeneration 8 reads index 4. Bad generations, unknown endings and an empty report
// give 0.
double PlanReport::reached(int ending, int byGeneration) const {
  if (byGeneration < 1 || reachedBy.empty() || ending < 0) return 0;
  const auto& row = reachedBy[static_cast<size_t>(std::min<int>(byGeneration, static_cast<int>(reachedBy.size())) - 1)];
  return static_cast<size_t>(ending) < row.size() ? row[static_cast<size_t>(ending)] : 0;
}

// Same clamping as reached, but over seenBy, which counts the endings the runs actually ended on.
double PlanReport::shown(int ending, int byGeneration) const {
  if (byGeneration < 1 || seenBy.empty() || ending < 0) return 0;
  const auto& row = seenBy[static_cast<size_t>(std::min<int>(byGeneration, static_cast<int>(seenBy.size())) - 1)];
  return static_cast<size_t>(ending) < row.size() ? row[static_cast<size_t>(ending)] : 0;
}

// Nearest rank without interpolation; the input must already be sorted ascending. Eleven values at
// p 0.9 give index 9; four values at p 0.5 give 1.5, which lround takes up to 2, the upper of the
// middle two. An empty list gives 0.
int percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0;
  const size_t i = static_cast<size_t>(std::lround(p * static_cast<double>(sorted.size() - 1)));
  return sorted[std::min(i, sorted.size() - 1)];
}

// Thresholds are inclusive: a stat equal to its need passes, and one stat short of its need fails
// the ending.
bool meets(const GenerationResult& g, const EndingName& e) {
  for (int s = 0; s < kStats; ++s)
    if (g.stats[s] < e.needs[s]) return false;
  return true;
}

// Works in two passes: the first adds up raw counts per plan and generation, the second turns them
// into shares and means. results[j] must belong to jobs[j], and a job's plan must be a valid index
// into plans. Several jobs may share a plan, which is how its runs pile up in one report.
std::vector<PlanReport> summarize(const std::vector<Plan>& plans, const std::vector<Job>& jobs,
                                  const std::vector<RunResult>& results, int generations,
                                  const std::vector<EndingName>& endings) {
  std::vector<PlanReport> out(plans.size());
  const size_t G = static_cast<size_t>(generations), E = endings.size();
  for (size_t p = 0; p < plans.size(); ++p) {
    PlanReport& r = out[p];
    r.name = plans[p].name;
    r.goals = plans[p].goals;
    // Every table gets its full generations by endings size here, so the counting below can index
    // without checks, and whatever no run touches stays 0.
    for (auto* t : {&r.chance, &r.seenBy, &r.met, &r.reachedBy, &r.sole}) t->assign(G, std::vector<double>(E, 0));
    r.stats.resize(G);
    r.lowest.resize(G);
    r.means.resize(G);
  }
  // Counts, per plan and generation, the runs that got that far. It is kept apart from r.runs
  // because a run can stop early, and the two serve as different divisors below.
  std::vector<std::vector<int>> played(plans.size(), std::vector<int>(G, 0));
  for (size_t j = 0; j < jobs.size(); ++j) {
    PlanReport& r = out[static_cast<size_t>(jobs[j].plan)];
    const RunResult& res = results[j];
    ++r.runs;
    // A failed run is not thrown away: the generations it did play still count below. Only the
    // first error text is kept, as a sample for the report.
    if (!res.error.empty()) {
      ++r.failed;
      if (r.firstError.empty()) r.firstError = res.error;
    }
    // Both sets live for the whole run and only grow from one generation to the next, which is
    // what makes seenBy and reachedBy cumulative.
    std::set<int> seen;
    std::vector<bool> reached(E, false);
    int all = 0;
    for (size_t g = 0; g < G; ++g) {
      if (g < res.generations.size()) {
        const GenerationResult& gr = res.generations[g];
        ++played[static_cast<size_t>(jobs[j].plan)][g];
        // An ending outside the list is left out of chance and seen, but the generation still
        // counts as played and its stats are still used.
        if (gr.ending >= 0 && static_cast<size_t>(gr.ending) < E) {
          r.chance[g][static_cast<size_t>(gr.ending)] += 1;
          seen.insert(gr.ending);
        }
        // The number of endings met has to be complete before the next loop can split one draw
        // evenly among them. With three endings met, each gets 1/3 in sole, while met gets a full
        // 1 for each.
        size_t metNow = 0;
        for (size_t e = 0; e < E; ++e)
          if (meets(gr, endings[e])) {
            r.met[g][e] += 1;
            reached[e] = true;
            ++metNow;
          }
        for (size_t e = 0; e < E; ++e)
          if (meets(gr, endings[e])) r.sole[g][e] += 1.0 / static_cast<double>(metNow);
        for (int s = 0; s < kStats; ++s) r.stats[g][s].push_back(gr.stats[s]);
        // The lowest stat is taken within each run before sorting; it can't be recovered later,
        // since the sorted stat lists no longer line up by run.
        r.lowest[g].push_back(*std::min_element(gr.stats.begin(), gr.stats.end()));
        auto& m = r.means[g];
        m.spent += gr.lifeSpent;
        m.waited += gr.waited;
        m.videos += gr.videos;
        m.events += gr.events;
        m.eventPoints += gr.eventPoints;
        m.minigame += gr.minigamePoints;
        m.home += gr.homeActions;
        m.miss += gr.missDays;
        m.seconds += gr.seconds;
        // Records only the first generation at which the set is full, counted from 1, so 0 stays
        // free to mean never.
        if (!all && seen.size() == E) all = static_cast<int>(g) + 1;
      }
      // A run that stopped early counts as not reaching what it did not play.
      for (int e : seen) r.seenBy[g][static_cast<size_t>(e)] += 1;
      // This runs for generations the run did not play too, carrying its earlier endings forward.
      // A run that stopped after generation 2 still counts in row 5 for what it reached by then,
      // so the shares never drop from one row to the next.
      for (size_t e = 0; e < E; ++e)
        if (reached[e]) r.reachedBy[g][e] += 1;
    }
    r.allSeenAt.push_back(all);
  }
  for (size_t p = 0; p < plans.size(); ++p) {
    PlanReport& r = out[p];
    for (size_t g = 0; g < G; ++g) {
      // Per-generation figures are divided by the runs that played that generation, cumulative
      // ones by all runs. If 8 of 10 runs played generation 3 and 4 ended on an ending, its chance
      // is 0.5; if those same 4 are all that had seen it, seenBy is 0.4. The floor of 1 keeps a
      // generation nobody played at 0 instead of dividing by zero.
      const double n = std::max(1, played[p][g]);
      for (auto& v : r.chance[g]) v /= n;
      for (auto& v : r.met[g]) v /= n;
      for (auto& v : r.sole[g]) v /= n;
      for (auto& v : r.seenBy[g]) v /= std::max(1, r.runs);
      for (auto& v : r.reachedBy[g]) v /= std::max(1, r.runs);
      // percentile relies on this order, and every table that prints percentiles takes these lists
      // as they are.
      for (auto& s : r.stats[g]) std::sort(s.begin(), s.end());
      std::sort(r.lowest[g].begin(), r.lowest[g].end());
      auto& m = r.means[g];
      for (double* v : {&m.spent, &m.waited, &m.videos, &m.events, &m.eventPoints, &m.minigame, &m.home, &m.miss,
                        &m.seconds})
        *v /= n;
    }
  }
  return out;
}

// Plans without goals add no rows. The verdict follows the reached share, not the shown one, and
// compares unrounded values: 0.496 against a goal of 0.5 prints as 50% and is still missed.
std::string reachTable(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings) {
  std::ostringstream o;
  o << "| plan | ending | goal | reached | shown | |\n|---|---|---|---|---|---|\n";
  for (auto& r : reports)
    for (auto& g : r.goals) {
      const std::string name =
          g.ending >= 0 && static_cast<size_t>(g.ending) < endings.size() ? endings[static_cast<size_t>(g.ending)].name : "?";
      o << "| " << r.name << " | " << g.ending << " " << name << " | " << pct(g.chance) << " within " << g.generations
        << (g.generations == 1 ? " generation" : " generations") << " | " << pct(r.reached(g.ending, g.generations))
        << " | " << pct(r.shown(g.ending, g.generations)) << " | " << (r.goalMet(g) ? "ok" : "**missed**") << " |\n";
    }
  return o.str();
}

// Pass the same generation count that summarize was given; it bounds the search for the soonest
// plan and stands for "not within the runs" in the medians.
std::string markdownReport(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings,
                           int generations) {
  std::ostringstream o;
  o << "### Goals of the plans\n\n" << reachTable(reports, endings) << "\n";
  // Per ending: the plan that reaches it soonest and most surely, and the one that shows it
  // soonest (a new game shows an unseen ending at random among those the stats meet).
  o << "### Each ending: the plan that reaches it soonest, and the one that shows it soonest\n\n"
       "Reached: the stats met the ending's thresholds in at least half the runs; shown: the ending "
       "screen showed it.\n\n"
       "| ending | needs (P I S C) | reached soonest by | generation | reached | shown | shown soonest by | "
       "generation | shown |\n|---|---|---|---|---|---|---|---|---|\n";
  // Goes generation by generation and stops after the first one where some plan has at least half
  // its runs. All plans of that generation are compared, so the highest share wins, and a tie
  // keeps the plan listed first. Returns null, with at and chance 0, when no plan gets there.
  auto soonest = [&](int id, bool shown, int& at, double& chance) {
    const PlanReport* best = nullptr;
    at = 0;
    chance = 0;
    for (int g = 1; g <= generations && !best; ++g)
      for (auto& r : reports)
        if (double c = shown ? r.shown(id, g) : r.reached(id, g); c >= 0.5 && c > chance) {
          best = &r;
          at = g;
          chance = c;
        }
    return best;
  };
  for (auto& e : endings) {
    o << "| " << e.id << " " << e.name << " | " << e.needs[0] << " " << e.needs[1] << " " << e.needs[2] << " "
      << e.needs[3] << " | ";
    int g = 0;
    double c = 0;
    if (const PlanReport* r = soonest(e.id, false, g, c))
      o << r->name << " | " << g << " | " << pct(c) << " | " << pct(r->shown(e.id, g)) << " | ";
    else o << "— | not within " << generations << " | — | — | ";
    // g and c are reused because soonest resets them; this second search may well name a different
    // plan and generation than the first.
    if (const PlanReport* r = soonest(e.id, true, g, c)) o << r->name << " | " << g << " | " << pct(c) << " |\n";
    else o << "— | not within " << generations << " | — |\n";
  }
  o << "\n### Stats at the ending (generation 1; 10th, 50th and 90th percentile)\n\n"
       "| plan | power | intelligence | sensitivity | charm |\n|---|---|---|---|---|\n";
  for (auto& r : reports) {
    // Reports made for zero generations have no first row to read.
    if (r.stats.empty()) continue;
    o << "| " << r.name;
    for (int s = 0; s < kStats; ++s)
      o << " | " << percentile(r.stats[0][s], 0.1) << " / " << percentile(r.stats[0][s], 0.5) << " / "
        << percentile(r.stats[0][s], 0.9);
    o << " |\n";
  }
  o << "\n### Life and time (generation 1, means)\n\n"
       "| plan | life spent | waited (min) | videos | home actions | phone events | event points | mini-game points | "
       "days lost | minutes |\n|---|---|---|---|---|---|---|---|---|---|\n";
  for (auto& r : reports) {
    if (r.means.empty()) continue;
    // Times are held in seconds and divided by 60 for the minute columns.
    const auto& m = r.means[0];
    o << "| " << r.name << " | " << num(m.spent) << " | " << num(m.waited / 60) << " | " << num(m.videos) << " | "
      << num(m.home) << " | " << num(m.events) << " | " << num(m.eventPoints) << " | " << num(m.minigame) << " | "
      << num(m.miss) << " | " << num(m.seconds / 60) << " |\n";
  }
  o << "\n" << waitingTables(reports, generations);
  // Plans that collect: how soon their runs had seen every ending.
  bool collecting = false;
  // One finished run of any plan is enough to print the section.
  for (auto& r : reports)
    for (int g : r.allSeenAt) collecting |= g > 0;
  if (collecting) {
    o << "\n### Every ending seen (unseen endings first)\n\n| plan | runs that saw all | median generations | fastest | "
         "slowest |\n|---|---|---|---|---|\n";
    for (auto& r : reports) {
      // all keeps every run for the median, while done holds only the finished ones for the
      // fastest and slowest.
      std::vector<int> all = r.allSeenAt, done;
      for (int& g : all) {
        if (g) done.push_back(g);
        else g = generations + 1;  // not within the runs: counts as later than all of them
      }
      if (done.empty()) continue;
      std::sort(all.begin(), all.end());
      // Unfinished runs pull the median up instead of being ignored. With 10 generations and runs
      // at 4, 6, 0 and 0, the sorted list is 4, 6, 11, 11 and index 2 gives 11, printed as "more
      // than 10"; fastest and slowest stay 4 and 6.
      const int med = all[all.size() / 2];
      o << "| " << r.name << " | " << done.size() << " of " << r.runs << " | "
        << (med > generations ? "more than " + std::to_string(generations) : std::to_string(med)) << " | "
        << *std::min_element(done.begin(), done.end()) << " | " << *std::max_element(done.begin(), done.end()) << " |\n";
    }
  }
  bool failures = false;
  for (auto& r : reports) failures |= r.failed > 0;
  if (failures) {
    o << "\n### Runs that did not play to their end\n\n";
    for (auto& r : reports)
      if (r.failed) o << "- " << r.name << ": " << r.failed << " of " << r.runs << " (" << r.firstError << ")\n";
  }
  return o.str();
}

// One loop prints all the tables: each entry names a field of Means through a member pointer, with
// a factor to its printed unit. A new table only needs a new entry.
std::string waitingTables(const std::vector<PlanReport>& reports, int generations) {
  std::ostringstream o;
  struct Table {
    const char* title;
    double PlanReport::Means::*value;
    double scale;
  } tables[] = {
      {"Minutes waited for life", &PlanReport::Means::waited, 1.0 / 60},
      {"Days lost to a need at 100", &PlanReport::Means::miss, 1},
      {"Phone events", &PlanReport::Means::events, 1},
      {"Rewarded videos watched", &PlanReport::Means::videos, 1},
  };
  for (auto& t : tables) {
    o << "### " << t.title << ", per generation (means)\n\n| plan |";
    for (int g = 1; g <= generations; ++g) o << " " << g << " |";
    // Only the waiting table has a total column. The same test guards the header, the rule below
    // it and the rows; they must agree or the Markdown columns shift.
    if (t.value == &PlanReport::Means::waited) o << " all |";
    o << "\n|---|";
    for (int g = 1; g <= generations; ++g) o << "---|";
    if (t.value == &PlanReport::Means::waited) o << "---|";
    o << "\n";
    for (auto& r : reports) {
      o << "| " << r.name << " |";
      double all = 0;
      for (int g = 0; g < generations; ++g) {
        // The member pointer is applied before the scale is multiplied in. Generations beyond the
        // report's means print as 0.
        const double v = static_cast<size_t>(g) < r.means.size() ? r.means[static_cast<size_t>(g)].*t.value * t.scale : 0;
        all += v;
        o << " " << num(v, v >= 100 ? 0 : 1) << " |";
      }
      if (t.value == &PlanReport::Means::waited) o << " " << num(all, 0) << " |";
      o << "\n";
    }
    o << "\n";
  }
  return o.str();
}

// endings must not exceed the count summarize was given, because the rows are indexed without a
// check. In the reach table, the shown column is chance and shown_by is seenBy.
std::vector<std::pair<std::string, std::string>> csvTables(const std::vector<PlanReport>& reports, int endings) {
  std::ostringstream reach, stats, life;
  reach << "plan,generation,ending,met,reached_by,shown,shown_by\n";
  stats << "plan,generation,stat,mean,p10,p50,p90\n";
  life << "plan,generation,life_spent,waited_s,videos,home_actions,events,event_points,minigame_points,days_lost,"
          "seconds\n";
  for (auto& r : reports) {
    for (size_t g = 0; g < r.chance.size(); ++g) {
      for (int e = 0; e < endings; ++e)
        reach << r.name << "," << g + 1 << "," << e << "," << num(r.met[g][static_cast<size_t>(e)], 4) << ","
              << num(r.reachedBy[g][static_cast<size_t>(e)], 4) << "," << num(r.chance[g][static_cast<size_t>(e)], 4)
              << "," << num(r.seenBy[g][static_cast<size_t>(e)], 4) << "\n";
      for (int s = 0; s < kStats; ++s) {
        const auto& v = r.stats[g][s];
        double mean = 0;
        for (int x : v) mean += x;
        // The divisor is at least 1, so a generation nobody played gives a mean of 0.
        mean /= std::max<size_t>(1, v.size());
        stats << r.name << "," << g + 1 << "," << statName(s) << "," << num(mean) << "," << percentile(v, 0.1) << ","
              << percentile(v, 0.5) << "," << percentile(v, 0.9) << "\n";
      }
      // Written as one more stat name, so the lowest stat shares the columns of the real ones.
      if (g < r.lowest.size()) {
        const auto& v = r.lowest[g];
        double mean = 0;
        for (int x : v) mean += x;
        mean /= std::max<size_t>(1, v.size());
        stats << r.name << "," << g + 1 << ",lowest," << num(mean) << "," << percentile(v, 0.1) << ","
              << percentile(v, 0.5) << "," << percentile(v, 0.9) << "\n";
      }
      const auto& m = r.means[g];
      // Times stay in seconds here, unlike in the Markdown tables.
      life << r.name << "," << g + 1 << "," << num(m.spent) << "," << num(m.waited) << "," << num(m.videos, 2) << ","
           << num(m.home, 2) << "," << num(m.events, 2) << "," << num(m.eventPoints) << "," << num(m.minigame) << ","
           << num(m.miss, 2) << "," << num(m.seconds) << "\n";
    }
  }
  return {{"reach.csv", reach.str()}, {"stats.csv", stats.str()}, {"life.csv", life.str()}};
}

}  // namespace balance
