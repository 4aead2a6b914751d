// Audio clips from arbitrary bytes, as the game's clip reader takes them from the app package:
// an Ogg Vorbis file, or a WAV file when the bytes start as one. Opened (the loop it takes must
// lie within the clip); a WAV clip is read for a while with its loop and read whole when short.
// Ogg pages are not decoded here: that is Debian's libogg and libvorbis, fuzzed upstream, and
// libogg 1.3.5 has a known-bad page sequence of its own (docs/fuzzing.md) that would end every
// run at it. What the game reads of an Ogg file itself, its header and loop comments, is fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/clip_reader.h"

namespace {
// The reader opens files by name: one scratch file per process, in memory where there is room.
std::string scratch(bool wav) {
  static const std::string base = [] {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    return std::string(dir) + "/fuzz_clip_" + std::to_string(getpid());
  }();
  return base + (wav ? ".wav" : ".ogg");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool wav = size >= 4 && std::string(reinterpret_cast<const char*>(data), 4) == "RIFF";
  const std::string path = scratch(wav);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string why;
  engine::ClipReader r;
  if (r.open(path, why)) {
    if (r.loopLength() < 0 || r.loopStart() < 0 ||
        (r.loopLength() > 0 && r.lengthFrames() > 0 && r.loopStart() + r.loopLength() > r.lengthFrames()))
      std::abort();
    if (wav) {
      r.setLooping(true);
      std::vector<int16_t> block(4096 * engine::ClipReader::kChannels);
      for (int i = 0; i < 8; ++i) r.read(block.data(), 4096);
    }
  }
  std::vector<int16_t> whole;
  if (wav && size <= 64 * 1024) engine::ClipReader::readAll(path, whole, why);
  unlink(path.c_str());
  return 0;
}
