#pragma once
// What the runs of each plan reached: the chance of each ending per generation and by a
// generation, the stat distributions, life spent and waited; written as Markdown and CSV.
#include <array>
#include <string>
#include <vector>

#include "plan.h"
#include "pool.h"
#include "sim.h"

namespace balance {

struct EndingName {
  int id;
  std::string name;  // in English
  std::array<int, kStats> needs;  // the thresholds (power, intelligence, sensitivity, charm)
};

struct PlanReport {
  std::string name;
  std::vector<Goal> goals;
  int runs = 0, failed = 0;
  std::string firstError;
  // [generation][ending]: share of runs whose generation ended there (the unseen-first draw) or
  // had seen it by then; share of runs whose stats met its thresholds in that generation, or in
  // one of the generations up to it ("reached": the ending was a candidate).
  std::vector<std::vector<double>> chance, seenBy, met, reachedBy;
  // [generation][ending]: the chance the unseen-first draw picks it when every ending met is
  // still unseen (how surely a plan gives this ending, not just makes it a candidate).
  std::vector<std::vector<double>> sole;
  // [generation][stat]: every run's value at the ending, sorted.
  std::vector<std::array<std::vector<int>, kStats>> stats;
  std::vector<std::vector<int>> lowest;  // [generation]: every run's lowest stat, sorted
  struct Means {
    double spent = 0, waited = 0, videos = 0, events = 0, eventPoints = 0, minigame = 0, home = 0, miss = 0,
           seconds = 0;
  };
  std::vector<Means> means;  // per generation
  // Runs that saw every ending: the generation they completed it in (0: never within the runs).
  std::vector<int> allSeenAt;
  double reached(int ending, int byGeneration) const;  // 0 when out of range
  // The share of runs that were shown the ending (the unseen-first draw chose it) by then: what
  // the player sees, as against what the stats made possible.
  double shown(int ending, int byGeneration) const;
  bool goalMet(const Goal& g) const { return reached(g.ending, g.generations) >= g.chance; }
};

bool meets(const GenerationResult& g, const EndingName& e);
std::vector<PlanReport> summarize(const std::vector<Plan>& plans, const std::vector<Job>& jobs,
                                  const std::vector<RunResult>& results, int generations,
                                  const std::vector<EndingName>& endings);

int percentile(const std::vector<int>& sorted, double p);
// The reach table: one line per goal of every plan, met or not.
std::string reachTable(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings);
// Every table of the report as Markdown (the reach table first).
std::string markdownReport(const std::vector<PlanReport>& reports, const std::vector<EndingName>& endings,
                           int generations);
// The waiting tables: per plan and generation, the minutes waited for life, the days lost to a
// need at 100, the phone events played and the rewarded videos watched.
std::string waitingTables(const std::vector<PlanReport>& reports, int generations);
// CSV tables: name → text (reach.csv, stats.csv, life.csv).
std::vector<std::pair<std::string, std::string>> csvTables(const std::vector<PlanReport>& reports, int endings);

}  // namespace balance
