/*
 * Keeps the settings in one store shared by the static methods. Each load replaces the whole map,
 * and get loads the package's file itself when no load came before. Lookups then read the map
 * alone.
 */
#include "platform/services/settings.h"

#include <map>
#include <set>

#include "platform/assets/asset_reader.h"
#include "platform/engine/engine.h"
#include "platform/prefs/json.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
struct Store {
  bool loaded = false;
  std::map<std::string, std::string> values;
  // Not cleared by a load, so a missing key is logged once per run.
  std::set<std::string> reported;
};
Store& store() {
  static Store s;
  return s;
}
}  // namespace

void Settings::load(const AssetReader& assets) {
  std::string text;
  if (!assets.readText("settings.json", text)) {
    Store& s = store();
    s.loaded = true;
    s.values.clear();
    devLog("settings: no settings.json in the app package");
    return;
  }
  loadText(text);
}

void Settings::loadText(std::string_view text) {
  Store& s = store();
  // Set before parsing, so text that fails to parse leaves the settings empty and get does not try
  // again.
  s.loaded = true;
  s.values.clear();
  std::string error;
  auto doc = json::parse(text, &error);
  if (!doc || doc->type != json::Value::Type::Object) {
    devLog("settings: settings.json does not parse: " + (error.empty() ? std::string("not an object") : error));
    return;
  }
  for (auto& m : doc->object)
    if (m.value.type == json::Value::Type::String) s.values[m.key] = m.value.string;
}

std::string Settings::get(const std::string& key, const std::string& fallback) {
  Store& s = store();
  if (!s.loaded) {
    Engine* e = Engine::current();
    if (e && e->services().assets) load(*e->services().assets);
    else s.loaded = true;
  }
  auto it = s.values.find(key);
  if (it != s.values.end()) return it->second;
  if (s.reported.insert(key).second) devLog("settings: no setting \"" + key + "\"");
  return fallback;
}

}  // namespace engine
