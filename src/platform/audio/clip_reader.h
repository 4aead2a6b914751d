#pragma once
// Reads a clip of the app package (Ogg Vorbis, or WAV) as 16-bit stereo at the device's rate,
// a block at a time, so music streams from its file and effects can be read whole. A clip in
// another rate or channel count is converted on the way. Ogg clips may carry their loop as
// LOOPSTART/LOOPLENGTH comments (in frames of the clip); a looping reader plays up to the loop's
// end and goes on from its start, or from the clip's start when it has none.
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The loop that a clip's LOOPSTART with LOOPLENGTH (or LOOPEND) comments give, in frames:
// plain decimal counts, the loop's end past its start and within the clip (when its length is
// known); {0, 0}, no loop, for anything else.
struct ClipLoop {
  long long start = 0, length = 0;
};
ClipLoop loopFromTags(const char* start, const char* length, const char* end, long long clipFrames);

class ClipReader {
 public:
  static constexpr int kRate = 48000;  // the device's rate, the shipped clips' own
  static constexpr int kChannels = 2;

  ClipReader();
  ~ClipReader();
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;

  // False with the reason in `why` when the file cannot be read as a clip.
  bool open(const std::string& path, std::string& why);
  void setLooping(bool loop) { loop_ = loop; }
  // Up to `frames` stereo frames into `out`; fewer only when a clip that does not loop ends.
  size_t read(int16_t* out, size_t frames);
  // The whole clip once (no loop), for effects.
  static bool readAll(const std::string& path, std::vector<int16_t>& out, std::string& why);

  int sourceRate() const { return rate_; }
  int sourceChannels() const { return channels_; }
  long long lengthFrames() const { return length_; }  // in the clip's own frames
  long long loopStart() const { return loopStart_; }
  long long loopLength() const { return loopLength_; }  // 0 when the clip sets no loop

 private:
  // Decoded frames of the clip in its own format, up to `frames`, into pending_; 0 at its end.
  size_t decode(size_t frames);
  bool rewind();
  struct Ogg;
  std::unique_ptr<Ogg> ogg_;
  std::vector<Uint8> wav_;  // a WAV clip, whole, in its own format
  size_t wavPos_ = 0;
  SDL_AudioFormat format_ = AUDIO_S16SYS;
  int rate_ = 0, channels_ = 0, frameBytes_ = 0;
  long long length_ = 0, loopStart_ = 0, loopLength_ = 0, pos_ = 0;  // pos_: frames decoded
  bool loop_ = false;
  SDL_AudioStream* convert_ = nullptr;  // only when the clip is not 16-bit stereo at kRate
  std::vector<Uint8> pending_;
};

}  // namespace engine
