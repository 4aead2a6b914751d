// Fuzzes the MS-NRBF reader with raw bytes. Whatever it accepts must map (or refuse to map) to
// our records without harm, and must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/serialization/growable_buffer.h"
#include "platform/serialization/int_dictionary.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "platform/serialization/save_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::nrbf::ReadLimits limits;
  limits.maxValues = 1u << 16;
  limits.maxRecords = 1u << 14;
  auto r = engine::nrbf::readGraph({data, size}, limits);
  if (!r.ok()) {
    if (r.error.empty()) std::abort();
    return 0;
  }
  std::string error;
  engine::saveInfoFromGraph(*r.graph->root, &error);
  engine::readIntDictionary(*r.graph->root, &error);

  engine::GrowableBuffer out;
  if (engine::nrbf::writeGraph(*r.graph->root, out, &error)) {
    auto again = engine::nrbf::readGraph(out.written());
    if (!again.ok()) std::abort();  // our own output must always read back
  }
  return 0;
}
