// The page's screen-reader mirror asks for the play screen's accessibility tree once a frame
// (web_main.cpp): what that look costs, the tree built and compared with the last one.
#include <benchmark/benchmark.h>

#include "platform/app/runtime.h"
#include "platform/engine/access_tree.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/devlog.h"

static void BM_PlayScreenAccessTreeLook(benchmark::State& state) {
  engine::DevLog::instance().setSink(nullptr);
  engine::RunOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScreen = 4;
  engine::Runtime rt(o);
  rt.usePreferences(std::make_unique<engine::MemoryPreferenceStore>());
  if (!rt.boot()) {
    state.SkipWithError("boot failed");
    return;
  }
  for (int i = 0; i < 120; ++i) rt.step();
  engine::AccessWatch watch;
  watch.refresh(rt.engine());
  size_t nodes = rt.engine().accessTree().nodes.size();
  for (auto _ : state) benchmark::DoNotOptimize(watch.refresh(rt.engine()));
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_PlayScreenAccessTreeLook);
