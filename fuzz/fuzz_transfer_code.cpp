// Fuzzes the transfer code reader with whatever a player may type or paste: it never crashes,
// a code it takes holds only values in range, and the code of what it took reads back as the
// same game. The line form of the inspector goes the same way round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/serialization/transfer_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = engine::decodeTransferCode(text);
  if (r.ok() != (r.error == engine::TransferError::None)) std::abort();
  if (r.ok()) {
    const auto& g = r.game->game;
    if (g.save_Day < 0 || g.save_Day > 49 || g.save_Gen < 1 || g.save_Life < 0) std::abort();
    auto again = engine::decodeTransferCode(engine::encodeTransferCode(*r.game));
    if (!again.ok() || !(*again.game == *r.game)) std::abort();
    auto lines = engine::transferFromLines(engine::transferToLines(*r.game));
    if (!lines || !(*lines == *r.game)) std::abort();
  } else if (*engine::transferMessageKey(r.error) == '\0') {
    std::abort();
  }
  if (auto game = engine::transferFromLines(text)) {
    auto back = engine::transferFromLines(engine::transferToLines(*game));
    if (!back || !(*back == *game)) std::abort();
  }
  return 0;
}
