// The instruments: small additive and filtered-noise voices, tuned to sound soft and round at
// 22 kHz. Everything is deterministic: the noise comes from a fixed generator seeded per note.
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rng {
  uint32_t s;
  // A state of 0 would stay 0 under these shifts and give no noise, so a zero seed is replaced.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  double next() {  // white noise in [-1, 1)
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<double>(s) / 2147483648.0 - 1.0;
  }
};

// Topology-preserving state-variable filter: stable at any cutoff below Nyquist.
struct Svf {
  // The filter's memory from sample to sample; each note starts with a fresh one.
  double ic1 = 0, ic2 = 0;
  // The three outputs for the latest sample, all set by one run(), so the caller picks the one it
  // wants.
  double low = 0, band = 0, high = 0;
  void run(double x, double cutoff, double q, double rate) {
    // The clamp keeps the tangent away from half the rate, where it has no bound: at 22050 Hz the
    // highest cutoff used is 9922.5.
    const double g = std::tan(kPi * std::clamp(cutoff, 20.0, rate * 0.45) / rate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
};

// One sine of a voice: its frequency as a multiple of the note's, and its strength.
struct Partial {
  double ratio, amp, decayScale;  // decay time = tau × decayScale
};

// Attack and release are in seconds and tau is the time constant of the decay, while sustain is a
// share of the peak. A tau of 1e9 means no audible decay.
struct Voice {
  double attack, tau, sustain, release;
  std::vector<Partial> partials;
};

// Harmonic series with amplitudes 1/n^tilt (odd only for square and triangle shapes).
std::vector<Partial> series(int count, double tilt, bool oddOnly, double decayFall) {
  std::vector<Partial> p;
  // k counts the partials kept and n the harmonic number, so an odd-only series of 6 runs 1, 3, 5,
  // 7, 9, 11 and not just up to 5.
  for (int n = 1, k = 0; k < count; ++n) {
    if (oddOnly && n % 2 == 0) continue;
    p.push_back({static_cast<double>(n), 1.0 / std::pow(n, tilt), 1.0 / (1.0 + decayFall * (n - 1))});
    ++k;
  }
  return p;
}

// Fills in an instrument's defaults, which the track's parameters may replace later. Noise, voice
// and drums are known names but have no partials, as they have functions of their own. On an
// unknown name it returns false and leaves v alone.
bool voiceOf(const std::string& inst, Voice& v) {
  if (inst == "sine") v = {0.01, 1e9, 1, 0.05, {{1, 1, 1}}};
  else if (inst == "musicbox") v = {0.003, 0.9, 0, 0.6, {{1, 1, 1}, {2, 0.3, 0.5}, {3, 0.08, 0.3}, {5.1, 0.04, 0.15}}};
  else if (inst == "bell") v = {0.004, 1.4, 0, 1.0, {{1, 1, 1}, {2.76, 0.32, 0.45}, {5.40, 0.12, 0.25}, {8.93, 0.05, 0.12}}};
  else if (inst == "marimba") v = {0.002, 0.4, 0, 0.25, {{1, 1, 1}, {4.0, 0.3, 0.22}, {9.2, 0.07, 0.08}}};
  else if (inst == "harp") v = {0.003, 0.6, 0, 0.3, series(8, 1.3, false, 0.6)};
  else if (inst == "flute") v = {0.05, 0.6, 0.8, 0.12, {{1, 1, 1}, {2, 0.18, 1}, {3, 0.06, 1}}};
  else if (inst == "pad") v = {0.35, 1.0, 0.85, 0.8, series(10, 1.6, false, 0)};
  else if (inst == "bass") v = {0.008, 0.35, 0.55, 0.08, {{1, 1, 1}, {2, 0.25, 0.8}, {3, 0.1, 0.6}}};
  else if (inst == "tri") v = {0.005, 0.3, 0.6, 0.05, series(6, 2.0, true, 0)};
  else if (inst == "square") v = {0.005, 0.25, 0.5, 0.05, series(8, 1.4, true, 0.2)};
  else if (inst == "noise" || inst == "voice" || inst == "drums") v = {0.01, 1e9, 1, 0.05, {}};
  else return false;
  return true;
}

// Attack, decay toward the sustain level, and a smooth release after the note's end.
double envelope(double t, double held, const Voice& v) {
  double e;
  // With an attack of 0 this test fails from the first sample, so nothing is divided by 0.
  if (t < v.attack) e = t / v.attack;
  else e = v.sustain + (1 - v.sustain) * std::exp(-(t - v.attack) / v.tau);
  if (t > held) {
    // The release multiplies the decay still under way, so the level does not jump when the note
    // ends. Halfway through it is down to a quarter. A release of 0 makes x infinite just after
    // the end and gives silence.
    const double x = (t - held) / v.release;
    if (x >= 1) return 0;
    e *= (1 - x) * (1 - x);
  }
  return e;
}

// Frequency at a point of the note (0..1) for a glide through several pitches, even in pitch.
double glideAt(const std::vector<double>& hz, double u) {
  // The list must not be empty, as the sizes below would wrap round; listAt() checks that before
  // it calls.
  if (hz.size() == 1) return hz[0];
  const double pos = std::clamp(u, 0.0, 1.0) * static_cast<double>(hz.size() - 1);
  const size_t i = std::min(static_cast<size_t>(pos), hz.size() - 2);
  const double f = pos - static_cast<double>(i);
  // Even steps in pitch are ratios, so halfway from 200 to 800 Hz is 400, not 500. Every entry
  // must be above 0.
  return hz[i] * std::pow(hz[i + 1] / hz[i], f);
}

double listAt(const std::vector<double>& pts, double u, double fallback) {
  if (pts.empty()) return fallback;
  return glideAt(pts, u);
}

// Drops what falls past the end of the buffer, so the voices need not check their length against
// it.
void add(std::vector<double>& buf, size_t at, size_t i, double v) {
  if (at + i < buf.size()) buf[at + i] += v;
}

// Pitched voices built from partials, with optional vibrato and detuned copies.
void pitched(const Track& tr, const Voice& base, const Note& n, double spb, int rate, std::vector<double>& buf) {
  Voice v = base;
  v.attack = tr.param("attack", v.attack);
  v.tau = tr.param("decay", v.tau);
  v.sustain = tr.param("sustain", v.sustain);
  v.release = tr.param("release", v.release);
  // The gate shortens how long the note is held but not when it starts; the release comes on top.
  const double held = n.beats * spb * tr.param("gate", 1.0);
  const double total = held + v.release;
  const double vib = tr.param("vibrato", tr.instrument == "flute" ? 0.004 : 0.0);
  const double cutoff = tr.param("cutoff", 0);
  const int copies = tr.instrument == "pad" ? 3 : 1;
  const double detune = tr.param("detune", tr.instrument == "pad" ? 0.004 : 0.0);
  const double nyq = rate * 0.45;
  // First sample of the note: beat 4 at half a second a beat and 22050 Hz is 44100.
  const size_t at = static_cast<size_t>(std::llround(n.beat * spb * rate));
  const size_t len = static_cast<size_t>(total * rate);
  // The highest pitch of a glide decides for the whole note which partials sound and how much the
  // cutoff takes off, so none drops out midway.
  double maxF = 0;
  for (double f : n.pitches) maxF = std::max(maxF, f);
  const double gain = n.velocity / copies;
  for (int c = 0; c < copies; ++c) {
    // The three copies of a pad sit at 0.996, 1 and 1.004 of the pitch by default.
    const double det = copies == 1 ? 1.0 : 1.0 + detune * (c - 1);
    for (const Partial& p : v.partials) {
      // Leaves out partials that would fold back as false tones: at 22050 Hz a 2000 Hz bell loses
      // its 8.93 partial, since 17860 is over the 9922.5 limit.
      if (maxF * p.ratio * det >= nyq) continue;
      double amp = p.amp;
      if (cutoff > 0) {
        const double x = maxF * p.ratio / cutoff;
        // A gentle low-pass applied to the amplitudes: half at the cutoff, a fifth at twice the
        // cutoff.
        amp /= 1 + x * x;
      }
      Voice pv = v;
      pv.tau = v.tau * p.decayScale;
      double phase = 0.25 * c;  // copies start apart, so they do not sum into a click
      for (size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The glide spans the held part, and glideAt() clamps, so the release stays on the last
        // pitch.
        double f = glideAt(n.pitches, t / std::max(held, 1e-6)) * p.ratio * det;
        // Vibrato waits 0.15 s and grows over the next 0.3, so short notes stay straight.
        if (vib > 0 && t > 0.15) f *= 1 + vib * std::min(1.0, (t - 0.15) / 0.3) * std::sin(2 * kPi * 5.2 * t);
        // Phase is summed step by step instead of taken as f times t, which would jump whenever f
        // changes.
        phase += f / rate;
        add(buf, at, i, gain * amp * envelope(t, held, pv) * std::sin(2 * kPi * phase));
      }
    }
  }
}

// Filtered noise gliding through the cutoffs of "cutoff" (a list); bandpass, lowpass or highpass.
void noise(const Track& tr, const Voice& base, const Note& n, double spb, int rate, uint32_t seed,
           std::vector<double>& buf) {
  Voice v = base;
  v.attack = tr.param("attack", 0.01);
  v.tau = tr.param("decay", 1e9);
  v.sustain = tr.param("sustain", 1);
  v.release = tr.param("release", 0.05);
  const double held = n.beats * spb;
  // Here the cutoff is a list swept over the note, while pitched() reads one number under the same
  // name. Without it the filter stays at 1500 Hz.
  const std::vector<double> cut = tr.list("cutoff");
  const double q = tr.param("q", 1.0);
  const std::string mode = tr.params.count("mode") ? tr.params.at("mode") : "band";
  const size_t at = static_cast<size_t>(std::llround(n.beat * spb * rate));
  const size_t len = static_cast<size_t>((held + v.release) * rate);
  Rng rng(seed);
  Svf f;
  for (size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / rate;
    f.run(rng.next(), listAt(cut, t / held, 1500), q, rate);
    const double y = mode == "low" ? f.low : mode == "high" ? f.high : f.band;
    add(buf, at, i, n.velocity * y * envelope(t, held, v));
  }
}

// A small singing voice: a buzz whose harmonics pass two moving resonances (vowels), for the
// intro's cat.
void voice(const Track& tr, const Note& n, double spb, int rate, std::vector<double>& buf) {
  Voice v{tr.param("attack", 0.04), tr.param("decay", 1e9), tr.param("sustain", 1), tr.param("release", 0.15), {}};
  const double held = n.beats * spb;
  const std::vector<double> f1 = tr.list("f1"), f2 = tr.list("f2");
  const size_t at = static_cast<size_t>(std::llround(n.beat * spb * rate));
  const size_t len = static_cast<size_t>((held + v.release) * rate);
  const double nyq = rate * 0.45;
  // One running phase for each harmonic, kept between samples so that the glide and the vibrato
  // stay smooth.
  std::vector<double> phase(40, 0.0);
  for (size_t i = 0; i < len; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double u = t / held;
    double f0 = glideAt(n.pitches, u);
    f0 *= 1 + 0.006 * std::sin(2 * kPi * 6.0 * t);
    const double r1 = listAt(f1, u, 600), r2 = listAt(f2, u, 1800);
    double s = 0;
    for (int h = 1; h <= 40; ++h) {
      const double fh = f0 * h;
      // Harmonics only rise with h, so the first one too high ends the loop.
      if (fh >= nyq) break;
      phase[static_cast<size_t>(h - 1)] += fh / rate;
      // Distances are in octaves, so a resonance is equally wide at any pitch: half an octave from
      // the first leaves exp(-2), about 0.14. The 0.02 keeps far harmonics faintly there.
      const double d1 = std::log2(fh / r1), d2 = std::log2(fh / r2);
      const double shape = std::exp(-d1 * d1 * 8) + 0.6 * std::exp(-d2 * d2 * 10) + 0.02;
      s += shape / h * std::sin(2 * kPi * phase[static_cast<size_t>(h - 1)]);
    }
    add(buf, at, i, n.velocity * s * envelope(t, held, v));
  }
}

void drum(const Note& n, double spb, int rate, uint32_t seed, std::vector<double>& buf) {
  const size_t at = static_cast<size_t>(std::llround(n.beat * spb * rate));
  Rng rng(seed);
  Svf f;
  const std::string& d = n.drum;
  // A drum's length depends on its kind and not on the note's beats.
  const double len = d == "k" ? 0.45 : d == "o" ? 0.5 : d == "c" || d == "s" ? 0.35 : 0.2;
  double phase = 0;
  for (size_t i = 0, end = static_cast<size_t>(len * rate); i < end; ++i) {
    const double t = static_cast<double>(i) / rate;
    double y = 0;
    if (d == "k") {  // soft kick: a falling sine with a little click
      // Falls from 155 Hz at the start toward 45.
      phase += (45 + 110 * std::exp(-t / 0.03)) / rate;
      y = std::sin(2 * kPi * phase) * std::exp(-t / 0.16) + 0.15 * rng.next() * std::exp(-t / 0.002);
    } else if (d == "s") {  // brushed snare
      f.run(rng.next(), 2000, 0.8, rate);
      phase += 185.0 / rate;
      y = 0.7 * f.band * std::exp(-t / 0.08) + 0.35 * std::sin(2 * kPi * phase) * std::exp(-t / 0.04);
    } else if (d == "h" || d == "o") {  // hats, closed and open
      f.run(rng.next(), 7000, 0.7, rate);
      y = 0.5 * f.high * std::exp(-t / (d == "h" ? 0.022 : 0.14));
    } else if (d == "c") {  // clap: three bursts and a tail
      f.run(rng.next(), 1300, 1.2, rate);
      double e = 0;
      // The bursts and the tail are joined by taking the larger, not the sum, so the envelope
      // stays at 1 or below.
      for (double b : {0.0, 0.011, 0.022})
        if (t >= b) e = std::max(e, std::exp(-(t - b) / 0.006));
      if (t >= 0.033) e = std::max(e, 0.7 * std::exp(-(t - 0.033) / 0.09));
      y = 1.4 * f.band * e;
    } else if (d == "t") {  // rim tick
      phase += 1700.0 / rate;
      f.run(rng.next(), 3000, 1.0, rate);
      y = 0.6 * std::sin(2 * kPi * phase) * std::exp(-t / 0.012) + 0.3 * f.band * std::exp(-t / 0.008);
    } else if (d == "sh") {  // shaker
      f.run(rng.next(), 5200, 0.7, rate);
      const double e = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.045);
      y = 0.8 * f.band * e;
    } else {  // woodblocks, high and low
      const double base = d == "wb" ? 1050 : 700;
      phase += base / rate;
      y = 0.7 * std::sin(2 * kPi * phase) * std::exp(-t / 0.05) + 0.2 * std::sin(2 * kPi * phase * 2.6) * std::exp(-t / 0.02);
    }
    add(buf, at, i, n.velocity * y);
  }
}

// A small Freeverb: eight damped combs in parallel, then four allpasses.
void reverb(std::vector<double>& x, double wet, double room, int rate) {
  if (wet <= 0) return;
  // The delays below are counted in samples at 44100 Hz; at 22050 the first comb becomes 558 long,
  // the same time.
  const double scale = rate / 44100.0;
  const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int alls[4] = {556, 441, 341, 225};
  // Feedback must stay under 1 or the combs would grow without end: a room of 0 gives 0.7, a room
  // of 1 gives 0.98.
  const double feedback = 0.7 + 0.28 * room, damp = 0.35;
  std::vector<double> out(x.size(), 0.0);
  for (int c : combs) {
    std::vector<double> line(static_cast<size_t>(std::max(1, static_cast<int>(c * scale))), 0.0);
    double store = 0;
    size_t p = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const double y = line[p];
      // A one-pole low-pass inside the loop, so high tones die away sooner on each round.
      store = y * (1 - damp) + store * damp;
      line[p] = x[i] * 0.015 + store * feedback;
      out[i] += y;
      if (++p == line.size()) p = 0;
    }
  }
  for (int a : alls) {
    std::vector<double> line(static_cast<size_t>(std::max(1, static_cast<int>(a * scale))), 0.0);
    size_t p = 0;
    for (double& s : out) {
      const double b = line[p];
      // Each allpass works in place on the output of the one before, smearing the echoes without
      // favouring a pitch.
      line[p] = s + b * 0.5;
      s = b - s;
      if (++p == line.size()) p = 0;
    }
  }
  for (size_t i = 0; i < x.size(); ++i) x[i] += wet * 3.0 * out[i];
}

// Keeps peaks under full scale without a hard edge.
double softClip(double x) {
  // Below 0.8 nothing changes. Above it the curve goes on with the same slope and nears 1: an
  // input of 1.0 gives about 0.95.
  const double a = std::fabs(x);
  if (a < 0.8) return x;
  return std::copysign(0.8 + 0.2 * std::tanh((a - 0.8) / 0.2), x);
}

}  // namespace

bool knownInstrument(const std::string& name) {
  Voice v;
  return voiceOf(name, v);
}

// Renders each track into a buffer of its own and adds it to the mix at its volume, then applies
// the reverb, folds or trims the end, and sets the loudness. The order counts: the reverb runs
// before the end is dealt with, so its tail is folded or trimmed as well, and the level is
// measured on the finished length.
Rendered render(const Score& s) {
  const double spb = s.secondsPerBeat();
  const int rate = s.rate;
  const bool loop = s.loopBars > 0;
  double end = 0;
  for (const Track& t : s.tracks)
    for (const Note& n : t.notes) end = std::max(end, (n.beat + n.beats) * spb);
  // A loop's length comes from its bars, not its last note, so silence at the end is kept: 8 bars
  // of 4 beats at half a second are 16 s.
  const double loopLen = loop ? s.loopBars * s.meter * spb : end;
  const double tail = 4.0;  // releases and the room die away in this
  std::vector<double> mix(static_cast<size_t>((loopLen + tail) * rate) + 1, 0.0);
  uint32_t seed = 1;
  std::vector<std::pair<std::string, double>> stems;
  for (const Track& tr : s.tracks) {
    std::vector<double> buf(mix.size(), 0.0);
    Voice v;
    voiceOf(tr.instrument, v);
    for (const Note& n : tr.notes) {
      // Counts every note of every track, pitched ones too, so adding a note changes the noise of
      // those after it. Multiplying by an odd constant spreads the seeds without making two of
      // them equal.
      ++seed;
      if (tr.instrument == "drums") drum(n, spb, rate, seed * 2654435761u, buf);
      else if (tr.instrument == "noise") noise(tr, v, n, spb, rate, seed * 2654435761u, buf);
      else if (tr.instrument == "voice") voice(tr, n, spb, rate, buf);
      else pitched(tr, v, n, spb, rate, buf);
    }
    // A track's own low-pass ("lp"), for softening.
    if (double lp = tr.param("lp", 0); lp > 0) {
      // Coefficient of a one-pole filter: 2000 Hz at a rate of 22050 gives about 0.43, the share
      // of the gap that y closes with each sample.
      const double a = 1 - std::exp(-2 * kPi * lp / rate);
      double y = 0;
      for (double& x : buf) x = y += a * (x - y);
    }
    const double vol = tr.param("vol", 0.5);
    double sq = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      mix[i] += vol * buf[i];
      sq += vol * buf[i] * vol * buf[i];
    }
    // The level is taken before reverb and final gain and over the whole buffer, tail included, so
    // it is for comparing tracks with each other.
    stems.emplace_back(tr.name, std::sqrt(sq / static_cast<double>(mix.size())));
  }
  reverb(mix, s.reverb, s.room, rate);

  Rendered r;
  r.stems = std::move(stems);
  const size_t body = static_cast<size_t>(loopLen * rate);
  if (loop) {
    // What rings past the loop's end is heard again at its start when it loops.
    for (size_t i = body; i < mix.size(); ++i) mix[i - body] += mix[i];
    mix.resize(body);
  } else {
    // A one-shot ends where it has died away, with a short fade so it never clicks.
    size_t last = 0;
    double peak = 0;
    // The end is the last sample above a thousandth of the peak, or 60 dB down.
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    for (size_t i = 0; i < mix.size(); ++i)
      if (std::fabs(mix[i]) > peak * 1e-3) last = i;
    mix.resize(std::min(mix.size(), last + 1 + static_cast<size_t>(0.01 * rate)));
    const size_t fade = std::min(mix.size(), static_cast<size_t>(0.01 * rate));
    // Runs backward from the last sample, which is multiplied by 0, up to full level 10 ms
    // earlier.
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
  }
  // Loudness: loops to an even RMS, so the places sound alike in level; one-shots by peak.
  double peak = 0, sum = 0;
  for (double x : mix) {
    peak = std::max(peak, std::fabs(x));
    sum += x * x;
  }
  const double rms = mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
  double gain = 1;
  // The score's level means RMS for a loop and peak for a one-shot, with 0.12 and 0.7 when it is
  // not above 0. A loop measured at 0.03 gets a gain of 4; silence keeps 1, which avoids dividing
  // by 0.
  if (loop) gain = rms > 0 ? (s.level > 0 ? s.level : 0.12) / rms : 1;
  else gain = peak > 0 ? (s.level > 0 ? s.level : 0.7) / peak : 1;
  r.samples.resize(mix.size());
  sum = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    // Clipping comes after the gain and can lower the result a little, so peak and RMS are
    // measured again on what is handed back.
    const double y = softClip(mix[i] * gain);
    r.samples[i] = static_cast<float>(y);
    r.peak = std::max(r.peak, std::fabs(y));
    sum += y * y;
  }
  r.rms = mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
  return r;
}

}  // namespace synth
