/*
 * Decodes Ogg Vorbis and WAV clips into 16-bit frames of one fixed rate and channel count. open()
 * finds the format and any loop points, and sets up convert_ when the clip differs from that
 * output. read() then streams: decode() fills pending_ with frames in the clip's own format, which
 * go through convert_ or straight to the caller, and rewind() takes over at the end of a loop.
 * readAll() uses the same open() and decode() but converts the whole clip at once. Positions and
 * loop points count frames at the clip's own rate, not the output's.
 */
#include "platform/audio/clip_reader.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
constexpr int kFrameBytes = ClipReader::kChannels * 2;
// An effect is read whole into memory: longer than this is not an effect.
constexpr long long kLongestWhole = 60LL * ClipReader::kRate;

long long comment(vorbis_comment* vc, const char* tag) {
  const char* v = vorbis_comment_query(vc, tag, 0);
  // A missing tag gives -1, which is distinct from a loop that starts at frame 0.
  return v ? std::atoll(v) : -1;
}
}  // namespace

struct ClipReader::Ogg {
  OggVorbis_File file{};
  ~Ogg() { ov_clear(&file); }
};

ClipReader::ClipReader() = default;

ClipReader::~ClipReader() {
  if (convert_) SDL_FreeAudioStream(convert_);
}

bool ClipReader::open(const std::string& path, std::string& why) {
  const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
  if (ogg) {
    auto o = std::make_unique<Ogg>();
    if (ov_fopen(path.c_str(), &o->file) != 0) {
      // A failed open leaves nothing to clear; a zeroed file clears as nothing.
      std::memset(&o->file, 0, sizeof o->file);
      why = "not an Ogg Vorbis file";
      return false;
    }
    ogg_ = std::move(o);
    const vorbis_info* info = ov_info(&ogg_->file, -1);
    rate_ = info ? static_cast<int>(info->rate) : 0;
    channels_ = info ? info->channels : 0;
    // Matches what decode() asks of ov_read(): signed 16-bit samples in the machine's byte order.
    format_ = AUDIO_S16SYS;
    length_ = ov_pcm_total(&ogg_->file, -1);
    // The loop, as the clip tools write it (LOOPLENGTH) or as an end (LOOPEND).
    vorbis_comment* vc = ov_comment(&ogg_->file, -1);
    const long long start = vc ? comment(vc, "LOOPSTART") : -1;
    long long end = -1;
    if (vc && comment(vc, "LOOPLENGTH") > 0) end = start + comment(vc, "LOOPLENGTH");
    else if (vc) end = comment(vc, "LOOPEND");
    // LOOPSTART 1000 with LOOPLENGTH 5000 gives an end of 6000. The loop is dropped if its start
    // is missing, it is empty, or it ends past a known length; a looping clip then repeats from
    // frame 0.
    if (start >= 0 && end > start && (length_ <= 0 || end <= length_)) {
      loopStart_ = start;
      loopLength_ = end - start;
    }
  } else {
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
      why = SDL_GetError();
      return false;
    }
    wav_.assign(buf, buf + len);
    SDL_FreeWAV(buf);
    rate_ = spec.freq;
    channels_ = spec.channels;
    format_ = spec.format;
  }
  // Must come before the WAV length below, which divides by a frame size that zero channels would
  // make zero.
  if (rate_ <= 0 || channels_ <= 0) {
    why = "no rate or no channels";
    return false;
  }
  frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
  if (!ogg_) length_ = static_cast<long long>(wav_.size() / static_cast<size_t>(frameBytes_));
  // A clip already in the output format gets no stream, and read() copies its frames unchanged.
  if (format_ != AUDIO_S16SYS || channels_ != kChannels || rate_ != kRate) {
    convert_ = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), rate_, AUDIO_S16SYS, kChannels, kRate);
    if (!convert_) {
      why = std::string("cannot convert it: ") + SDL_GetError();
      return false;
    }
  }
  return true;
}

// Puts up to `frames` frames into pending_ and returns how many; 0 means the end of the clip or of
// the loop. When looping it never crosses the loop's end: with a loop from 1000 to 6000 and pos_
// at 5900, a request for 4096 yields 100, and the next call yields 0.
size_t ClipReader::decode(size_t frames) {
  if (loop_ && loopLength_ > 0) {
    const long long left = loopStart_ + loopLength_ - pos_;
    if (left <= 0) return 0;
    frames = std::min(frames, static_cast<size_t>(left));
  }
  pending_.resize(frames * static_cast<size_t>(frameBytes_));
  size_t got = 0;
  if (ogg_) {
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    // ov_read() usually returns far less than asked, so it is called until the block is full or
    // the stream ends.
    while (got < pending_.size()) {
      int section = 0;
      const long n = ov_read(&ogg_->file, reinterpret_cast<char*>(pending_.data() + got),
                             static_cast<int>(std::min<size_t>(pending_.size() - got, 1 << 16)), bigEndian, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a gap in the stream: go on after it
      if (n <= 0) break;           // the end, or a damaged stream: it ends here
      got += static_cast<size_t>(n);
    }
  } else {
    got = std::min(pending_.size(), wav_.size() - wavPos_);
    std::memcpy(pending_.data(), wav_.data() + wavPos_, got);
    wavPos_ += got;
  }
  // Whole frames only: stray bytes at the end of a WAV are not counted.
  const size_t n = got / static_cast<size_t>(frameBytes_);
  pos_ += static_cast<long long>(n);
  return n;
}

// Leaves convert_ untouched, so frames from before the seam still come out ahead of those after
// it.
bool ClipReader::rewind() {
  const long long to = loopLength_ > 0 ? loopStart_ : 0;
  if (ogg_ && ov_pcm_seek(&ogg_->file, to) != 0) return false;
  if (!ogg_) wavPos_ = static_cast<size_t>(to) * static_cast<size_t>(frameBytes_);
  pos_ = to;
  return true;
}

// Returns fewer frames than asked only when the clip has ended or cannot go on. Converted frames
// are drained first, and more are decoded when none are waiting; what the caller has no room for
// stays in convert_ for the next call.
size_t ClipReader::read(int16_t* out, size_t frames) {
  size_t done = 0;
  bool rewound = false;  // a loop that gives nothing after its start ends instead of spinning
  while (done < frames) {
    if (convert_) {
      const int have = SDL_AudioStreamAvailable(convert_);
      if (have >= kFrameBytes) {
        const int got = SDL_AudioStreamGet(convert_, out + done * kChannels, static_cast<int>((frames - done) * kFrameBytes));
        if (got <= 0) break;
        done += static_cast<size_t>(got) / kFrameBytes;
        continue;
      }
    }
    const size_t n = decode(frames - done);
    if (n == 0) {
      if (loop_ && !rewound && rewind()) {
        rewound = true;
        continue;
      }
      // At the true end the resampler still holds some frames. Flushing releases them and the loop
      // goes round to collect them; once nothing is left, the next pass stops here.
      if (convert_ && SDL_AudioStreamFlush(convert_) == 0 && SDL_AudioStreamAvailable(convert_) >= kFrameBytes) continue;
      break;
    }
    rewound = false;
    if (convert_) SDL_AudioStreamPut(convert_, pending_.data(), static_cast<int>(n * static_cast<size_t>(frameBytes_)));
    else {
      // Without convert_ the clip's frame size equals kFrameBytes, so the byte counts agree.
      std::memcpy(out + done * kChannels, pending_.data(), n * kFrameBytes);
      done += n;
    }
  }
  return done;
}

// Assigns `out` only on success; after a failure it keeps its old contents.
bool ClipReader::readAll(const std::string& path, std::vector<int16_t>& out, std::string& why) {
  ClipReader r;
  if (!r.open(path, why)) return false;
  // Read in the clip's own format, then converted in one go (a stream would keep back its
  // resampler's last frames).
  std::vector<Uint8> raw;
  constexpr size_t kBlock = 4096;
  while (const size_t n = r.decode(kBlock)) {
    raw.insert(raw.end(), r.pending_.begin(), r.pending_.begin() + static_cast<std::ptrdiff_t>(n * static_cast<size_t>(r.frameBytes_)));
    // The limit is scaled to the clip's own rate: at 22050 Hz, 60 s is 1323000 frames. Testing
    // after each block stops a long clip early instead of decoding all of it.
    if (static_cast<long long>(raw.size() / static_cast<size_t>(r.frameBytes_)) > kLongestWhole * r.rate_ / kRate) {
      why = "longer than " + std::to_string(kLongestWhole / kRate) + " s";
      return false;
    }
  }
  if (r.convert_) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, r.format_, static_cast<Uint8>(r.channels_), r.rate_, AUDIO_S16SYS, kChannels, kRate) < 0) {
      why = std::string("cannot convert it: ") + SDL_GetError();
      return false;
    }
    cvt.len = static_cast<int>(raw.size());
    // SDL converts in place, so the buffer must first grow to the largest size any step needs;
    // len_cvt then gives the real length.
    raw.resize(raw.size() * static_cast<size_t>(std::max(1, cvt.len_mult)));
    cvt.buf = raw.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      why = std::string("cannot convert it: ") + SDL_GetError();
      return false;
    }
    raw.resize(static_cast<size_t>(cvt.len_cvt));
  }
  out.assign(reinterpret_cast<const int16_t*>(raw.data()), reinterpret_cast<const int16_t*>(raw.data()) + raw.size() / sizeof(int16_t));
  return true;
}

}  // namespace engine
