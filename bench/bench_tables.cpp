// Loading the three shipped tables from their file text to records: the parse alone per table,
// and the whole start-up load into the table objects.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/devlog.h"
#include "tables/TableInterpret.h"
#include "tables/TableObjects.h"
#include "tables/TableText.h"

namespace {

std::string Asset(const char* name) {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/tables/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

template <class Record>
void BM_ReadTable(benchmark::State& state) {
  const std::string text = Asset(tables::TableFormat<Record>::kFileName);
  std::size_t rows = 0;
  for (auto _ : state) {
    auto read = tables::ReadTableText<Record>(text);
    rows = read.rows.size();
    benchmark::DoNotOptimize(read.rows.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadTable<EventInfo>)->Name("ReadTable/EventData");
BENCHMARK(BM_ReadTable<EndingInfo>)->Name("ReadTable/EndData");
BENCHMARK(BM_ReadTable<HouseItemInfo>)->Name("ReadTable/HouseItemData");

// What start-up does once the three files are read: all three tables, empty before each run.
void BM_LoadAllTables(benchmark::State& state) {
  engine::DevLog::instance().setSink(nullptr);
  const std::string events = Asset("EventData.xml");
  const std::string endings = Asset("EndData.xml");
  const std::string items = Asset("HouseItemData.xml");
  for (auto _ : state) {
    state.PauseTiming();
    EventDataManager::INSTANCE()->m_dicData.clear();
    EndingDataManager::INSTANCE()->m_dicData.clear();
    HouseItemDataManager::INSTANCE()->m_dicData.clear();
    state.ResumeTiming();
    tables::InterpretInto<EventDataManager>(events);
    tables::InterpretInto<EndingDataManager>(endings);
    tables::InterpretInto<HouseItemDataManager>(items);
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * (events.size() + endings.size() + items.size())));
}
BENCHMARK(BM_LoadAllTables);

}  // namespace
