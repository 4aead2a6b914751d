#pragma once
// Turns a score into samples (mono floats at the score's rate).
#include <string>
#include <utility>
#include <vector>

#include "score.h"

namespace synth {

struct Rendered {
  std::vector<float> samples;
  double peak = 0, rms = 0;
  // Each track's RMS before the final gain, for balancing a mix (synth -v).
  std::vector<std::pair<std::string, double>> stems;
};

Rendered render(const Score& s);

// The instruments and drums a track may name.
bool knownInstrument(const std::string& name);

}  // namespace synth
