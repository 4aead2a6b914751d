#pragma once
// The game's settings (support mail, store identifiers, ad unit, serializer library name): one
// JSON object of strings in the app package's settings.json, read once on first use.
#include <string>
#include <string_view>

namespace engine {

class AssetReader;

class Settings {
 public:
  // The setting's text, or the fallback when the file or the key is missing (logged once).
  static std::string get(const std::string& key, const std::string& fallback = "");
  // Reads settings.json from another app package (the runtime calls this at start-up).
  static void load(const AssetReader& assets);
  // The same from the text of a settings file (an object whose string members are the settings;
  // anything else in it is ignored).
  static void loadText(std::string_view text);
};

}  // namespace engine
