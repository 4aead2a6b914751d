#pragma once
// A sound clip as the game ships it (WAV or Ogg Vorbis), and the measures its mastering and
// the tests share: loudness, peak, the first sample and the loop's seam.
#include <string>
#include <vector>

namespace audio {

struct Clip {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  long loopStart = 0;          // frames; with loopLength > 0 the clip loops over
  long loopLength = 0;         // [loopStart, loopStart + loopLength)
  long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
  float at(long frame, int channel) const { return samples[static_cast<size_t>(frame * channels + channel)]; }
};

// A 16-bit or float PCM WAV, or an Ogg Vorbis file with its LOOPSTART/LOOPLENGTH comments.
bool readClip(const std::string& path, Clip& out, std::string* error);
// 16-bit PCM.
bool writeWav(const std::string& path, const Clip& clip, std::string* error);
// Ogg Vorbis at a quality (-0.1..1), the loop as LOOPSTART/LOOPLENGTH comments (SDL_mixer
// reads them and loops without a gap); the serial number comes from the title, so the same
// samples always give the same bytes.
bool writeOgg(const std::string& path, const Clip& clip, double quality, const std::string& title,
              std::string* error);

// Integrated loudness in LUFS (ITU-R BS.1770: K-weighting, 400 ms blocks, the absolute and
// relative gates) of frames [from, from + count); a span shorter than one block is one block
// of its own length. -70 for silence.
double loudness(const Clip& c, long from, long count);
inline double loudness(const Clip& c) { return loudness(c, 0, c.frames()); }

// The largest sample's magnitude, in dB of full scale.
double peakDb(const Clip& c);

// The DC offset: the largest mean of one channel, over the whole clip or over any second of it
// (a slowly wandering offset shows in the second's mean even where the whole clip's is small).
// Music and effects average to zero; an offset wastes headroom and clicks where a clip starts.
double offset(const Clip& c);

struct Seam {
  double step = 0;     // the largest jump from the loop's last frame to its first, any channel
  double typical = 0;  // the 99.9th percentile of the jumps between neighbouring frames inside the loop
  double levelDb = 0;  // the level of the loop's last 10 ms against its first 10 ms
};
// For a clip without a loop: its end against its start.
Seam seam(const Clip& c);

// The energy of a third-octave band around `hz` (a band-pass biquad), both channels summed.
double bandEnergy(const Clip& c, double hz);

// "-16.0 LUFS"-like numbers as text, for tables.
std::string fixed(double v, int decimals);

}  // namespace audio
