// One generation of the game played in process by the balance simulator (tools/balance):
// seven weeks, home actions, phone events, the mini-game and the ending screen, at fixed
// 1/60 s steps with nothing drawn. The tool plays thousands of these a second across cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "plan.h"
#include "sim.h"

static void BM_SimulatedGeneration(benchmark::State& state) {
  std::vector<balance::Plan> plans;
  std::string err;
  balance::parsePlans(
      "plan bench\n"
      "  weeks gym study play culture gym study culture\n"
      "  feed when hunger would pass 80\n  sleep when stress would pass 80\n  wash when dirt would pass 80\n"
      "  minigame int taps 1 accuracy 0.9\n",
      "bench", plans, err);
  balance::WeekRise rise;
  for (auto& a : rise.need) a = {25, 25, 25};
  balance::Simulator sim;
  if (plans.empty() || !sim.boot(&err)) {
    state.SkipWithError(("cannot start: " + err).c_str());
    return;
  }
  uint64_t seed = 1;
  long steps = 0;
  for (auto _ : state) {
    const long before = sim.steps();
    balance::RunResult r = sim.play(plans[0], 1, seed++, rise);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    steps += sim.steps() - before;
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps) / state.iterations());
}
// The machines here are shared and their speed drifts by a factor of two within minutes: the
// fastest of the repetitions is the cost on an undisturbed core, the median what the noise left.
BENCHMARK(BM_SimulatedGeneration)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
