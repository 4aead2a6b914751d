/*
 * Parses the command line and prints the usage from the same table, kOptions, so the two agree on
 * names and values. Each parse builds getopt's own tables from the rows, then maps the code getopt
 * returns back to a row, whose apply function checks the value and stores it in RunOptions.
 * Parsing stops at the first error, and the options applied before it stay set.
 */
#include "platform/app/options.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/services/version.h"

namespace engine {

namespace {

// A whole number from lo to hi, or nothing.
std::optional<long> wholeNumber(const char* s, long lo, long hi) {
  if (!s || !*s) return std::nullopt;
  // strtol sets errno on overflow but does not clear it, so an older error would refuse a good
  // number. Without the errno check, an overflow returning LONG_MAX would pass where hi is
  // LONG_MAX.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  // The end pointer must reach the end of the text: "12x" stops at the x and is refused.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

// One option: its long name, a short letter (0: none), the name of its value (nullptr: it takes
// none), its help line, and what it does with the value (false with a message when it is bad).
struct Option {
  const char* name;
  char letter;
  const char* value;
  const char* help;
  // v is null in rows that take no value. A plain function pointer, so the lambdas in the table
  // cannot capture anything.
  bool (*apply)(RunOptions& o, const char* v, std::string& error);
};

// The options, in the order the usage lists them. A new option is one more row.
const Option kOptions[] = {
    {"headless", 0, nullptr, "run without a window",
     [](RunOptions& o, const char*, std::string&) { return o.headless = true; }},
    {"frames", 0, "N", "stop after N frames",
     [](RunOptions& o, const char* v, std::string& e) {
       // 0 is a real limit, distinct from unset: a headless run then ends before its first frame.
       o.frames = wholeNumber(v, 0, LONG_MAX);
       return o.frames ? true : (e = "--frames needs a whole number of frames", false);
     }},
    {"fps", 0, "F", "display rate (default 60); the logic always steps at 60 Hz",
     [](RunOptions& o, const char* v, std::string& e) {
       char* end = nullptr;
       const float f = std::strtof(v, &end);
       // Written as a negated range so that NaN, which fails both comparisons, is refused too.
       if (*end != '\0' || !(f >= 1 && f <= 1000)) return e = "--fps needs a number from 1 to 1000", false;
       o.fps = f;
       return true;
     }},
    {"seed", 0, "N", "seed of the random source (a seed replays the same game)",
     [](RunOptions& o, const char* v, std::string& e) {
       // The lower bound keeps a negative number from wrapping round in the cast to uint64_t.
       const auto n = wholeNumber(v, 0, LONG_MAX);
       if (n) o.seed = static_cast<uint64_t>(*n);
       return n ? true : (e = "--seed needs a whole number", false);
     }},
    {"data-dir", 0, "DIR", "where the saves and the log live (made when missing)",
     [](RunOptions& o, const char* v, std::string&) { return o.dataDir = v, true; }},
    {"assets", 0, "DIR", "the app package (default: the installed one)",
     [](RunOptions& o, const char* v, std::string&) { return o.assetsDir = v, true; }},
    {"system-language", 0, "NAME", "the system language as the device reports it (e.g. Korean)",
     [](RunOptions& o, const char* v, std::string&) { return o.systemLanguage = v, true; }},
    {"start-screen", 0, "K", "after the start-up on screen 0, load screen K at once",
     [](RunOptions& o, const char* v, std::string& e) {
       // 0 differs from unset: Runtime loads no further screen for it, yet it still overrides a
       // script's start-screen line.
       const auto n = wholeNumber(v, 0, 6);
       if (n) o.startScreen = static_cast<int>(*n);
       return n ? true : (e = "--start-screen needs a screen number from 0 to 6", false);
     }},
    {"screenshot", 0, "FILE", "save a PNG of the last frame",
     [](RunOptions& o, const char* v, std::string&) { return o.screenshot = v, true; }},
    {"transfer-code", 0, "CODE", "offer this game's transfer code to take in once the play screen shows",
     [](RunOptions& o, const char* v, std::string&) { return o.transferCode = v, true; }},
    {"script", 0, "FILE", "play a script of calls, taps and keys",
     [](RunOptions& o, const char* v, std::string&) { return o.script = v, true; }},
    {"record", 0, "FILE", "write the session as a script that replays it",
     [](RunOptions& o, const char* v, std::string&) { return o.record = v, true; }},
    {"dump-state", 0, nullptr, "print every class-wide field at exit",
     [](RunOptions& o, const char*, std::string&) { return o.dumpState = true; }},
    {"log", 0, "FILE", "the developer log: FILE, or - for stderr (default: littlecell.log in the data folder)",
     [](RunOptions& o, const char* v, std::string&) { return o.logFile = v, true; }},
    {"help", 'h', nullptr, "print this help and exit",
     [](RunOptions& o, const char*, std::string&) { return o.help = true; }},
    {"version", 0, nullptr, "print the name and version and exit",
     [](RunOptions& o, const char*, std::string&) { return o.version = true; }},
};
constexpr int kCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

}  // namespace

std::string usageText() {
  std::string out = "usage: littlecell [options]\n";
  for (const Option& op : kOptions) {
    std::string head = op.letter ? std::string("  -") + op.letter + ", --" : std::string("      --");
    head += op.name;
    if (op.value) head += std::string(" ") + op.value;
    // Help texts line up at column 30: "      --fps F" is 13 characters and gets 17 spaces. A
    // longer head keeps two spaces before its help instead.
    if (head.size() < 30) head.resize(30, ' ');
    else head += "  ";
    out += head + op.help + "\n";
  }
  return out;
}

std::string versionText() { return std::string("littlecell ") + gameVersion(); }

bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
  std::vector<option> longs;
  std::string shorts = ":";  // ':' first: a missing value is reported, not printed by getopt
  for (int i = 0; i < kCount; ++i) {
    // The code is 256 plus the row index, above every short letter, so the two cannot clash: row
    // 2, fps, returns 258.
    longs.push_back({kOptions[i].name, kOptions[i].value ? required_argument : no_argument, nullptr, 256 + i});
    if (kOptions[i].letter) shorts += std::string(1, kOptions[i].letter) + (kOptions[i].value ? ":" : "");
  }
  // getopt_long finds the end of the array by this all-zero entry.
  longs.push_back({nullptr, 0, nullptr, 0});
  // Keeps getopt from printing its own messages; the caller gets them through error.
  opterr = 0;
  optind = 0;  // 0 starts glibc's getopt afresh, so the command line can be parsed more than once
  int c = 0;
  // getopt_long also takes an unambiguous beginning of a long name, such as --frame for --frames,
  // so a new row can make a shortened name ambiguous.
  while ((c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr)) != -1) {
    const char* arg = argv[optind - 1];
    if (c == ':') return error = std::string(arg).substr(0, std::string(arg).find('=')) + " needs a value", false;
    // A long option's code gives its row directly; a letter leaves -1 and is searched for below.
    int index = c >= 256 ? c - 256 : -1;
    for (int i = 0; index < 0 && i < kCount; ++i)
      if (kOptions[i].letter && kOptions[i].letter == c) index = i;
    if (c == '?' || index < 0 || index >= kCount) {
      // optopt tells the failures apart: a row's code means a value was given to an option that
      // takes none (--headless=1 leaves 256), a smaller nonzero one is an unknown letter, and 0 is
      // an unknown or ambiguous long name.
      if (optopt >= 256 && optopt < 256 + kCount)
        return error = std::string("--") + kOptions[optopt - 256].name + " takes no value", false;
      if (optopt && optopt < 256) return error = std::string("unknown option -") + static_cast<char>(optopt), false;
      return error = std::string("unknown option ") + arg, false;
    }
    if (!kOptions[index].apply(o, optarg, error)) return false;
  }
  // glibc's getopt by default moves plain words behind the options, so a stray word is reported
  // only after every option has been applied.
  if (optind < argc) return error = std::string("unexpected argument ") + argv[optind], false;
  return true;
}

}  // namespace engine
