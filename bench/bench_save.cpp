// Encode and decode of the stored records: the game record (SaveInfo) as every save writes it,
// and an ending table of 30 records as the collection save writes it.
#include <benchmark/benchmark.h>

#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/stored_value.h"

namespace {

const std::string kLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The same record bench/mono_ratio.sh gives Mono.
engine::SaveInfo gameRecord() {
  engine::SaveInfo s;
  s.save_soundOnChk = true;
  s.save_firstChk = true;
  s.save_languageNum = 12;
  s.save_MinigameChk = true;
  s.save_Gen = 3;
  s.save_Day = 30;
  s.save_Life = 53;
  s.save_Hungry = 131;
  s.save_Stress = 7;
  s.save_Dirty = 200;
  s.save_Power = 999;
  s.save_Int = 1000;
  s.save_Gamsu = 15;
  return s;
}

void BM_EncodeGameRecord(benchmark::State& state) {
  // Built before the loop, so the timing covers encoding alone.
  const engine::SaveInfo s = gameRecord();
  for (auto _ : state) benchmark::DoNotOptimize(engine::encodeSaveInfo(s, kLibrary));
}
BENCHMARK(BM_EncodeGameRecord);

void BM_DecodeGameRecord(benchmark::State& state) {
  // The text is encoded once up front, so only decoding is timed.
  const std::string text = engine::encodeSaveInfo(gameRecord(), kLibrary);
  for (auto _ : state) benchmark::DoNotOptimize(engine::decodeSaveInfo(text));
}
BENCHMARK(BM_DecodeGameRecord);

// Builds count records in one graph and encodes them as a dictionary keyed 0 to count - 1. The
// records share a single ClassInfo, whose memberNames and memberTypes run in parallel: a field's
// index picks its name, its type and its slot in values.
std::string endingTable(int count) {
  using engine::nrbf::TypeRef;
  auto cls = std::make_shared<engine::nrbf::ClassInfo>();
  cls->name = "EndingInfo";
  cls->library = kLibrary;
  const char* fields[] = {"ID", "AMOUNT", "NAME", "EVT", "PHOTO", "POWER", "CHARM", "INT", "GAMSU", "IMG", "END", "ENDTEXT"};
  for (const char* f : fields) {
    cls->memberNames.push_back(f);
    // These three fields hold text and the other nine Int32. The type stored here later decides
    // which kind of value the slot gets, so the two agree.
    bool text = std::string(f) == "NAME" || std::string(f) == "IMG" || std::string(f) == "ENDTEXT";
    cls->memberTypes.push_back(text ? TypeRef::string() : TypeRef::prim(engine::nrbf::PrimitiveType::Int32));
  }
  engine::nrbf::Graph g;
  // Plain pointers to objects made by g, so g has to outlive the encoding below.
  std::vector<std::pair<int32_t, engine::nrbf::Object*>> entries;
  for (int i = 0; i < count; ++i) {
    auto* r = g.newInstance(cls);
    // Record 3, for example, gets 30 for ID and 35 for POWER, and its text fields read "ending
    // text number 3".
    for (size_t f = 0; f < r->values.size(); ++f)
      r->values[f] = cls->memberTypes[f].binaryType == engine::nrbf::BinaryType::String
                         ? engine::nrbf::Value::string("ending text number " + std::to_string(i))
                         : engine::nrbf::Value::int32(i * 10 + static_cast<int>(f));
    entries.emplace_back(i, r);
  }
  return engine::encodeStoredValue(*engine::makeIntDictionary(g, "EndingInfo", kLibrary, entries, count));
}

void BM_DecodeEndingTable30(benchmark::State& state) {
  const std::string text = endingTable(30);
  for (auto _ : state) benchmark::DoNotOptimize(engine::decodeStoredValue(text));
}
BENCHMARK(BM_DecodeEndingTable30);

void BM_EncodeEndingTable30(benchmark::State& state) {
  // Each pass also builds the class, the graph and the dictionary, so this figure covers more than
  // encoding.
  for (auto _ : state) benchmark::DoNotOptimize(endingTable(30));
}
BENCHMARK(BM_EncodeEndingTable30);

}  // namespace
