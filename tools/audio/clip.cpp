/*
 * Loads WAV and Ogg Vorbis sound files into a clip of interleaved float samples, writes such clips
 * back out, and measures how they sound: loudness, peak, DC offset, loop seam and energy in a
 * band. Reading starts from an empty clip and fills in rate, channels, samples and, for Vorbis,
 * loop points. The measurements take the clip as const, so they can run in any order. Readers and
 * writers report failure by returning false with a reason in the optional error string.
 */
#include "clip.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace audio {

namespace {

struct File {
  std::FILE* f;
  explicit File(const std::string& p) : f(std::fopen(p.c_str(), "wb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
};

// Writes the low byte first whatever the host's byte order: le(f, 0x0102, 2) puts out 02 then 01.
void le(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

// The caller must have checked that at + bytes lies inside b, since nothing is checked here. The
// cast through unsigned char stops a byte of 0x80 or more from sign-extending over the higher
// bytes.
uint32_t rd(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the reason.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Walks the RIFF chunks in file order and finishes at the first data chunk, so fmt has to come
// before it. Other chunks are skipped.
bool readWav(const std::string& path, Clip& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return fail(error, path + ": not a RIFF WAVE file");
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t len = rd(b, at + 4, 4);
    const size_t body = at + 8;
    // This bound is what lets the reads below index the chunk's body without checks of their own.
    if (body + len > b.size()) return fail(error, path + ": chunk \"" + id + "\" runs past the end");
    if (id == "fmt " && len >= 16) {
      format = static_cast<int>(rd(b, body, 2));
      out.channels = static_cast<int>(rd(b, body + 2, 2));
      out.rate = static_cast<int>(rd(b, body + 4, 4));
      bits = static_cast<int>(rd(b, body + 14, 2));
      // The extensible format keeps the real format code in the first two bytes of its sub-format
      // field, at offset 24, hence the need for 26 bytes.
      if (format == 0xfffe && len >= 26) format = static_cast<int>(rd(b, body + 24, 2));  // the sub-format
    } else if (id == "data") {
      // Also keeps a zero channel count away from the remainder taken below.
      if (out.channels < 1 || out.rate < 1) return fail(error, path + ": data before a usable fmt chunk");
      out.samples.clear();
      if (format == 1 && bits == 16) {
        for (size_t i = 0; i + 2 <= len; i += 2)
          out.samples.push_back(static_cast<float>(static_cast<int16_t>(rd(b, body + i, 2))) / 32768.0f);
      } else if (format == 3 && bits == 32) {
        for (size_t i = 0; i + 4 <= len; i += 4) {
          const uint32_t u = rd(b, body + i, 4);
          float f;
          // Copying the bits reinterprets them as a float without breaking the aliasing rules.
          std::memcpy(&f, &u, 4);
          out.samples.push_back(f);
        }
      } else {
        return fail(error, path + ": only 16-bit and float PCM are read");
      }
      // Drops an incomplete last frame: 7 samples in stereo become 6.
      out.samples.resize(out.samples.size() - out.samples.size() % static_cast<size_t>(out.channels));
      return true;
    }
    // Chunks are padded to an even length that len does not count: a 5-byte body moves on by 6.
    at = body + len + (len & 1);
  }
  return fail(error, path + ": no data chunk");
}

// Loop points come from the LOOPSTART and LOOPLENGTH comments; when a tag is absent the clip's
// field stays as it was.
bool readOgg(const std::string& path, Clip& out, std::string* error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return fail(error, path + ": not an Ogg Vorbis file");
  const vorbis_info* vi = ov_info(&vf, -1);
  out.rate = static_cast<int>(vi->rate);
  out.channels = vi->channels;
  if (vorbis_comment* vc = ov_comment(&vf, -1)) {
    if (const char* s = vorbis_comment_query(vc, "LOOPSTART", 0)) out.loopStart = std::atol(s);
    if (const char* s = vorbis_comment_query(vc, "LOOPLENGTH", 0)) out.loopLength = std::atol(s);
  }
  out.samples.clear();
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // n counts frames, not samples. The decoder owns pcm and keeps one array per channel, so the
    // samples are interleaved here before the next call reuses it. Zero means the end of the
    // stream.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return fail(error, path + ": a damaged Vorbis stream");
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int ch = 0; ch < out.channels; ++ch) out.samples.push_back(pcm[ch][i]);
  }
  ov_clear(&vf);
  return true;
}

// Without flush, only pages that libogg considers full enough go out and the rest stays queued;
// with flush, whatever is queued is forced out.
void writePages(ogg_stream_state& os, std::FILE* f, bool flush) {
  ogg_page og;
  while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
  }
}

// The K-weighting of BS.1770 as two biquads, designed for the clip's rate.
struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  // z1 must be updated before z2, because it needs the z2 left by the previous sample.
  // Coefficients are expected to be already divided by a0.
  double step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The tangent pre-warps each corner frequency so that it lands in the right place at any rate. The
// shelf leaves low frequencies at unity and lifts the top by vh, about 1.585 or 4 dB. Both filters
// are returned with zero state.
std::pair<Biquad, Biquad> kWeighting(int rate) {
  const double pi = 3.14159265358979323846;
  double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
  double k = std::tan(pi * f0 / rate);
  const double vh = std::pow(10.0, g / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  f0 = 38.13547087602444;
  q = 0.5003270373238773;
  k = std::tan(pi * f0 / rate);
  a0 = 1.0 + k / q + k * k;
  Biquad highpass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  return {shelf, highpass};
}

}  // namespace

bool readClip(const std::string& path, Clip& out, std::string* error) {
  // Clears what an earlier read left, so old loop points cannot survive a file that has none.
  out = Clip{};
  // The suffix match is case-sensitive; every other name is read as WAV.
  const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
  return ogg ? readOgg(path, out, error) : readWav(path, out, error);
}

// Stores 16-bit PCM without loop points; only writeOgg keeps those.
bool writeWav(const std::string& path, const Clip& clip, std::string* error) {
  File out(path);
  if (!out.f) return fail(error, "cannot write " + path);
  const uint32_t data = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint32_t ch = static_cast<uint32_t>(clip.channels), rate = static_cast<uint32_t>(clip.rate);
  std::fwrite("RIFF", 1, 4, out.f);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36.
  le(out.f, 36 + data, 4);
  std::fwrite("WAVEfmt ", 1, 8, out.f);
  le(out.f, 16, 4);
  le(out.f, 1, 2);  // PCM
  le(out.f, ch, 2);
  le(out.f, rate, 4);
  le(out.f, rate * ch * 2, 4);
  le(out.f, ch * 2, 2);
  le(out.f, 16, 2);
  std::fwrite("data", 1, 4, out.f);
  le(out.f, data, 4);
  for (float s : clip.samples) {
    // The upper limit is one step below 1.0, so a full-scale sample becomes 32767 instead of
    // 32768, which would wrap to -32768.
    const long v = std::lround(std::clamp(s, -1.0f, 32767.0f / 32768.0f) * 32768.0f);
    le(out.f, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffff, 2);
  }
  if (std::ferror(out.f)) return fail(error, "write error on " + path);
  return true;
}

bool writeOgg(const std::string& path, const Clip& clip, double quality, const std::string& title,
              std::string* error) {
  File out(path);
  if (!out.f) return fail(error, "cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, clip.channels, clip.rate, static_cast<float>(quality)) != 0) {
    vorbis_info_clear(&vi);
    return fail(error, "the Vorbis encoder refused " + std::to_string(clip.channels) + " channels at " +
                           std::to_string(clip.rate) + " Hz");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  if (clip.loopLength > 0) {
    vorbis_comment_add_tag(&vc, "LOOPSTART", std::to_string(clip.loopStart).c_str());
    vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(clip.loopLength).c_str());
  }
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // Deriving the serial from the title gives the same title the same stream number on each run.
  // The mask below keeps it non-negative as an int.
  uint32_t serial = 2166136261u;  // FNV-1a of the title
  for (char c : title) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
  ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));
  ogg_packet op, oc, ocode;
  vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
  ogg_stream_packetin(&os, &op);
  ogg_stream_packetin(&os, &oc);
  ogg_stream_packetin(&os, &ocode);
  // Vorbis audio must begin on a fresh page, so the three headers are flushed before any sample is
  // encoded.
  writePages(os, out.f, true);
  const long frames = clip.frames();
  long pos = 0;
  bool eos = false;
  // Feeds up to 1024 frames a turn, then a zero-length write that tells the encoder the input is
  // over: 2500 frames go in as 1024, 1024, 452 and 0. An empty clip goes straight to the zero
  // write.
  while (!eos) {
    const long n = std::min<long>(1024, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int ch = 0; ch < clip.channels; ++ch) buf[ch][i] = clip.at(pos + i, ch);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // Drains every block the encoder has ready; each passes through analysis and bitrate
    // management before it comes out as packets.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        if (op.e_o_s) eos = true;
        writePages(os, out.f, false);
      }
    }
    if (n == 0) eos = true;
  }
  writePages(os, out.f, true);
  // The block and DSP state refer to vi, so vi is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (std::ferror(out.f)) return fail(error, "write error on " + path);
  return true;
}

// Gated loudness of count frames starting at from, with the range clamped to the clip. -70 is both
// the floor and the answer for an empty range.
double loudness(const Clip& c, long from, long count) {
  from = std::clamp<long>(from, 0, c.frames());
  count = std::clamp<long>(count, 0, c.frames() - from);
  if (count <= 0 || c.channels < 1) return -70;
  // Mean squares of the K-weighted signal per 100 ms step; blocks are four steps.
  const long step = std::max<long>(1, c.rate / 10);
  std::vector<double> power(static_cast<size_t>((count + step - 1) / step), 0.0);
  for (int ch = 0; ch < c.channels; ++ch) {
    // New filters for each channel, so no state leaks from one into the next.
    auto [shelf, highpass] = kWeighting(c.rate);
    for (long i = 0; i < count; ++i) {
      const double y = highpass.step(shelf.step(c.at(from + i, ch)));
      // Holds sums, not means; the division by length happens when blocks are formed. Channels are
      // added with equal weight.
      power[static_cast<size_t>(i / step)] += y * y;
    }
  }
  auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; };
  std::vector<double> blocks;
  // Under 400 ms there is no full block, so the whole range counts as one.
  if (count < 4 * step) {
    double sum = 0;
    for (double p : power) sum += p;
    blocks.push_back(sum / static_cast<double>(count));
  } else {
    for (size_t b = 0; b + 4 <= power.size(); ++b) {
      // The last step may be partial. At 48000 Hz, 20000 frames make five steps of 4800; the
      // second block then covers 15200 frames, not 19200.
      const long len = std::min<long>(4 * step, count - static_cast<long>(b) * step);
      blocks.push_back((power[b] + power[b + 1] + power[b + 2] + power[b + 3]) / static_cast<double>(len));
    }
  }
  // Averages energy, not decibels, over the blocks above the gate.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (lufs(z) > gate) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return -70;
  // The second gate sits 10 below the first mean. With half the blocks at -20 and half at -50, the
  // first mean is about -23, the gate about -33, and the result -20.
  const double result = lufs(gatedMean(lufs(absolute) - 10.0));
  return std::max(result, -70.0);
}

// Looks at stored samples only, not at peaks between them: 0.5 gives about -6.02. Silence or an
// empty clip gives -200.
double peakDb(const Clip& c) {
  float peak = 0;
  for (float s : c.samples) peak = std::max(peak, std::fabs(s));
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

// The largest absolute mean of any channel, over the whole clip or any one-second window. The
// windows catch offsets that cancel out: one second at 0.1 followed by one at -0.1 averages 0
// overall but still yields 0.1.
double offset(const Clip& c) {
  const long n = c.frames(), window = std::min<long>(n, c.rate);
  double worst = 0;
  if (n < 1 || c.channels < 1) return 0;
  for (int ch = 0; ch < c.channels; ++ch) {
    double whole = 0, sum = 0;
    for (long i = 0; i < n; ++i) {
      whole += c.at(i, ch);
      sum += c.at(i, ch);
      // Removing the sample that leaves the window keeps this a single pass.
      if (i >= window) sum -= c.at(i - window, ch);
      if (i + 1 >= window) worst = std::max(worst, std::fabs(sum) / static_cast<double>(window));
    }
    worst = std::max(worst, std::fabs(whole) / static_cast<double>(n));
  }
  return worst;
}

// Compares the jump from the loop's last frame back to its first with the jumps found inside the
// loop. Without a loop length the whole clip is the loop.
Seam seam(const Clip& c) {
  Seam s;
  const long start = c.loopLength > 0 ? c.loopStart : 0;
  const long end = c.loopLength > 0 ? std::min(c.frames(), c.loopStart + c.loopLength) : c.frames();
  // At least two frames guarantee one jump, so nth below points at a real element.
  if (c.channels < 1 || end - start < 2) return s;
  std::vector<float> jumps;
  jumps.reserve(static_cast<size_t>((end - start) * c.channels));
  for (int ch = 0; ch < c.channels; ++ch) {
    s.step = std::max(s.step, static_cast<double>(std::fabs(c.at(start, ch) - c.at(end - 1, ch))));
    for (long i = start + 1; i < end; ++i) jumps.push_back(std::fabs(c.at(i, ch) - c.at(i - 1, ch)));
  }
  // The 99.9th percentile, so a few clicks do not set the norm: of 10001 jumps, index 9990 is
  // taken and the ten largest are passed over.
  auto nth = jumps.begin() + static_cast<long>(static_cast<double>(jumps.size() - 1) * 0.999);
  std::nth_element(jumps.begin(), nth, jumps.end());
  s.typical = *nth;
  // Ten milliseconds at each end, or half the loop if that is shorter, so head and tail never
  // overlap.
  const long w = std::min<long>(c.rate / 100, (end - start) / 2);
  double head = 0, tail = 0;
  for (long i = 0; i < w; ++i)
    for (int ch = 0; ch < c.channels; ++ch) {
      head += static_cast<double>(c.at(start + i, ch)) * c.at(start + i, ch);
      tail += static_cast<double>(c.at(end - 1 - i, ch)) * c.at(end - 1 - i, ch);
    }
  // Positive when the end is louder than the start. The small terms keep silence from dividing by
  // zero or taking the log of zero.
  s.levelDb = 10.0 * std::log10((tail + 1e-12) / (head + 1e-12));
  return s;
}

// Sums the squared output of a band-pass centred on hz over all channels. It is a total, not a
// mean, so it grows with the clip's length.
double bandEnergy(const Clip& c, double hz) {
  const double pi = 3.14159265358979323846;
  const double w = 2 * pi * hz / c.rate, q = 4.32;  // a third of an octave
  const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  double e = 0;
  for (int ch = 0; ch < c.channels; ++ch) {
    Biquad band{alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
    for (long i = 0; i < c.frames(); ++i) {
      const double y = band.step(c.at(i, ch));
      e += y * y;
    }
  }
  return e;
}

std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace audio
