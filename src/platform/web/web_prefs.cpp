#include "platform/web/web_prefs.h"

#include <emscripten.h>

#include "platform/services/devlog.h"

namespace {
// Flushes that failed since the game last asked (pre.js calls web_saves_failed).
int g_failedFlushes = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_saves_failed() { ++g_failedFlushes; }

namespace engine {

WebPreferenceStore::WebPreferenceStore(std::unique_ptr<FilePreferenceStore> file, bool kept)
    : file_(std::move(file)), kept_(kept) {}

bool WebPreferenceStore::save() {
  if (!file_->save()) return false;
  // The file is whole in the page's file system; IndexedDB gets it next (pre.js: flushSaves). It
  // counts as kept while the storage has taken every flush so far.
  return EM_ASM_INT({
    Module.flushSaves();
    return Module.savesSound() ? 1 : 0;
  }) != 0;
}

std::string WebPreferenceStore::keepAside(const std::string& tag, const std::string& content, bool* made) {
  bool fresh = false;
  std::string where = file_->keepAside(tag, content, &fresh);
  if (made) *made = fresh;
  if (fresh) EM_ASM({ Module.flushSaves(); });
  return where;
}

bool WebPreferenceStore::takeLaterFailure() {
  if (g_failedFlushes == 0) return false;
  g_failedFlushes = 0;
  return true;
}

std::unique_ptr<WebPreferenceStore> openWebPreferenceStore(const std::string& dir) {
  const bool kept = EM_ASM_INT({ return Module.savesKept ? 1 : 0; }) != 0;
  if (!kept) devLog("the page has no storage for saves; this visit keeps them in the page only");
  std::string warning;
  auto file = FilePreferenceStore::open(dir, &warning);
  if (!warning.empty()) devLog(warning);
  return std::make_unique<WebPreferenceStore>(std::move(file), kept);
}

}  // namespace engine
