// synth: renders note scores to mono WAV files at the score's rate.
//   synth [-o DIR] [--check] [--midi] [-v] SCORE...
// Each score's `out NAME…` names its file, NAME.wav in DIR (default: the current folder).
// --check only reads the scores; --midi writes NAME.mid instead (a Standard MIDI File with
// General MIDI programs, as tools/audio/scores/ holds); -v prints each track's level.
// tools/audio/render.sh renders and masters every score into assets/audio/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clip.h"
#include "midi.h"
#include "render.h"
#include "score.h"

int main(int argc, char** argv) {
  std::string dir = ".";
  bool check = false, verbose = false, midi = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::printf("usage: synth [-o DIR] [--check] [--midi] [-v] SCORE...\n");
      return 0;
    }
    if (a == "-o" && i + 1 < argc) dir = argv[++i];
    else if (a == "--check") check = true;
    else if (a == "-v") verbose = true;
    else if (a == "--midi") midi = true;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: synth [-o DIR] [--check] [--midi] [-v] SCORE...\n");
      return 2;
    } else files.push_back(a);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: synth [-o DIR] [--check] [--midi] [-v] SCORE...\n");
    return 2;
  }
  if (!check) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "synth: cannot make the folder %s\n", dir.c_str());
      return 1;
    }
  }
  int failed = 0;
  for (const std::string& f : files) {
    std::ifstream in(f);
    if (!in) {
      std::fprintf(stderr, "synth: cannot read %s\n", f.c_str());
      ++failed;
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    synth::Score score;
    std::string error;
    if (!synth::parseScore(ss.str(), f, score, &error)) {
      std::fprintf(stderr, "synth: %s\n", error.c_str());
      ++failed;
      continue;
    }
    bool known = true;
    for (const auto& t : score.tracks)
      if (!synth::knownInstrument(t.instrument)) {
        std::fprintf(stderr, "synth: %s:%d: unknown instrument \"%s\"\n", f.c_str(), t.line, t.instrument.c_str());
        known = false;
      }
    if (!known) {
      ++failed;
      continue;
    }
    if (check) continue;
    if (midi) {
      const std::string path = dir + "/" + score.out.substr(0, score.out.rfind('.')) + ".mid";
      if (!synth::writeMidi(path, score, &error)) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        ++failed;
      }
      continue;
    }
    const synth::Rendered r = synth::render(score);
    const std::string name = score.out.substr(0, score.out.rfind('.')) + ".wav";
    const std::string path = dir + "/" + name;
    audio::Clip clip;
    clip.rate = score.rate;
    clip.channels = 1;
    clip.samples = r.samples;
    if (!audio::writeWav(path, clip, &error)) {
      std::fprintf(stderr, "synth: %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::printf("%-22s %6.2f s  peak %.2f  rms %.3f\n", name.c_str(),
                static_cast<double>(r.samples.size()) / score.rate, r.peak, r.rms);
    if (verbose)
      for (const auto& [track, level] : r.stems) std::printf("    %-12s %.4f\n", track.c_str(), level);
  }
  return failed ? 1 : 0;
}
