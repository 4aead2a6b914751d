/*
 * Builds a grid of candidate plans, plays them all and picks for each ending the plan that reaches
 * it soonest, then plays one more plan that strings those winners together to collect every
 * ending. The flow is candidatePlans, playWith, runJobs and summarize, then the choice per ending,
 * then a second runJobs and summarize for the collecting plan. Winners are kept as indexes into
 * the candidates, and best runs parallel to endings, so neither list may be reordered afterwards.
 * searchMarkdown prints the outcome and depends on that same pairing.
 */
#include "search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace balance {

// Works on its own copy, so the caller's order survives. An even count gives the upper middle
// value: 2, 4, 6, 8 gives 6.
int median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Writes each candidate as plan text and lets parsePlans build it, so the candidates use the same
// format as plan files. There are 120 ways to split seven weeks over four activities, times four
// mini-games: 480 texts. The 20 splits that use all four activities add 80 video variants.
std::vector<Plan> candidatePlans() {
  static const char* games[4] = {"power", "int", "art", "charm"};
  std::vector<Plan> out;
  for (int gym = 0; gym <= kWeeks; ++gym)
    for (int study = 0; gym + study <= kWeeks; ++study)
      for (int play = 0; gym + study + play <= kWeeks; ++play) {
        // Culture takes the weeks left over, so each mix fills exactly seven: 2 gym, 2 study and 2
        // play leave 1.
        const int culture = kWeeks - gym - study - play;
        for (int m = 0; m < 4; ++m) {
          std::ostringstream text;
          text << "plan g" << gym << "s" << study << "p" << play << "c" << culture << "-" << games[m] << "\n  weeks";
          for (int i = 0; i < gym; ++i) text << " gym";
          for (int i = 0; i < study; ++i) text << " study";
          for (int i = 0; i < play; ++i) text << " play";
          for (int i = 0; i < culture; ++i) text << " culture";
          text << "\n  feed when hunger would pass 80\n  sleep when stress would pass 80\n"
                  "  wash when dirt would pass 80\n  rest when any would pass 70\n  events best\n"
               << "  minigame " << games[m] << (m == 0 ? " taps 6" : m == 3 ? " taps 3 accuracy 0.95" : m == 2 ? " taps 1.5 accuracy 0.9" : " taps 1 accuracy 0.9")
               << "\n";
          std::string err;
          parsePlans(text.str(), "search", out, err);
          // Every activity at least once: also as a long build-up, with videos for life and for
          // the restart that keeps half.
          if (gym && study && play && culture) {
            std::string v = text.str();
            // The first newline ends the plan's name, so this turns "g4s1p1c1-int" into
            // "g4s1p1c1-int-v". Names must stay distinct because the collecting plan refers to its
            // plans by name.
            v.insert(v.find('\n'), "-v");
            parsePlans(v + "  life video\n  restart video\n", "search", out, err);
          }
        }
      }
  return out;
}

SearchResult searchPlans(Simulator& booted, const std::vector<EndingName>& endings, const WeekRise& rise, int runs,
                         int generations, int collectGenerations, int workers,
                         const std::function<void(size_t, size_t)>& progress, Videos videos) {
  SearchResult s;
  s.candidates = candidatePlans();
  // Has to come before the runs, so that the results and the plans copied out later reflect the
  // chosen way of playing.
  playWith(s.candidates, videos);
  std::vector<Job> jobs;
  // Every candidate gets the same seeds, 1000 upward, so plans are compared on equal terms.
  for (size_t p = 0; p < s.candidates.size(); ++p)
    for (int r = 0; r < runs; ++r) jobs.push_back({static_cast<int>(p), 1000 + static_cast<uint64_t>(r), generations});
  const auto results = runJobs(booted, s.candidates, jobs, rise, workers, progress);
  s.reports = summarize(s.candidates, jobs, results, generations, endings);

  for (auto& e : endings) {
    SearchResult::Best b;
    b.ending = e.id;
    // The soonest generation some plan reaches it in half the runs; among those plans the surest
    // (in steps of 5%), then the one most likely to give this ending rather than another.
    double bestSole = -1;
    // The loop ends after the first generation that produced a candidate, but only once all plans
    // of that generation have been compared.
    for (int g = 1; g <= generations && b.candidate < 0; ++g)
      for (size_t p = 0; p < s.reports.size(); ++p) {
        const double c = s.reports[p].reached(e.id, g);
        if (c < 0.5) continue;
        // Rounding down to steps of 5% keeps small differences from deciding: 0.93 and 0.94 both
        // count as 0.90, so the higher sole wins, even if its own share is slightly lower. 0.97
        // counts as 0.95 and beats both.
        const double step = std::floor(c * 20) / 20, bestStep = std::floor(b.chance * 20) / 20;
        const double sole = s.reports[p].sole[static_cast<size_t>(g - 1)][static_cast<size_t>(e.id)];
        if (b.candidate < 0 || step > bestStep || (step == bestStep && sole > bestSole)) {
          b.candidate = static_cast<int>(p);
          b.chance = c;
          bestSole = sole;
        }
      }
    // Recovers the generation the search stopped at, since its loop variable is gone. No plan had
    // half its runs any earlier, so the first hit is that same generation.
    if (b.candidate >= 0)
      for (int g = 1; g <= generations; ++g)
        if (s.reports[static_cast<size_t>(b.candidate)].reached(e.id, g) >= 0.5) {
          b.generation = g;
          break;
        }
    if (b.candidate < 0) {  // not within the budget: the surest by its end
      // A plan has to beat a share of 0, so an ending that no run reached keeps candidate -1.
      for (size_t p = 0; p < s.reports.size(); ++p)
        if (double c = s.reports[p].reached(e.id, generations); c > b.chance) {
          b.candidate = static_cast<int>(p);
          b.chance = c;
        }
      // 0 marks the ending as outside the budget, even though a candidate and its chance may be
      // set.
      b.generation = 0;
    }
    s.best.push_back(b);
  }

  // Collecting: the easiest endings first (the smallest sum of thresholds), each with the plan
  // that reaches it soonest, so that each generation meets one ending the album lacks.
  // The longest build-up (the highest thresholds) comes second, right after the ending every
  // generation meets, so that its generations collect the easy endings on their way.
  std::vector<size_t> order(endings.size());
  std::iota(order.begin(), order.end(), 0);
  auto sum = [&](size_t i) { return std::accumulate(endings[i].needs.begin(), endings[i].needs.end(), 0); };
  // Endings with equal sums keep their listed order, which makes the aims repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sum(a) < sum(b); });
  // Moves the last entry to second place and shifts the rest back: a, b, c, d becomes a, d, b, c.
  if (order.size() > 2) std::rotate(order.begin() + 1, order.end() - 1, order.end());
  Plan collect;
  collect.name = "collect-all";
  GenerationPlan way;
  way.life = GenerationPlan::Short::Video;  // a collector watches videos for life and keeps half
  way.restart = GenerationPlan::Restart::Video;
  // The collecting plan never goes through playWith, so playing without videos has to be applied
  // here.
  if (videos == Videos::Without) {
    way.life = GenerationPlan::Short::Wait;
    way.restart = GenerationPlan::Restart::Normal;
  }
  // forGeneration needs at least one entry; this one serves every generation.
  collect.generations.push_back(way);
  std::vector<int> used;
  for (size_t i : order) {
    const auto& b = s.best[i];
    // An ending that no candidate reached gets no aim.
    if (b.candidate < 0) continue;
    collect.aims.push_back({endings[i].id, s.candidates[static_cast<size_t>(b.candidate)].name});
    // One plan can win several endings: each gets its own aim, but the plan is copied only once.
    if (std::find(used.begin(), used.end(), b.candidate) == used.end()) used.push_back(b.candidate);
  }
  for (int c : used) s.collect.push_back(s.candidates[static_cast<size_t>(c)]);
  s.collect.push_back(collect);
  // The collecting plan goes in last and is the only one given jobs; the others are in the list so
  // its aims can name them.
  const int collectIndex = static_cast<int>(s.collect.size()) - 1;
  std::vector<Job> cj;
  // Seeds start at 5000, apart from those of the candidate runs as long as runs is at most 4000.
  for (int r = 0; r < runs; ++r) cj.push_back({collectIndex, 5000 + static_cast<uint64_t>(r), collectGenerations});
  const auto cr = runJobs(booted, s.collect, cj, rise, workers, progress);
  const auto creport = summarize(s.collect, cj, cr, collectGenerations, endings);
  s.collectedAt = creport[static_cast<size_t>(collectIndex)].allSeenAt;
  s.budget = collectGenerations;
  return s;
}

std::string searchMarkdown(const SearchResult& s, const std::vector<EndingName>& endings) {
  std::ostringstream o;
  o << "| ending | needs (P I S C) | soonest plan | generation | reached by then |\n|---|---|---|---|---|\n";
  for (size_t i = 0; i < s.best.size(); ++i) {
    const auto& b = s.best[i];
    const auto& e = endings[i];
    // A plan can be named next to "not within the budget": it is then the surest one by the end.
    // Adding 0.5 before the cast rounds the share, so 0.876 prints as 88%.
    o << "| " << e.id << " " << e.name << " | " << e.needs[0] << " " << e.needs[1] << " " << e.needs[2] << " "
      << e.needs[3] << " | " << (b.candidate >= 0 ? s.candidates[static_cast<size_t>(b.candidate)].name : "—") << " | "
      << (b.generation ? std::to_string(b.generation) : "not within the budget") << " | "
      << static_cast<int>(b.chance * 100 + 0.5) << "% |\n";
  }
  std::vector<int> done;
  for (int g : s.collectedAt)
    if (g) done.push_back(g);
  o << "\nCollecting every ending (plan `collect-all`, aims in the order below): "
    << done.size() << " of " << s.collectedAt.size() << " runs saw all " << endings.size() << " within " << s.budget
    << " generations";
  if (!done.empty()) {
    // Runs that did not finish count as budget + 1, so they weigh on the median but not on the
    // fastest and slowest. With a budget of 60, runs at 5, 7 and 0 sort as 5, 7, 61 and give 7.
    std::vector<int> all = s.collectedAt;
    for (int& g : all)
      if (!g) g = s.budget + 1;
    o << "; median " << median(all) << " generations (fastest " << *std::min_element(done.begin(), done.end())
      << ", slowest " << *std::max_element(done.begin(), done.end()) << ")";
  }
  o << ".\n\n```\n";
  // Only a plan with aims is printed; the plans it aims with appear by name.
  for (auto& p : s.collect)
    if (!p.aims.empty()) o << formatPlan(p);
  o << "```\n";
  return o.str();
}

}  // namespace balance
