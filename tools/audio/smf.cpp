/*
 * Reads a MIDI file into memory and turns its tracks into one list of channel events timed in
 * seconds, with the loop markers and meter. Events are first gathered in ticks beside a map of
 * tempo changes, then merged by tick and converted once all tracks are known. A bounds-checked
 * reader remembers any overrun, and the parser turns that into an error.
 */
#include "smf.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace audio {

namespace {

// Reads from `at` up to `end`. Past the end it yields 0 and clears `ok`, which stays cleared, so
// several reads can share one check. It refers to `b`, which must outlive it.
struct Reader {
  const std::string& b;
  size_t at;
  size_t end;
  bool ok = true;
  uint8_t byte() {
    if (at >= end) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(b[at++]);
  }
  uint32_t be(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | byte();
    return v;
  }
  // Seven bits a byte, high bit set while more follow: 0x81 0x48 gives 1 * 128 + 72 = 200. A
  // fourth byte that still asks for more is an error.
  uint32_t varLen() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t c = byte();
      v = (v << 7) | (c & 0x7f);
      if (!(c & 0x80)) return v;
    }
    ok = false;
    return v;
  }
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool readMidi(const std::string& path, MidiScore& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read");
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 14 || b.compare(0, 4, "MThd") != 0) return fail("not a MIDI file");
  Reader h{b, 8, b.size()};
  const uint32_t format = h.be(2), tracks = h.be(2), division = h.be(2);
  if (format > 1) return fail("only MIDI files of type 0 and 1 are read");
  if (division == 0 || (division & 0x8000)) return fail("only ticks per beat are read, not SMPTE time");
  // From here on, a failure leaves `out` partly filled.
  out = MidiScore{};
  out.ticksPerBeat = static_cast<int>(division);

  struct Raw {
    long tick;
    int track;
    size_t order;
    MidiEvent e;
  };
  std::vector<Raw> raw;
  // The entry at tick 0 is the default of 120 beats a minute. It also guarantees that the tempo
  // lookup at the loop start finds an entry.
  std::map<long, uint32_t> tempo = {{0, 500000}};
  long loopStartTick = 0, loopEndTick = -1;
  size_t pos = 8 + h.be(0) + 6;  // past the header chunk
  for (uint32_t t = 0; t < tracks; ++t) {
    if (pos + 8 > b.size()) return fail("fewer tracks than the header says");
    const std::string id = b.substr(pos, 4);
    Reader len{b, pos + 4, b.size()};
    const size_t size = len.be(4);
    const size_t body = pos + 8;
    if (body + size > b.size()) return fail("a track runs past the end of the file");
    pos = body + size;
    if (id != "MTrk") {
      // Other chunks don't count as tracks. At t = 0 the unsigned counter wraps and the loop's ++t
      // brings it back to 0; `pos` has already moved on, so the loop still ends.
      --t;
      continue;
    }
    Reader r{b, body, body + size};
    long tick = 0;
    uint8_t running = 0;
    while (r.ok && r.at < r.end) {
      tick += static_cast<long>(r.varLen());
      uint8_t status = r.byte();
      if (status == 0xff) {
        const uint8_t type = r.byte();
        const uint32_t n = r.varLen();
        if (!r.ok || r.at + n > r.end) return fail("a meta event runs past its track");
        const std::string data = b.substr(r.at, n);
        r.at += n;
        // Microseconds per beat, high byte first: 07 A1 20 is 500000. A later change at the same
        // tick replaces the earlier one.
        if (type == 0x51 && n == 3)
          tempo[tick] = (static_cast<uint32_t>(static_cast<uint8_t>(data[0])) << 16) |
                        (static_cast<uint32_t>(static_cast<uint8_t>(data[1])) << 8) | static_cast<uint8_t>(data[2]);
        if (type == 0x58 && n >= 1) out.beatsPerBar.push_back(static_cast<uint8_t>(data[0]));
        if (type == 0x06 || type == 0x07) {
          const std::string m = lower(data);
          if (m == "loopstart") loopStartTick = tick;
          if (m == "loopend") loopEndTick = tick;
        }
        if (type == 0x2f) break;
        continue;
      }
      if (status == 0xf0 || status == 0xf7) {
        // The right side is evaluated first in C++17, so the length is added to the position after
        // the length bytes.
        r.at += r.varLen();
        continue;
      }
      uint8_t d1 = 0;
      // After 90 3C 64, the bytes 3E 64 are another note-on: the byte read as a status is really
      // the first data byte.
      if (status < 0x80) {  // running status
        if (!running) return fail("a data byte without a status");
        d1 = status;
        status = running;
      } else {
        running = status;
        d1 = r.byte();
      }
      const uint8_t kind = status & 0xf0;
      const uint8_t d2 = (kind == 0xc0 || kind == 0xd0) ? 0 : r.byte();
      if (!r.ok) return fail("a track ends inside an event");
      raw.push_back({tick, static_cast<int>(t), raw.size(), {tick, 0, status, d1, d2}});
    }
    if (!r.ok) return fail("a damaged track");
  }
  // Stable, so events at one tick keep their track order and their order within the track.
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.tick < b.tick; });
  // Adds up the stretches between tempo changes. At 480 ticks a beat, with 500000 until tick 960
  // and 250000 after, tick 1440 is at 1.0 + 0.25 = 1.25 s.
  auto seconds = [&](long tick) {
    double s = 0;
    long at = 0;
    uint32_t us = 500000;
    for (auto [t, v] : tempo) {
      if (t >= tick) break;
      s += static_cast<double>(t - at) * us / 1e6 / division;
      at = t;
      us = v;
    }
    return s + static_cast<double>(tick - at) * us / 1e6 / division;
  };
  for (Raw& x : raw) {
    x.e.seconds = seconds(x.tick);
    out.events.push_back(x.e);
  }
  // The time of the last channel event, not of the end-of-track mark.
  out.endSeconds = out.events.empty() ? 0 : out.events.back().seconds;
  out.loopStart = seconds(loopStartTick);
  out.loopEnd = loopEndTick >= 0 ? seconds(loopEndTick) : -1;
  // The last change at or before the loop start, so one on that very tick counts.
  auto it = std::prev(tempo.upper_bound(loopStartTick));
  out.secondsPerBeatAtLoopStart = it->second / 1e6;
  if (loopEndTick >= 0 && loopEndTick <= loopStartTick) return fail("the loop ends before it starts");
  return true;
}

}  // namespace audio
