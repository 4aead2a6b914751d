#include "app/start_failure.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/GM.h"
#include "platform/app/startup.h"
#include "platform/localization/localization.h"
#include "platform/services/device.h"

namespace {

// The sentence in the system language (the saved choice is out of reach before the saves are
// open), or nothing when the texts cannot be loaded.
std::string playersText(const engine::RunOptions& options, const char* textKey) {
  auto& loc = engine::Localization::instance();
  const std::string assets = options.assetsDir.empty() ? engine::installedAssetsDir() : options.assetsDir;
  if (!loc.loadFile(assets + "/localization/Localization.csv")) return {};
  const std::string system = engine::DesktopDevice(options.systemLanguage).systemLanguage();
  const char* column = "Values_en";
  for (const engine::Language& l : loc.languageTable())
    if (system == l.systemName) column = l.column.c_str();
  loc.setLanguage(column);
  const std::string text = loc.text(textKey);
  return text == textKey ? std::string() : text;
}

// Lines of at most `width` letters, broken at spaces: the system's box does not wrap, and a
// long path or sentence would run off the screen.
std::string wrapped(const std::string& text, size_t width) {
  std::string out, line, word;
  size_t lineLetters = 0, wordLetters = 0;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (lineLetters > 0 && lineLetters + 1 + wordLetters > width) {
      out += line + "\n";
      line.clear();
      lineLetters = 0;
    }
    if (lineLetters > 0) line += ' ', ++lineLetters;
    line += word;
    lineLetters += wordLetters;
    word.clear();
    wordLetters = 0;
  };
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      flushWord();
      if (c == '\n') {
        out += line + "\n";
        line.clear();
        lineLetters = 0;
      }
      continue;
    }
    word += c;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++wordLetters;  // a letter's first byte
  }
  flushWord();
  return out + line;
}

}  // namespace

void tellStartFailure(const engine::RunOptions& options, const char* textKey, const std::string& detail) {
  std::fprintf(stderr, "%s\n", detail.c_str());
  // A terminal has it already; a headless run is a check. LITTLECELL_NO_DIALOG=1: a window run
  // left unattended (the tests) that no box may hold up.
  const char* noDialog = std::getenv("LITTLECELL_NO_DIALOG");
  if (options.headless || ::isatty(STDERR_FILENO) || (noDialog && std::string(noDialog) == "1")) return;
  const std::string sentence = playersText(options, textKey);
  // The terminal's "littlecell: " says who speaks; the box's title says it already.
  const std::string prefix = "littlecell: ";
  const std::string reason = detail.rfind(prefix, 0) == 0 ? detail.substr(prefix.size()) : detail;
  const std::string message = sentence.empty() ? reason : sentence + "\n\n" + reason;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Little Cell", wrapped(message, 64).c_str(), nullptr) != 0)
    std::fprintf(stderr, "littlecell: no message box either: %s\n", SDL_GetError());
}
