// audioclip: renders the game's clips from MIDI scores through FluidSynth, masters them and
// measures what is shipped (tools/audio/render.sh runs it for every clip).
//   audioclip render SCORE.mid --soundfont SF2 -o OUT.ogg|OUT.wav [--quality Q]
//   audioclip master IN.wav -o OUT.ogg|OUT.wav [--quality Q]   (an effect from the synthesiser)
//   audioclip measure CLIP...                (a Markdown table of the clips)
//   audioclip compare SOURCE.wav CODED.ogg   (what a codec took away: its noise, its bandwidth)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clip.h"
#include "fluid_render.h"
#include "master.h"
#include "smf.h"

namespace {

constexpr int kRate = 48000;   // the rate the game opens its sound device at
constexpr long kBlock = 64;    // FluidSynth's block: loop passes sit a whole number of blocks apart
constexpr double kEffectTail = 0.9;  // seconds an effect may ring after its last note
constexpr double kSeamFrom = 1;  // seconds into the loop where its seam may fall
constexpr long kLead = 512;  // frames of silence before the first note, so a clip starts on silence
constexpr double kHighPass = 20;  // Hz: below hearing, where the render's slow offset lives

int usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: audioclip render SCORE.mid --soundfont SF2 -o OUT [--quality Q]\n"
               "       audioclip master IN.wav -o OUT [--quality Q]\n"
               "       audioclip measure CLIP...\n"
               "       audioclip compare SOURCE.wav CODED.ogg\n");
  return to == stdout ? 0 : 2;
}

long frameOf(double seconds) { return std::lround(seconds * kRate); }
long blocks(double seconds) { return std::lround(seconds * kRate / kBlock) * kBlock; }

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
  return n.substr(0, n.rfind('.'));
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A one-shot: from its first frame to where it has faded 50 dB below its peak, at most
// kEffectTail after its last note, faded out over 60 ms.
void finishEffect(audio::Clip& c, long lastNote) {
  audio::highPass(c, kHighPass);
  long end = audio::soundingEnd(c, audio::peakDb(c) - 50, lastNote) + c.rate / 100;
  end = std::min({end, lastNote + frameOf(kEffectTail), c.frames()});
  c.samples.resize(static_cast<size_t>(end * c.channels));
  audio::fadeIn(c, c.rate / 500);
  audio::fadeOut(c, std::min<long>(c.rate * 6 / 100, c.frames() / 4));
  audio::master(c, 0, c.frames());
}

// The room a score asks for: its largest reverb send (controller 91).
double room(const audio::MidiScore& m) {
  int send = 0;
  for (const audio::MidiEvent& e : m.events)
    if ((e.status & 0xf0) == 0xb0 && e.data1 == 91) send = std::max<int>(send, e.data2);
  return send / 127.0 * 0.4;
}

bool write(const std::string& out, const audio::Clip& c, double quality, std::string* error) {
  return endsWith(out, ".ogg") ? audio::writeOgg(out, c, quality, nameOf(out), error) : audio::writeWav(out, c, error);
}

int render(const std::string& score, const std::string& soundfont, const std::string& out, double quality) {
  audio::MidiScore m;
  std::string error;
  if (!audio::readMidi(score, m, &error)) {
    std::fprintf(stderr, "audioclip: %s\n", error.c_str());
    return 1;
  }
  std::vector<audio::Scheduled> events;
  auto add = [&](const audio::MidiEvent& e, long frame) {
    events.push_back({frame, e.noteOn() ? 1 : 0, e.status, e.data1, e.data2});
  };
  audio::Clip c;
  if (m.loopEnd > 0) {
    // Three passes of the loop. The second, which the first rang into, is the loop, cut at a
    // seam in its first bar where the render repeats itself in the third and the level runs on
    // evenly; the first pass leads into it, so the clip starts on silence and the seam has
    // exactly the sound of the loop's end ringing into its start.
    const long pre = kLead + blocks(m.loopStart), length = blocks(m.loopEnd - m.loopStart);
    for (const audio::MidiEvent& e : m.events) {
      if (e.seconds < m.loopStart) add(e, kLead + frameOf(e.seconds));
      else if (e.seconds < m.loopEnd || (e.seconds <= m.loopEnd && !e.noteOn()))
        for (long k = 0; k < 3; ++k) add(e, pre + k * length + frameOf(e.seconds - m.loopStart));
    }
    audio::Clip r;
    if (!audio::renderEvents(soundfont, kRate, events, pre + 3 * length, r, &error)) {
      std::fprintf(stderr, "audioclip: %s\n", error.c_str());
      return 1;
    }
    audio::addRoom(r, room(m));
    audio::highPass(r, kHighPass);
    const int meter = m.beatsPerBar.empty() ? 4 : m.beatsPerBar.front();
    const long bar = frameOf(meter * m.secondsPerBeatAtLoopStart);
    const long seam = audio::quietestSeam(r, pre + length + frameOf(kSeamFrom), bar, length);
    const double drift = audio::periodicError(r, seam - r.rate / 100, 2 * r.rate, length);
    audio::master(r, seam, length);
    // The clip: the first pass up to the seam, blending over 100 ms into the second pass (the
    // same notes, with the tails of a pass before them), then the second pass for one loop.
    const long start = seam - length, blend = r.rate / 10;
    c = r;
    c.samples.resize(static_cast<size_t>((start + length) * 2));
    for (long t = start - blend; t < start + length; ++t) {
      const double a = t >= start ? 1.0 : 0.5 - 0.5 * std::cos(3.14159265358979 * (t - start + blend) / blend);
      for (int ch = 0; ch < 2; ++ch)
        c.samples[static_cast<size_t>(t * 2 + ch)] =
            static_cast<float>((1 - a) * r.at(t, ch) + a * r.at(t + length, ch));
    }
    c.loopStart = start;
    c.loopLength = length;
    audio::fadeIn(c, c.rate / 500);
    std::printf("%-18s loop %.3f s from %.3f s; the render repeats itself at the seam to %.0f dBFS\n",
                nameOf(out).c_str(), static_cast<double>(length) / kRate, static_cast<double>(start) / kRate,
                20 * std::log10(drift + 1e-9));
  } else {
    for (const audio::MidiEvent& e : m.events) add(e, kLead + frameOf(e.seconds));
    if (!audio::renderEvents(soundfont, kRate, events, kLead + frameOf(m.endSeconds + 4), c, &error)) {
      std::fprintf(stderr, "audioclip: %s\n", error.c_str());
      return 1;
    }
    audio::addRoom(c, room(m));
    finishEffect(c, kLead + frameOf(m.endSeconds));
  }
  if (!write(out, c, quality, &error)) {
    std::fprintf(stderr, "audioclip: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int master(const std::string& in, const std::string& out, double quality) {
  audio::Clip c;
  std::string error;
  if (!audio::readClip(in, c, &error)) {
    std::fprintf(stderr, "audioclip: %s\n", error.c_str());
    return 1;
  }
  if (c.rate != kRate || c.channels < 1 || c.channels > 2) {
    std::fprintf(stderr, "audioclip: %s: %d channels at %d Hz; the game's clips are mono or stereo at %d Hz\n",
                 in.c_str(), c.channels, c.rate, kRate);
    return 1;
  }
  if (c.channels == 1) {  // the same sound on both sides
    audio::Clip stereo = c;
    stereo.channels = 2;
    stereo.samples.clear();
    for (float s : c.samples) stereo.samples.insert(stereo.samples.end(), {s, s});
    c = stereo;
  }
  c.samples.insert(c.samples.begin(), static_cast<size_t>(kLead * c.channels), 0.0f);
  finishEffect(c, c.frames());
  if (!write(out, c, quality, &error)) {
    std::fprintf(stderr, "audioclip: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int measure(const std::vector<std::string>& files) {
  std::printf("| clip | file | length | loudness | peak | offset | first sample | loop | seam: step / usual, level |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  int failed = 0;
  for (const std::string& f : files) {
    audio::Clip c;
    std::string error;
    if (!audio::readClip(f, c, &error)) {
      std::fprintf(stderr, "audioclip: %s\n", error.c_str());
      ++failed;
      continue;
    }
    const bool loop = c.loopLength > 0;
    const double rate = c.rate;
    const audio::Seam s = audio::seam(c);
    const double loud = loop ? audio::loudness(c, c.loopStart, c.loopLength) : audio::loudness(c);
    float first = 0;
    for (int ch = 0; ch < c.channels; ++ch) first = std::max(first, std::fabs(c.at(0, ch)));
    const std::string kind = std::string(endsWith(f, ".ogg") ? "Ogg" : "WAV") + ", " + std::to_string(c.channels) +
                             " ch, " + std::to_string(c.rate / 1000) + " kHz";
    std::printf("| `%s` | %s | %s s | %s LUFS | %s dBFS | %s | %s | %s | %s |\n", nameOf(f).c_str(), kind.c_str(),
                audio::fixed(c.frames() / rate, 2).c_str(), audio::fixed(loud, 1).c_str(),
                audio::fixed(audio::peakDb(c), 1).c_str(), audio::fixed(audio::offset(c), 4).c_str(),
                first == 0 ? "0" : (audio::fixed(20 * std::log10(first), 0) + " dBFS").c_str(),
                loop ? (audio::fixed(c.loopStart / rate, 2) + "–" + audio::fixed((c.loopStart + c.loopLength) / rate, 2) + " s").c_str()
                     : "—",
                loop ? (audio::fixed(s.step, 4) + " / " + audio::fixed(s.typical, 4) + ", " + audio::fixed(s.levelDb, 1) + " dB").c_str()
                     : "—");
  }
  return failed ? 1 : 0;
}

// The coding noise (the coded clip less its source, K-weighted loudness against the source's)
// and the bandwidth kept (the highest third-octave band, from 4 kHz up, that keeps at least
// half the source's energy): the measures the music's codec and quality were chosen by.
int compare(const std::string& source, const std::string& coded) {
  audio::Clip a, b;
  std::string error;
  if (!audio::readClip(source, a, &error) || !audio::readClip(coded, b, &error)) {
    std::fprintf(stderr, "audioclip: %s\n", error.c_str());
    return 1;
  }
  if (a.rate != b.rate || a.channels != b.channels || a.frames() != b.frames()) {
    std::fprintf(stderr, "audioclip: %s and %s differ in rate, channels or length\n", source.c_str(), coded.c_str());
    return 1;
  }
  audio::Clip noise = a;
  for (size_t i = 0; i < noise.samples.size(); ++i) noise.samples[i] = b.samples[i] - a.samples[i];
  const double nsr = audio::loudness(noise) - audio::loudness(a);
  double kept = 0;
  for (double f = 4000; f < 0.45 * a.rate; f *= std::pow(2.0, 1.0 / 3)) {
    if (audio::bandEnergy(b, f) >= 0.5 * audio::bandEnergy(a, f)) kept = f;
  }
  std::FILE* f = std::fopen(coded.c_str(), "rb");
  long bytes = 0;
  if (f) {
    std::fseek(f, 0, SEEK_END);
    bytes = std::ftell(f);
    std::fclose(f);
  }
  std::printf("%-18s %8ld bytes  %5.1f kbit/s  noise %6.1f LU  bandwidth %5.1f kHz\n", nameOf(coded).c_str(), bytes,
              bytes * 8.0 / (static_cast<double>(a.frames()) / a.rate) / 1000, nsr, kept / 1000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) return usage(stdout);
  if (argc < 3) return usage();
  const std::string cmd = argv[1];
  std::vector<std::string> files;
  std::string out, soundfont;
  double quality = 0.3;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) out = argv[++i];
    else if (a == "--soundfont" && i + 1 < argc) soundfont = argv[++i];
    else if (a == "--quality" && i + 1 < argc) quality = std::atof(argv[++i]);
    else if (!a.empty() && a[0] == '-') return usage();
    else files.push_back(a);
  }
  if (cmd == "measure" && !files.empty()) return measure(files);
  if (cmd == "compare" && files.size() == 2) return compare(files[0], files[1]);
  if (files.size() != 1 || out.empty()) return usage();
  if (cmd == "render" && !soundfont.empty()) return render(files[0], soundfont, out, quality);
  if (cmd == "master") return master(files[0], out, quality);
  return usage();
}
