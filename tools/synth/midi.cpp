// Writes a score as a type 1 Standard MIDI File, 480 ticks a beat.
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <utility>

namespace synth {

namespace {

constexpr int kTicks = 480;
constexpr int kDrumChannel = 9;
constexpr int kBendRange = 12;  // semitones, so a glide of up to an octave is one bend

// One message at an absolute tick. The bytes hold the whole message without its delta time, which
// chunk() works out once the events are in order.
struct Event {
  long tick;
  int order;  // at one tick: controllers, then note-offs, then note-ons
  std::vector<uint8_t> bytes;
};

// MIDI's variable-length number: 7 bits a byte, highest group first, the top bit set on all but
// the last. The groups are collected lowest first and then turned round: 480 becomes 0x83 0x60,
// and 0 is still one byte.
void varLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7f;
  while ((v >>= 7)) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7f));
  while (n) out.push_back(buf[--n]);
}

void be(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> meta(uint8_t type, const std::string& text) {
  std::vector<uint8_t> b = {0xff, type};
  varLen(b, static_cast<uint32_t>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

// Events may come in any order, as they are sorted here. The sort must be stable: controllers at
// one tick keep the order they were pushed in, which the bend-range messages rely on. Note-offs
// before note-ons keep a repeated note from being cut by the end of the one before.
std::vector<uint8_t> chunk(const char* id, const std::vector<Event>& evs) {
  std::vector<Event> sorted = evs;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
  std::vector<uint8_t> body;
  long last = 0;
  for (const Event& e : sorted) {
    varLen(body, static_cast<uint32_t>(e.tick - last));
    last = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // End of track, with a delta of 0; its four bytes count in the chunk's length.
  body.insert(body.end(), {0x00, 0xff, 0x2f, 0x00});
  std::vector<uint8_t> out(id, id + 4);
  be(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// An unknown name falls back to 37, the same key as "t".
int drumKey(const std::string& d) {
  static const std::map<std::string, int> keys = {{"k", 36}, {"s", 38}, {"h", 42}, {"o", 46}, {"c", 39},
                                                  {"t", 37}, {"sh", 70}, {"wb", 76}, {"wl", 77}};
  auto it = keys.find(d);
  return it == keys.end() ? 37 : it->second;
}

// Key number with its fraction kept: 440 Hz is 69, 880 Hz is 81. Needs a frequency above 0.
double key(double hz) { return 69 + 12 * std::log2(hz / 440.0); }

}  // namespace

int gmProgram(const std::string& instrument) {
  static const std::map<std::string, int> programs = {
      {"musicbox", 10}, {"bell", 8},   {"marimba", 12}, {"harp", 46}, {"flute", 73}, {"pad", 89},
      {"bass", 32},     {"tri", 79},   {"square", 80},  {"sine", 79}, {"drums", -1}};
  auto it = programs.find(instrument);
  return it == programs.end() ? -2 : it->second;
}

bool writeMidi(const std::string& path, const Score& s, std::string* error) {
  auto tickOf = [](double beat) { return std::lround(beat * kTicks); };
  std::vector<std::vector<uint8_t>> chunks;
  // The first track: tempo, meter and the loop.
  std::vector<Event> head;
  const std::string title = s.out.substr(0, s.out.rfind('.'));
  head.push_back({0, 0, meta(0x03, title)});
  // Tempo is stored as microseconds a beat in three bytes: 120 beats a minute is 500000, or 07 A1
  // 20.
  const uint32_t usPerBeat = static_cast<uint32_t>(std::lround(60e6 / s.tempo));
  head.push_back({0, 0, {0xff, 0x51, 0x03, static_cast<uint8_t>(usPerBeat >> 16), static_cast<uint8_t>(usPerBeat >> 8),
                         static_cast<uint8_t>(usPerBeat)}});
  // The 2 is a power of two, so the beat is a quarter note; then 24 MIDI clocks a click and 8
  // thirty-seconds a quarter.
  head.push_back({0, 0, {0xff, 0x58, 0x04, static_cast<uint8_t>(s.meter), 2, 24, 8}});
  if (s.loopBars > 0) {
    head.push_back({0, 0, meta(0x06, "loopStart")});
    head.push_back({tickOf(s.loopBars * s.meter), 0, meta(0x06, "loopEnd")});
  }
  chunks.push_back(chunk("MTrk", head));

  double loudest = 0;
  for (const Track& t : s.tracks) loudest = std::max(loudest, t.param("vol", 0.5));
  int channel = 0;
  int pitched = 0;
  for (const Track& t : s.tracks) {
    const int program = gmProgram(t.instrument);
    // The file is opened only after every track has been converted, so a refusal here leaves
    // nothing written.
    if (program == -2) {
      if (error) *error = s.file + ":" + std::to_string(t.line) + ": General MIDI has no \"" + t.instrument + "\"";
      return false;
    }
    int ch = kDrumChannel;
    if (program >= 0) {
      // Steps over the drum channel, which leaves room for 15 pitched tracks; all drum tracks
      // share channel 9 and use up none.
      if (channel == kDrumChannel) ++channel;
      if (channel > 15) {
        if (error) *error = s.file + ": more pitched tracks than MIDI channels";
        return false;
      }
      ch = channel++;
    }
    const uint8_t cc = static_cast<uint8_t>(0xb0 | ch);
    std::vector<Event> evs;
    evs.push_back({0, 0, meta(0x03, t.name)});
    if (program >= 0) evs.push_back({0, 0, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(program)}});
    // Volume: the synthesiser's levels are amplitudes, a MIDI volume's gain goes with its square.
    const double vol = std::sqrt(t.param("vol", 0.5) / std::max(loudest, 1e-6));
    // Scaled to the loudest track: at 0.2 beside 0.8 the root of a quarter is 0.5, giving 64. The
    // lower bound of 1 keeps a very quiet track from falling silent.
    evs.push_back({0, 0, {cc, 7, static_cast<uint8_t>(std::clamp<long>(std::lround(127 * vol), 1, 127))}});
    // A little width: the first tune in the middle, the others to either side.
    const int pan = program < 0 || pitched == 0 ? 64 : (pitched % 2 ? 46 : 82);
    if (program >= 0) ++pitched;
    evs.push_back({0, 0, {cc, 10, static_cast<uint8_t>(pan)}});
    evs.push_back({0, 0, {cc, 91, static_cast<uint8_t>(std::clamp<long>(std::lround(s.reverb * 250), 0, 127))}});
    evs.push_back({0, 0, {cc, 93, 0}});
    const bool glides = std::any_of(t.notes.begin(), t.notes.end(), [](const Note& n) { return n.pitches.size() > 1; });
    // Controllers 101 and 100 select the parameter, then 6 and 38 set it to 12 semitones and 0
    // cents, so the order matters. Tracks without a glide send no bends and skip this.
    if (glides)  // the pitch-bend range (RPN 0)
      for (auto [ctl, value] : {std::pair<uint8_t, uint8_t>{101, 0}, {100, 0}, {6, kBendRange}, {38, 0}})
        evs.push_back({0, 0, {cc, ctl, value}});
    const double gate = t.param("gate", 1.0);
    for (const Note& n : t.notes) {
      const long on = tickOf(n.beat);
      // At least one tick long, however short the gate makes the note.
      const long off = std::max(on + 1, tickOf(n.beat + n.beats * gate));
      // Full velocity maps to 108, which leaves some room for accents. It never reaches 0, because
      // a note-on with velocity 0 means note-off.
      const uint8_t vel = static_cast<uint8_t>(std::clamp<long>(std::lround(108 * n.velocity), 1, 127));
      if (program < 0) {
        const uint8_t k = static_cast<uint8_t>(drumKey(n.drum));
        evs.push_back({on, 2, {static_cast<uint8_t>(0x90 | ch), k, vel}});
        evs.push_back({off, 1, {static_cast<uint8_t>(0x80 | ch), k, 0}});
        continue;
      }
      const double k0 = key(n.pitches.front());
      const uint8_t k = static_cast<uint8_t>(std::clamp<long>(std::lround(k0), 0, 127));
      if (n.pitches.size() > 1) {  // a glide: the note bends through its pitches
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
          // Spreads 25 points evenly over the pitches: with three of them, step 18 is at 1.5,
          // halfway from the second to the third. Capping the index at the last pair lets the
          // final step land exactly on the last pitch.
          const double pos = static_cast<double>(i) / steps * (n.pitches.size() - 1);
          const size_t a = std::min(static_cast<size_t>(pos), n.pitches.size() - 2);
          const double semis = key(n.pitches[a]) + (key(n.pitches[a + 1]) - key(n.pitches[a])) * (pos - a) - k;
          // The bend is measured from the rounded key k, so it also makes up for the rounding.
          // Centre is 8192: 6 semitones up is 12288, and a full 12 would be 16384, one too many
          // for 14 bits, hence the clamp.
          const long bend = std::clamp<long>(std::lround(8192 + semis / kBendRange * 8192), 0, 16383);
          evs.push_back({on + (off - on) * i / steps, 0,
                         {static_cast<uint8_t>(0xe0 | ch), static_cast<uint8_t>(bend & 0x7f), static_cast<uint8_t>(bend >> 7)}});
        }
      } else if (glides) {
        // A bend holds for the whole channel until changed, so in a track with glides each plain
        // note first puts it back to the centre.
        evs.push_back({on, 0, {static_cast<uint8_t>(0xe0 | ch), 0, 0x40}});
      }
      evs.push_back({on, 2, {static_cast<uint8_t>(0x90 | ch), k, vel}});
      evs.push_back({off, 1, {static_cast<uint8_t>(0x80 | ch), k, 0}});
    }
    chunks.push_back(chunk("MTrk", evs));
  }
  // Header of 6 bytes: format 1, then the number of tracks and the ticks a beat, both filled in
  // below.
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  be(file, static_cast<uint32_t>(chunks.size()), 2);
  be(file, kTicks, 2);
  for (const auto& c : chunks) file.insert(file.end(), c.begin(), c.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace synth
