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
  for (const GM::Language& l : GM::kLanguages)
    if (system == l.systemName) column = l.column;
  loc.setLanguage(column);
  const std::string text = loc.text(textKey);
  return text == textKey ? std::string() : text;
}

}  // namespace

void tellStartFailure(const engine::RunOptions& options, const char* textKey, const std::string& detail) {
  std::fprintf(stderr, "%s\n", detail.c_str());
  // A terminal has it already; a headless run is a check. LITTLECELL_NO_DIALOG=1: a window run
  // left unattended (the tests) that no box may hold up.
  const char* noDialog = std::getenv("LITTLECELL_NO_DIALOG");
  if (options.headless || ::isatty(STDERR_FILENO) || (noDialog && std::string(noDialog) == "1")) return;
  const std::string sentence = playersText(options, textKey);
  const std::string message = sentence.empty() ? detail : sentence + "\n\n" + detail;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Little Cell", message.c_str(), nullptr);
}
