#include "platform/web/web_prefs.h"

#include <emscripten.h>

#include "platform/prefs/file_pref_store.h"
#include "platform/services/devlog.h"

namespace engine {

bool WebPreferenceStore::save() {
  if (!file_->save()) return false;
  // The file is whole in the page's file system; IndexedDB gets it next (pre.js: flushSaves).
  EM_ASM({ if (Module.flushSaves) Module.flushSaves(); });
  return true;
}

std::string WebPreferenceStore::keepAside(const std::string& tag, const std::string& content, bool* made) {
  bool fresh = false;
  std::string where = file_->keepAside(tag, content, &fresh);
  if (made) *made = fresh;
  if (fresh) EM_ASM({ if (Module.flushSaves) Module.flushSaves(); });
  return where;
}

std::unique_ptr<PreferenceStore> openWebPreferenceStore(const std::string& dir) {
  std::string warning;
  auto file = openFilePreferenceStore(dir, &warning);
  if (!warning.empty()) devLog(warning);
  if (!file) {
    devLog("cannot open the saves in " + dir + "; this run keeps them in memory only");
    return std::make_unique<MemoryPreferenceStore>();
  }
  return std::make_unique<WebPreferenceStore>(std::move(file));
}

}  // namespace engine
