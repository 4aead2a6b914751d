#pragma once
// Reads a Standard MIDI File (type 0 or 1) into one time-ordered list of channel events, with
// the tempo map applied and the loop markers found.
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct MidiEvent {
  long tick = 0;
  double seconds = 0;
  uint8_t status = 0, data1 = 0, data2 = 0;
  bool noteOn() const { return (status & 0xf0) == 0x90 && data2 > 0; }
};

struct MidiScore {
  int ticksPerBeat = 480;
  std::vector<MidiEvent> events;  // channel events only, by time, in file order at one tick
  double endSeconds = 0;          // the last event
  // The loop: "loopStart"/"loopEnd" markers (or cue points); loopEnd < 0 when there is none.
  double loopStart = 0, loopEnd = -1;
  std::vector<int> beatsPerBar;  // the meters written (time signatures), for the report
  double secondsPerBeatAtLoopStart = 0.5;
};

bool readMidi(const std::string& path, MidiScore& out, std::string* error);

}  // namespace audio
