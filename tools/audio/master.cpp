/*
 * Processes a Clip's samples in place and finds the frame where a periodic render can be cut into
 * a loop. Filter and reverb state is local to each call, so nothing carries over between clips.
 * For a loop, the renderer adds the room and the high-pass first, then has quietestSeam test
 * frames through periodicError, and only then sets the loudness over the loop found. The loudness
 * step repeats gain and limiter on a fresh copy until the measured level is close to the target.
 */
#include "master.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace audio {

namespace {

constexpr double kPi = 3.14159265358979323846;

void gain(Clip& c, double db) {
  const float g = static_cast<float>(std::pow(10.0, db / 20.0));
  for (float& s : c.samples) s *= g;
}

// The gain that keeps every frame at or below the ceiling: each frame's need, held by a
// sliding minimum over [t - hold, t + ahead], then averaged over ±ahead/2 so it moves smoothly.
void limit(Clip& c, double ceilingDb) {
  const long n = c.frames();
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  const long ahead = c.rate / 100, hold = c.rate * 6 / 100;
  std::vector<double> need(static_cast<size_t>(n), 1.0);
  bool any = false;
  for (long t = 0; t < n; ++t) {
    double peak = 0;
    for (int ch = 0; ch < c.channels; ++ch) peak = std::max(peak, static_cast<double>(std::fabs(c.at(t, ch))));
    // With a ceiling of -1 dB (0.891), a peak of 1.2 needs a gain of 0.743. The loudest channel
    // decides for all, so the stereo balance stays put.
    if (peak > ceiling) need[static_cast<size_t>(t)] = ceiling / peak, any = true;
  }
  if (!any) return;
  std::vector<double> held(static_cast<size_t>(n), 1.0);
  std::deque<long> window;  // indices of rising needs
  long u = 0;
  for (long s = 0; s < n; ++s) {
    for (; u < n && u <= s + ahead; ++u) {
      while (!window.empty() && need[static_cast<size_t>(window.back())] >= need[static_cast<size_t>(u)]) window.pop_back();
      window.push_back(u);
    }
    while (window.front() < s - hold) window.pop_front();
    // Needs rise from front to back, so the front is the smallest in reach. The newest index is
    // not before s, so the deque cannot be empty here.
    held[static_cast<size_t>(s)] = need[static_cast<size_t>(window.front())];
  }
  std::vector<double> sum(static_cast<size_t>(n) + 1, 0.0);
  for (long t = 0; t < n; ++t) sum[static_cast<size_t>(t) + 1] = sum[static_cast<size_t>(t)] + held[static_cast<size_t>(t)];
  const long half = ahead / 2;
  for (long t = 0; t < n; ++t) {
    const long a = std::max<long>(0, t - half), b = std::min<long>(n, t + half + 1);
    // Each held value averaged here already covers frame t, because half is shorter than both
    // ahead and hold. None exceeds need[t], so their mean keeps the ceiling too.
    const double env = (sum[static_cast<size_t>(b)] - sum[static_cast<size_t>(a)]) / static_cast<double>(b - a);
    for (int ch = 0; ch < c.channels; ++ch) c.samples[static_cast<size_t>(t * c.channels + ch)] *= static_cast<float>(env);
  }
}

double energy(const Clip& c, long from, long count) {
  double e = 0;
  for (long i = std::max<long>(0, from); i < std::min(c.frames(), from + count); ++i)
    for (int ch = 0; ch < c.channels; ++ch) e += static_cast<double>(c.at(i, ch)) * c.at(i, ch);
  return e;
}

// A delay line of buf.size() frames, fed back through a one-pole low-pass so that high tones die
// away sooner than low ones. buf must not be empty, as the index wraps by its size.
struct Comb {
  std::vector<float> buf;
  size_t at = 0;
  float store = 0;
  float step(float in, float feedback, float damp) {
    const float out = buf[at];
    store = out * (1 - damp) + store * damp;
    buf[at] = in + store * feedback;
    at = (at + 1) % buf.size();
    return out;
  }
};

struct AllPass {
  std::vector<float> buf;
  size_t at = 0;
  float step(float in) {
    const float held = buf[at];
    buf[at] = in + held * 0.5f;
    at = (at + 1) % buf.size();
    return held - in;
  }
};

}  // namespace

void highPass(Clip& c, double hz) {
  const double k = std::tan(kPi * hz / c.rate), q = std::sqrt(0.5);
  const double a0 = 1.0 + k / q + k * k;
  // The three b terms add up to zero, so a constant offset decays to nothing.
  const double b0 = 1.0 / a0, b1 = -2.0 / a0, b2 = 1.0 / a0;
  const double a1 = 2.0 * (k * k - 1.0) / a0, a2 = (1.0 - k / q + k * k) / a0;
  for (int ch = 0; ch < c.channels; ++ch) {
    double z1 = 0, z2 = 0;  // transposed direct form II
    for (long t = 0; t < c.frames(); ++t) {
      float& s = c.samples[static_cast<size_t>(t * c.channels + ch)];
      const double y = b0 * s + z1;
      z1 = b1 * s - a1 * y + z2;
      z2 = b2 * s - a2 * y;
      s = static_cast<float>(y);
    }
  }
}

void addRoom(Clip& c, double wet) {
  if (wet <= 0 || c.channels != 2) return;
  // Delays in frames at 44.1 kHz, scaled to the clip's rate: at 48 kHz 1116 becomes 1214, and the
  // right side's 1139 becomes 1239. The unequal lengths give each side its own echoes from the
  // same input.
  static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpasses[] = {556, 441, 341, 225};
  const double scale = c.rate / 44100.0;
  const int spread = 23;
  std::vector<Comb> comb[2];
  std::vector<AllPass> ap[2];
  for (int ch = 0; ch < 2; ++ch) {
    for (int d : combs) comb[ch].push_back({std::vector<float>(static_cast<size_t>((d + ch * spread) * scale), 0.0f)});
    for (int d : allpasses) ap[ch].push_back({std::vector<float>(static_cast<size_t>((d + ch * spread) * scale), 0.0f)});
  }
  const float feedback = 0.84f, damp = 0.2f;
  const float gain = static_cast<float>(wet * 3.0);
  for (long t = 0; t < c.frames(); ++t) {
    const float in = (c.at(t, 0) + c.at(t, 1)) * 0.015f;
    for (int ch = 0; ch < 2; ++ch) {
      float out = 0;
      for (Comb& k : comb[ch]) out += k.step(in, feedback, damp);
      for (AllPass& a : ap[ch]) out = a.step(out);
      c.samples[static_cast<size_t>(t * 2 + ch)] += out * gain;
    }
  }
}

void master(Clip& c, long from, long count, double target, double ceilingDb) {
  const Clip raw = c;
  double applied = target - loudness(raw, from, count);
  // The limiter takes a little loudness off the loudest clips; a few rounds find the gain
  // that ends on the target.
  for (int round = 0; round < 4; ++round) {
    // Starting from raw keeps gain and limiting from piling up. If 4 dB lands 0.3 LU short, the
    // next round applies 4.3 dB to the untouched samples.
    c = raw;
    gain(c, applied);
    limit(c, ceilingDb);
    const double miss = target - loudness(c, from, count);
    if (std::fabs(miss) < 0.05) break;
    applied += miss;
  }
}

// Frame 0 gets a gain of exactly 0. With zero frames the loop is skipped, and its division with
// it.
void fadeIn(Clip& c, long frames) {
  frames = std::min(frames, c.frames());
  for (long i = 0; i < frames; ++i) {
    const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(frames)));
    for (int ch = 0; ch < c.channels; ++ch) c.samples[static_cast<size_t>(i * c.channels + ch)] *= g;
  }
}

void fadeOut(Clip& c, long frames) {
  const long n = c.frames();
  frames = std::min(frames, n);
  for (long i = 0; i < frames; ++i) {
    const long t = n - 1 - i;
    const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(frames)));
    for (int ch = 0; ch < c.channels; ++ch) c.samples[static_cast<size_t>(t * c.channels + ch)] *= g;
  }
}

// Scans from the back, so pauses inside the sound do not cut it short. The result is not capped to
// the clip's length when minimum lies beyond it; finishEffect does that itself.
long soundingEnd(const Clip& c, double db, long minimum) {
  const float threshold = static_cast<float>(std::pow(10.0, db / 20.0));
  for (long t = c.frames() - 1; t >= 0; --t)
    for (int ch = 0; ch < c.channels; ++ch)
      if (std::fabs(c.at(t, ch)) > threshold) return std::max(t + 1, minimum);
  return minimum;
}

// from must lie at least 10 ms into the clip, since periodicError reads from that far before each
// candidate.
long quietestSeam(const Clip& c, long from, long bar, long length) {
  const long w = c.rate / 100;
  long fallback = from;
  double fallbackError = 1e9;
  // Bar by bar from `from`, until the render repeats itself one loop later (long tails of the
  // first pass, which nothing rang into, need a few bars).
  for (long start = from; start + bar + 2 * c.rate + length <= c.frames() && start < from + 8 * bar; start += bar) {
    std::vector<std::pair<double, long>> candidates;
    for (long t = start; t < start + bar; t += w / 10) {
      const double before = energy(c, t - w, w) + 1e-12, after = energy(c, t, w) + 1e-12;
      candidates.push_back({std::fabs(10.0 * std::log10(after / before)), t});
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [diff, t] : candidates) {
      // The list is sorted by level step, so the rest of this bar is rougher still and the next
      // bar gets its turn.
      if (diff > 1.0) break;
      // What rings on after the seam must be what the loop's end leaves ringing: the render
      // repeats itself there, to the last bit (-100 dB for 2 s).
      const double e = periodicError(c, t - w, 2 * c.rate, length);
      if (e < 1e-5) return t;
      if (e < fallbackError) fallbackError = e, fallback = t;
    }
  }
  // No candidate repeated closely enough: this is the best one tried, or from itself if none was
  // within 1 dB.
  return fallback;
}

// Pairs reaching past the clip's end are left out; if no pair remains the result is 0, the same as
// for a perfect repeat.
double periodicError(const Clip& c, long from, long span, long length) {
  double worst = 0;
  for (long t = from; t < from + span && t + length < c.frames(); ++t)
    for (int ch = 0; ch < c.channels; ++ch)
      worst = std::max(worst, static_cast<double>(std::fabs(c.at(t, ch) - c.at(t + length, ch))));
  return worst;
}

}  // namespace audio
