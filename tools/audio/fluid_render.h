#pragma once
// Plays MIDI events through FluidSynth and a SoundFont, offline, each event at its own frame.
#include <cstdint>
#include <string>
#include <vector>

#include "clip.h"

namespace audio {

struct Scheduled {
  long frame = 0;
  int order = 0;  // at one frame: note-offs and controllers before note-ons
  uint8_t status = 0, data1 = 0, data2 = 0;
};

// Stereo float frames at `rate`, dry (no chorus, no reverb). FluidSynth applies events at the start of its 64-frame blocks,
// so events a multiple of 64 frames apart sound exactly alike.
bool renderEvents(const std::string& soundfont, int rate, std::vector<Scheduled> events, long frames, Clip& out,
                  std::string* error);

}  // namespace audio
