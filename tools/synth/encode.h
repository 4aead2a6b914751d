#pragma once
#include <string>
#include <vector>

namespace synth {

// 16-bit mono PCM WAV.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, std::string* error);
// Ogg Vorbis, mono. A loop carries LOOPSTART/LOOPLENGTH comments so players that read them
// (SDL_mixer does) loop without a gap.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate, double quality, bool loop,
              const std::string& title, std::string* error);

}  // namespace synth
