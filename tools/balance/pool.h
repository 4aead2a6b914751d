#pragma once
// Runs many games at once across the machine's cores. Every run is a forked copy of one booted
// simulator, so each starts as a fresh game (the tables and the saves of the copy are its own)
// and nothing needs resetting between runs.
#include <cstdint>
#include <functional>
#include <vector>

#include "plan.h"
#include "sim.h"

namespace balance {

struct Job {
  int plan = 0;
  uint64_t seed = 0;
  int generations = 1;
};

// Plays every job on copies of `booted` (booted, never stepped), `workers` at a time; results in
// job order. progress(done, total) is called as runs finish.
std::vector<RunResult> runJobs(Simulator& booted, const std::vector<Plan>& plans, const std::vector<Job>& jobs,
                               const WeekRise& rise, int workers,
                               const std::function<void(size_t, size_t)>& progress = {});

// The needs one week of each activity raises, measured on copies of `booted`.
WeekRise measureWeeks(Simulator& booted, int samples, int workers);

}  // namespace balance
