#pragma once
// A note score: global settings and tracks of timed notes (README.md has the format).
#include <map>
#include <string>
#include <vector>

namespace synth {

struct Note {
  double beat = 0;             // start, in beats from the beginning
  double beats = 1;            // written length
  std::vector<double> pitches;  // Hz; more than one: a glide through them
  std::string drum;            // a drum sound's name instead of pitches
  double velocity = 1;
};

struct Track {
  std::string name;
  std::string instrument;
  std::map<std::string, std::string> params;  // inst=… vol=… attack=… as written
  std::vector<Note> notes;
  int line = 0;
  double param(const std::string& key, double fallback) const;
  std::vector<double> list(const std::string& key) const;  // "300,700" → {300, 700}
};

struct Score {
  std::string file;            // where it was read from
  std::string out;             // output file name (.ogg or .wav)
  double tempo = 120;          // beats per minute
  double meter = 4;            // beats per bar (bar lines are checked against it)
  double loopBars = 0;         // > 0: a loop of this many bars
  double reverb = 0, room = 0.5;
  double level = 0;            // 0: the default for loops or one-shots
  double quality = 0.3;        // Vorbis quality
  int rate = 22050;
  std::vector<Track> tracks;
  double secondsPerBeat() const { return 60.0 / tempo; }
};

// Parses a score; false with "file:line: reason" in *error.
bool parseScore(const std::string& text, const std::string& file, Score& out, std::string* error);

}  // namespace synth
