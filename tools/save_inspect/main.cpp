// save_inspect: shows a stored value of the preference store as member=value lines, and makes
// stored values from such lines. See docs/saves.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/json.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/save_lines.h"
#include "platform/serialization/stored_value.h"
#include "platform/serialization/transfer_code.h"

namespace fs = std::filesystem;

namespace {

// Command-line access to stored save values, with one block in main per command. main first splits
// options from positional words, then each block fetches its input, converts it through the
// engine's own decoders and encoders, and prints the result or hands it to writePrefs. Results go
// to stdout and messages to stderr, so output can be piped. Exit status is 0 on success, 1 when
// input or conversion fails, and 2 for a bad command line.
const char* kUsage =
    "usage:\n"
    "  save_inspect decode [TEXT|-]              stored value (argument or stdin) as lines\n"
    "  save_inspect decode --prefs FILE KEY      the same for a key of a prefs.json\n"
    "  save_inspect encode [FILE|-]              SaveInfo lines to a stored value\n"
    "  save_inspect edit TEXT [FILE|-]           apply path=value lines to any stored value\n"
    "  save_inspect keys FILE                    the keys of a prefs.json\n"
    "  save_inspect code decode [CODE|-]         a transfer code's values as lines (refusals\n"
    "                                            say why, exit 1)\n"
    "  save_inspect code encode [FILE|-]         such lines to a transfer code\n"
    "options:\n"
    "  --prefs FILE KEY   take the stored value from (and with --write, put it back into) FILE\n"
    "                     (a prefs.json or its folder); for edit it replaces TEXT\n"
    "  --write            with --prefs: store the result under KEY (atomically)\n"
    "  --library NAME     code library written into new records (default: the serializerLibrary\n"
    "                     setting of assets/settings.json)\n"
    "  --no-comments      decode SaveInfo without the spelled-out time line\n";

constexpr const char* kDefaultLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Returns the exit status so that callers can write `return usage();`; fail() below works the same
// way with status 1.
int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "save_inspect: %s\n", message.c_str());
  return 1;
}

std::string readAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), {}}; }

// False means only that a named file could not be opened; stdin, chosen by an empty name or "-",
// always succeeds. Files are opened in binary so that no line ending is changed on the way in.
bool readInput(const std::string& arg, std::string& out) {
  if (arg.empty() || arg == "-") {
    out = readAll(std::cin);
    return true;
  }
  std::ifstream in(arg, std::ios::binary);
  if (!in) return false;
  out = readAll(in);
  return true;
}

// Strips spaces and line ends but not tabs. A value piped in from echo or a file usually ends in a
// newline that is not part of it.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r')) ++i;
  return s.substr(i);
}

// A path that does not exist yet is not a directory, so it comes back unchanged as a file name.
fs::path prefsFile(const std::string& arg) {
  fs::path p(arg);
  return fs::is_directory(p) ? p / "prefs.json" : p;
}

// On failure `error` already names the file, so callers pass it to fail() as it is.
bool loadPrefs(const std::string& arg, std::map<std::string, std::string>& values, std::string& error) {
  std::ifstream in(prefsFile(arg), std::ios::binary);
  if (!in) {
    error = "cannot read " + prefsFile(arg).string();
    return false;
  }
  if (!engine::parsePreferences(readAll(in), values, &error)) {
    error = prefsFile(arg).string() + ": " + error;
    return false;
  }
  return true;
}

// Stores `text` under `key` through the game's own store, so the write is atomic too.
int writePrefs(const std::string& arg, const std::string& key, const std::string& text) {
  std::map<std::string, std::string> check;
  std::string error;
  fs::path file = prefsFile(arg);
  // An existing file must parse before the store is opened, so an unreadable one is refused rather
  // than written over. A missing file passes, which lets a first write create it. The parsed
  // values in `check` are not used.
  if (fs::exists(file) && !loadPrefs(arg, check, error)) return fail(error + " (not written)");
  std::string warning;
  auto store = engine::FilePreferenceStore::open(file.parent_path().string(), &warning);
  if (!warning.empty()) return fail(warning);
  store->setString(key, text);
  if (!store->save()) return fail(store->lastError());
  std::fprintf(stderr, "save_inspect: %s written to %s\n", key.c_str(), store->path().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string prefs, key, library;
  bool write = false, comments = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Both FILE and KEY must follow. In `decode --prefs F`, argc is 4 and i is 2, so the test
    // fails and the word drops through to the unknown-option branch, which prints the usage.
    if (a == "--prefs" && i + 2 < argc) {
      prefs = argv[++i];
      key = argv[++i];
    } else if (a == "--library" && i + 1 < argc) {
      library = argv[++i];
    } else if (a == "--write") {
      write = true;
    } else if (a == "--no-comments") {
      comments = false;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      // A lone "-" is not an option: it stays positional and stands for stdin.
      return usage();
    } else {
      // Option values never land here, so the indexes into args count only the command and its own
      // operands, wherever the options stand.
      args.push_back(a);
    }
  }
  if (args.empty()) return usage();
  const std::string cmd = args[0];
  if (write && prefs.empty()) return usage();
  // The order is --library, then the setting, then the built-in default. Only encode uses the
  // result.
  if (library.empty()) {
    auto setting = engine::json::readStringSetting(std::string(GAME_ASSETS_DIR) + "/settings.json", "serializerLibrary");
    library = setting ? *setting : kDefaultLibrary;
  }

  if (cmd == "keys") {
    // The file is a positional operand here; --prefs is not consulted.
    if (args.size() != 2) return usage();
    std::map<std::string, std::string> values;
    std::string error;
    if (!loadPrefs(args[1], values, error)) return fail(error);
    for (const auto& [k, v] : values) std::printf("%s\t%zu characters\n", k.c_str(), v.size());
    return 0;
  }

  if (cmd == "code") {
    if (args.size() < 2 || args.size() > 3) return usage();
    std::string input;
    const std::string from = args.size() > 2 ? args[2] : "-";
    if (args[1] == "decode") {
      // For decode the operand is the code itself, while for encode below it is the name of a
      // file.
      input = from == "-" ? readAll(std::cin) : from;
      auto r = engine::decodeTransferCode(input);
      if (!r.ok()) return fail(std::string(engine::transferMessageKey(r.error)) + ": " + r.detail);
      std::fputs(engine::transferToLines(*r.game).c_str(), stdout);
      return 0;
    }
    if (args[1] != "encode") return usage();
    if (!readInput(from, input)) return fail("cannot read " + from);
    std::string error;
    auto game = engine::transferFromLines(input, &error);
    if (!game) return fail(error);
    std::printf("%s\n", engine::encodeTransferCode(*game).c_str());
    return 0;
  }

  // The stored value to work on: from --prefs, an argument, or stdin.
  auto storedValue = [&](size_t argIndex, std::string& text) -> int {
    // --prefs wins over a positional value. A nonzero return means the message has been printed
    // and the number is the exit status, so callers just pass it on.
    if (!prefs.empty()) {
      std::map<std::string, std::string> values;
      std::string error;
      if (!loadPrefs(prefs, values, error)) return fail(error);
      auto it = values.find(key);
      if (it == values.end()) return fail("no key " + key + " in " + prefsFile(prefs).string());
      text = it->second;
      return 0;
    }
    if (args.size() > argIndex && args[argIndex] != "-") {
      text = args[argIndex];
    } else {
      text = trimmed(readAll(std::cin));
    }
    return 0;
  };

  if (cmd == "decode") {
    std::string text;
    if (int rc = storedValue(1, text)) return rc;
    auto r = engine::decodeStoredValue(text);
    if (!r.ok()) return fail(r.error);
    std::string error;
    // A graph that does not convert to SaveInfo is no failure: it is shown as generic path=value
    // lines, and the conversion's error is dropped.
    if (auto s = engine::saveInfoFromGraph(*r.graph->root, &error)) {
      std::fputs(engine::saveInfoToLines(*s, comments).c_str(), stdout);
    } else {
      std::fputs(engine::graphToLines(*r.graph->root).c_str(), stdout);
    }
    return 0;
  }

  if (cmd == "encode") {
    std::string lines;
    // Reading "-" cannot fail, so args[1] exists whenever the message is built.
    if (!readInput(args.size() > 1 ? args[1] : "-", lines)) return fail("cannot read " + args[1]);
    std::string error;
    auto s = engine::saveInfoFromLines(lines, &error);
    if (!s) return fail(error);
    std::string text = engine::encodeSaveInfo(*s, library);
    if (write) return writePrefs(prefs, key, text);
    std::printf("%s\n", text.c_str());
    return 0;
  }

  if (cmd == "edit") {
    std::string text, lines;
    // With --prefs there is no TEXT operand and the lines move up one place: `edit --prefs F K
    // new.txt` leaves args as {edit, new.txt}, index 1, while `edit TEXT new.txt` has the file at
    // index 2.
    size_t linesArg = prefs.empty() ? 2 : 1;
    if (prefs.empty() && args.size() < 2) return usage();
    // When TEXT is "-", this reads stdin to its end, so the lines then have to come from a file.
    if (int rc = storedValue(1, text)) return rc;
    if (!readInput(args.size() > linesArg ? args[linesArg] : "-", lines)) return fail("cannot read the lines");
    auto r = engine::decodeStoredValue(text);
    if (!r.ok()) return fail(r.error);
    std::string error;
    // The lines change the decoded graph in memory only. A refused line returns before anything is
    // encoded or written, leaving the stored value as it was.
    if (!engine::applyLines(*r.graph->root, lines, &error)) return fail(error);
    std::string out = engine::encodeStoredValue(*r.graph->root, &error);
    // An empty string is how the encoder's failure shows here, with the reason in `error`.
    if (out.empty()) return fail(error);
    if (write) return writePrefs(prefs, key, out);
    std::printf("%s\n", out.c_str());
    return 0;
  }
  // Reached only when the command word matched none of the blocks above.
  return usage();
}
