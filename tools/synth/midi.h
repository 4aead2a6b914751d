#pragma once
// A score as a Standard MIDI File: how the game's tunes moved from these text scores to MIDI
// (tools/audio/scores/). Each track gets a General MIDI program for its instrument, drums go to
// channel 10, and a loop is marked by "loopStart"/"loopEnd" markers.
#include <string>

#include "score.h"

namespace synth {

// The General MIDI program (0-based) standing for an instrument of the synthesiser; -1 for
// drums, -2 for a voice General MIDI has no program for (noise, the vowel voice).
int gmProgram(const std::string& instrument);

bool writeMidi(const std::string& path, const Score& s, std::string* error);

}  // namespace synth
