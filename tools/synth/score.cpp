/*
 * Reads a text score line by line into global settings and tracks of timed notes. A setting takes
 * effect as its line is read, while a track's notes are only gathered as words until the next
 * track line or the end of the text. Then the repeats are unrolled and the words become notes with
 * start, length, pitch in Hz and velocity. The first failure ends the parse, and false is passed
 * up through every level with one message.
 */
#include "score.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

namespace {

struct Token {
  std::string text;
  int line;
};

// Holds the caller's file name by reference, so it must not outlive the parse.
struct Parser {
  const std::string& file;
  std::string* error;
  // Keeps the first message: *error is written only while empty, so the caller has to pass in an
  // empty string to see this parse's reason. It returns false every time, which lets callers
  // report and give up in one statement.
  bool fail(int line, const std::string& why) {
    if (error && error->empty()) *error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  }
};

// Takes a decimal or a fraction, so "3/4" gives 0.75. The split is at the first slash and the
// right side may hold another: "1/2/4" is 1/(2/4) = 2. Empty text, trailing characters and a zero
// divisor are rejected. v may be overwritten even on failure.
bool parseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  const size_t slash = s.find('/');
  char* end = nullptr;
  if (slash != std::string::npos) {
    const std::string a = s.substr(0, slash), b = s.substr(slash + 1);
    double x = 0, y = 0;
    if (!parseNumber(a, x) || !parseNumber(b, y) || y == 0) return false;
    v = x / y;
    return true;
  }
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

// "C4" "F#5" "Bb3" → Hz (A4 = 440).
bool parsePitch(const std::string& s, double& hz) {
  if (s.size() < 2) return false;
  // Semitones above C, since octave numbers change at C, not at A.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Clearing this bit turns a lower-case ASCII letter into upper case, so "c4" reads like "C4".
  const char l = static_cast<char>(s[0] & ~0x20);
  if (l < 'A' || l > 'G') return false;
  int pc = base[l - 'A'];
  size_t i = 1;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  if (i >= s.size()) return false;
  char* end = nullptr;
  const long octave = std::strtol(s.c_str() + i, &end, 10);
  if (*end != '\0' || octave < 0 || octave > 9) return false;
  // MIDI numbering, where A4 is 69. "Bb3" starts at 11, the flat makes it 10, and 12 * 4 + 10 =
  // 58, eleven semitones below A4 or about 233.08 Hz. A pc outside 0 to 11 carries into the next
  // octave: Cb4 gives 59, the same as B3.
  const int midi = static_cast<int>(12 * (octave + 1)) + pc;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// parseNotes spells out the same names in its error message, so change both together.
const char* const kDrums[] = {"k", "s", "h", "o", "c", "t", "sh", "wb", "wl"};

bool isDrum(const std::string& s) {
  for (const char* d : kDrums)
    if (s == d) return true;
  return false;
}

// Expands { … }xN repeats.
bool expand(Parser& p, const std::vector<Token>& in, size_t& i, std::vector<Token>& out, int depth) {
  while (i < in.size()) {
    const Token& t = in[i];
    if (t.text == "{") {
      ++i;
      std::vector<Token> body;
      // The nested call stops with i on the closing token and leaves it there, so the count is
      // read here. Inner repeats are already unrolled in body: an x2 inside an x3 yields six
      // copies.
      if (!expand(p, in, i, body, depth + 1)) return false;
      if (i >= in.size()) return p.fail(t.line, "a { without its }xN");
      const std::string& close = in[i].text;  // "}x3"
      double n = 0;
      if (close.size() < 3 || close[1] != 'x' || !parseNumber(close.substr(2), n) || n < 1 || n > 64 ||
          n != std::floor(n))
        return p.fail(in[i].line, "a repeat ends with }xN, N from 1 to 64: \"" + close + "\"");
      ++i;
      for (int k = 0; k < static_cast<int>(n); ++k) out.insert(out.end(), body.begin(), body.end());
      continue;
    }
    if (t.text[0] == '}') {
      if (depth == 0) return p.fail(t.line, "a } without its {");
      return true;
    }
    out.push_back(t);
    ++i;
  }
  // Running out of tokens is a normal end only at the top level; inside a repeat it means the
  // closing token never came.
  return depth == 0 || p.fail(in.empty() ? 0 : in.back().line, "a { without its }xN");
}

bool parseNotes(Parser& p, Track& track, const std::vector<Token>& raw, double meter) {
  std::vector<Token> toks;
  size_t i = 0;
  if (!expand(p, raw, i, toks, 0)) return false;
  const double transpose = track.param("transpose", 0);
  const double shift = std::pow(2.0, transpose / 12.0);
  const bool drums = track.instrument == "drums";
  // length lives outside the loop, so a note without ":" takes the last written length, rests
  // included; velocity goes back to 1 for each token. As repeats are unrolled first, the length
  // also carries into the next pass: "{ C4 D4:2 }x2" plays C4 for 1 beat the first time and 2 the
  // second.
  double beat = 0, length = 1;
  for (const Token& t : toks) {
    if (t.text == "|") {
      // Sums of lengths such as 1/3 are inexact, so at a bar's end the remainder can land just
      // above 0 or just below meter. Both count as on the bar line.
      const double r = std::fmod(beat, meter);
      if (std::fabs(r) > 1e-6 && std::fabs(r - meter) > 1e-6) {
        std::ostringstream m;
        m << "track " << track.name << ": a bar line at beat " << beat << ", not at the end of a bar of " << meter;
        return p.fail(t.line, m.str());
      }
      continue;
    }
    std::string body = t.text;
    double velocity = 1;
    if (size_t at = body.find('@'); at != std::string::npos) {
      if (!parseNumber(body.substr(at + 1), velocity) || velocity < 0 || velocity > 4)
        return p.fail(t.line, "bad velocity in \"" + t.text + "\"");
      body.resize(at);
    }
    if (size_t colon = body.find(':'); colon != std::string::npos) {
      if (!parseNumber(body.substr(colon + 1), length) || length <= 0)
        return p.fail(t.line, "bad length in \"" + t.text + "\"");
      body.resize(colon);
    }
    if (body == "r") {
      beat += length;
      continue;
    }
    Note n;
    n.beat = beat;
    n.beats = length;
    n.velocity = velocity;
    if (drums) {
      if (!isDrum(body)) return p.fail(t.line, "unknown drum \"" + body + "\" (k s h o c t sh wb wl)");
      n.drum = body;
      track.notes.push_back(n);
      beat += length;
      continue;
    }
    // "C4+E4+G4": a chord (notes at once); "C5>G5": one note gliding.
    const bool chord = body.find('+') != std::string::npos;
    // With both signs present "+" wins, and a part like "E4>G4" then fails as a pitch, so a chord
    // can't contain a glide.
    const char sep = chord ? '+' : '>';
    std::vector<double> hz;
    std::stringstream ss(body);
    std::string part;
    while (std::getline(ss, part, sep)) {
      double f = 0;
      if (!parsePitch(part, f)) return p.fail(t.line, "not a note: \"" + part + "\" in \"" + t.text + "\"");
      hz.push_back(f * shift);
    }
    if (hz.empty()) return p.fail(t.line, "empty note \"" + t.text + "\"");
    if (chord) {
      // An arpeggiating track plays a chord one note after another, in its pattern.
      const double step = track.param("arp", 0);
      if (step > 0) {
        std::vector<double> pattern = track.list("pattern");
        if (pattern.empty()) pattern = {0, 1, 2, 3};
        int k = 0;
        // Each chord restarts the pattern. The small margin stops rounding in b from adding a
        // sliver of a note at the end, and the last note is cut to fit: length 1 with step 0.4
        // gives 0.4, 0.4 and 0.2.
        for (double b = 0; b < length - 1e-9; b += step, ++k) {
          Note a = n;
          // Pattern entries beyond the chord are clamped to its top or first note, so the default
          // pattern on C4+E4+G4 plays C4, E4, G4, G4.
          const int idx = std::min<int>(static_cast<int>(pattern[k % pattern.size()]), static_cast<int>(hz.size()) - 1);
          a.beat = beat + b;
          a.beats = std::min(step, length - b);
          a.pitches = {hz[static_cast<size_t>(std::max(idx, 0))]};
          track.notes.push_back(a);
        }
      } else {
        // One Note per pitch, all at the same beat, because several pitches in a single Note mean
        // a glide.
        for (double f : hz) {
          Note a = n;
          a.pitches = {f};
          track.notes.push_back(a);
        }
      }
    } else {
      n.pitches = hz;
      track.notes.push_back(n);
    }
    beat += length;
  }
  return true;
}

}  // namespace

// A value that doesn't parse as a number counts as missing and gives the fallback, without an
// error.
double Track::param(const std::string& key, double fallback) const {
  auto it = params.find(key);
  double v = 0;
  if (it == params.end() || !parseNumber(it->second, v)) return fallback;
  return v;
}

// Items that aren't numbers are dropped, so "300,x,700" gives {300, 700}; a missing key gives an
// empty list.
std::vector<double> Track::list(const std::string& key) const {
  std::vector<double> out;
  auto it = params.find(key);
  if (it == params.end()) return out;
  std::stringstream ss(it->second);
  std::string part;
  while (std::getline(ss, part, ',')) {
    double v = 0;
    if (parseNumber(part, v)) out.push_back(v);
  }
  return out;
}

// out is reset on entry and may be left partly filled when the parse fails.
bool parseScore(const std::string& text, const std::string& file, Score& out, std::string* error) {
  Parser p{file, error};
  out = Score{};
  out.file = file;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::vector<Token> pending;
  Track* current = nullptr;
  // Notes wait until the track is complete so that a repeat may span lines. Bar lines are checked
  // against the meter known at that moment, so a meter line below the notes but before the next
  // track still applies to them.
  auto finishTrack = [&]() {
    if (!current) return true;
    const bool ok = parseNotes(p, *current, pending, out.meter);
    pending.clear();
    return ok;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string::npos) {
      // '#' starts a comment unless it is a sharp inside a note name (C#4).
      size_t h = hash;
      // In "C#4 D4 # lead" the first "#" follows a letter and is passed over; the second follows a
      // space, so the line is cut there.
      while (h != std::string::npos && h > 0 && std::isalpha(static_cast<unsigned char>(line[h - 1])))
        h = line.find('#', h + 1);
      if (h != std::string::npos) line.resize(h);
    }
    std::istringstream ls(line);
    std::string word;
    if (!(ls >> word)) continue;
    // Reads the setting's value from the rest of the line; both bounds are allowed.
    auto number = [&](double& v, double lo, double hi) {
      std::string s;
      if (!(ls >> s) || !parseNumber(s, v) || v < lo || v > hi)
        return p.fail(lineNo, word + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return true;
    };
    if (word == "out") {
      if (!(ls >> out.out) || out.out.find('/') != std::string::npos)
        return p.fail(lineNo, "out needs a plain file name");
    } else if (word == "tempo") {
      if (!number(out.tempo, 20, 400)) return false;
    } else if (word == "meter") {
      if (!number(out.meter, 1, 16)) return false;
    } else if (word == "loop") {
      if (!number(out.loopBars, 1, 256)) return false;
    } else if (word == "reverb") {
      if (!number(out.reverb, 0, 1)) return false;
    } else if (word == "room") {
      if (!number(out.room, 0, 1)) return false;
    } else if (word == "level") {
      if (!number(out.level, 0.001, 1)) return false;
    } else if (word == "quality") {
      if (!number(out.quality, -0.1, 1)) return false;
    } else if (word == "rate") {
      double r = 0;
      if (!number(r, 8000, 48000)) return false;
      out.rate = static_cast<int>(r);
    } else if (word == "track") {
      // Must run before the new track is added: current points into out.tracks, and push_back may
      // move the elements. It also empties pending, so one track's notes don't run into the next.
      if (!finishTrack()) return false;
      Track t;
      t.line = lineNo;
      if (!(ls >> t.name)) return p.fail(lineNo, "track needs a name");
      std::string kv;
      while (ls >> kv) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) return p.fail(lineNo, "track settings are key=value: \"" + kv + "\"");
        // A key given twice keeps its last value.
        t.params[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
      t.instrument = t.params.count("inst") ? t.params["inst"] : "sine";
      out.tracks.push_back(std::move(t));
      current = &out.tracks.back();
    } else {
      // Any first word that isn't a setting is taken as notes, so a misspelt setting above the
      // first track is reported here.
      if (!current) return p.fail(lineNo, "notes before any track: \"" + word + "\"");
      pending.push_back({word, lineNo});
      while (ls >> word) pending.push_back({word, lineNo});
    }
  }
  // No track line follows the last track, so its notes are parsed here.
  if (!finishTrack()) return false;
  if (out.out.empty()) return p.fail(lineNo, "the score names no out file");
  if (out.tracks.empty()) return p.fail(lineNo, "the score has no track");
  return true;
}

}  // namespace synth
