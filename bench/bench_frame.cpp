// One frame of the play screen (headless, no drawing) while a home action ticks.
#include <benchmark/benchmark.h>

#include "daylife/GamePlayMgr.h"
#include "platform/app/runtime.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/devlog.h"

static void BM_PlayScreenFrameWithActionTicking(benchmark::State& state) {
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
  rt.step();
  rt.step();
  for (auto _ : state) {
    // Keep a feed running: the tick applies, recomputes and relabels every 6th frame.
    GamePlayMgr::ActionStat = 1;
    GamePlayMgr::actionTimeChk = true;
    GamePlayMgr::day_Hungry = 200;
    rt.engine().frame(1.0f / 60);
  }
}
BENCHMARK(BM_PlayScreenFrameWithActionTicking);
