// synth: renders note scores to the game's audio files.
//   synth [-o DIR] [--check] [--wav] [-v] SCORE...
// Each score names its output file (.ogg or .wav); it is written into DIR (default: the current
// folder). --check only reads the scores; --wav writes every file as WAV (to listen to or
// inspect a loop); -v prints each track's level. tools/synth/render.sh renders every score into
// assets/audio/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "encode.h"
#include "render.h"
#include "score.h"

int main(int argc, char** argv) {
  std::string dir = ".";
  bool check = false, wav = false, verbose = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) dir = argv[++i];
    else if (a == "--check") check = true;
    else if (a == "--wav") wav = true;
    else if (a == "-v") verbose = true;
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: synth [-o DIR] [--check] [--wav] [-v] SCORE...\n");
      return 2;
    } else files.push_back(a);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: synth [-o DIR] [--check] [--wav] [-v] SCORE...\n");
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
    const synth::Rendered r = synth::render(score);
    const std::string title = score.out.substr(0, score.out.rfind('.'));
    const bool ogg = !wav && score.out.size() > 4 && score.out.substr(score.out.size() - 4) == ".ogg";
    const std::string name = wav ? title + ".wav" : score.out;
    const std::string path = dir + "/" + name;
    const bool ok = ogg ? synth::writeOgg(path, r.samples, score.rate, score.quality, score.loopBars > 0, title, &error)
                        : synth::writeWav(path, r.samples, score.rate, &error);
    if (!ok) {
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
