/*
 * Answers for the desktop what the game asks of its system, through environment variables, SDL,
 * uname and a gsettings call. The language path is the longest: systemLanguage picks the first
 * usable locale and languageNameFromLocale turns it into an English language name. The other calls
 * stand alone and keep no state, apart from the motion setting, which is asked for once.
 */
#include "platform/services/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/services/devlog.h"
#include "platform/services/links.h"

namespace engine {

std::string languageNameFromLocale(const std::string& locale) {
  // "zh_TW.UTF-8@x" → language "zh", the rest split on '_' or '-'.
  std::string s = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == '_' || c == '-') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last piece is pushed even when empty, so parts[0] exists for an empty locale too, which
  // ends as "Unknown".
  parts.push_back(cur);
  std::string lang = parts[0];
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  // For Chinese the first known script or region decides, left to right. "zh-Hant-TW" stops at
  // HANT, and "zh-Hans-HK" is simplified because HANS comes before HK.
  if (lang == "zh") {
    for (size_t i = 1; i < parts.size(); ++i) {
      std::string p = parts[i];
      std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::toupper(c); });
      if (p == "HANT" || p == "TW" || p == "HK" || p == "MO") return "ChineseTraditional";
      if (p == "HANS" || p == "CN" || p == "SG") return "ChineseSimplified";
    }
    return "ChineseSimplified";
  }
  static const std::map<std::string, std::string> names = {
      {"ko", "Korean"},     {"en", "English"},    {"ja", "Japanese"},   {"th", "Thai"},
      {"ru", "Russian"},    {"id", "Indonesian"}, {"in", "Indonesian"}, {"pt", "Portuguese"},
      {"es", "Spanish"},    {"de", "German"},     {"it", "Italian"},    {"vi", "Vietnamese"},
      {"fr", "French"},     {"ar", "Arabic"},     {"nl", "Dutch"},      {"pl", "Polish"},
      {"tr", "Turkish"},    {"sv", "Swedish"},    {"da", "Danish"},     {"fi", "Finnish"},
      {"no", "Norwegian"},  {"nb", "Norwegian"},  {"cs", "Czech"},      {"el", "Greek"},
      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"ro", "Romanian"},   {"uk", "Ukrainian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"eu", "Basque"},     {"af", "Afrikaans"},
      {"be", "Belarusian"}, {"et", "Estonian"},   {"fo", "Faroese"},    {"is", "Icelandic"},
      {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
      {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"hi", "Hindi"}};
  auto it = names.find(lang);
  return it == names.end() ? "Unknown" : it->second;
}

std::string DesktopDevice::systemLanguage() const {
  if (!override_.empty()) return override_;
  // The desktop's order of preference, as gettext reads it: LANGUAGE (a list, the first wins),
  // LC_ALL, LC_MESSAGES, then what SDL_GetPreferredLocales reports (LANG here; the system's own
  // list where there is one). SDL alone would put LANG before LANGUAGE and skip LC_*.
  auto usable = [](const std::string& v) { return !v.empty() && v != "C" && v != "POSIX" && v.rfind("C.", 0) != 0; };
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
    const char* v = std::getenv(var);
    // Only the first entry of a list is tried: with LANGUAGE set to "C:ko" the search goes on to
    // LC_ALL, not to ko.
    const std::string first = v ? std::string(v).substr(0, std::string(v).find(':')) : std::string();
    if (usable(first)) return languageNameFromLocale(first);
  }
  std::string first;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, and country may be null in any
    // entry. The strings are copied before the single SDL_free releases the list.
    for (SDL_Locale* l = list; l->language; ++l) {
      const std::string lang = l->language;
      if (!usable(lang)) continue;
      first = l->country ? lang + "_" + l->country : lang;
      break;
    }
    SDL_free(list);
  }
  // English stands in only when no usable locale was found; a locale with an unlisted language
  // gives "Unknown" instead.
  return first.empty() ? "English" : languageNameFromLocale(first);
}

std::string DesktopDevice::deviceModel() const {
  utsname u{};
  if (uname(&u) == 0) return std::string(u.machine) + " desktop";
  return "Desktop";
}

std::string DesktopDevice::operatingSystem() const {
  utsname u{};
  if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
  return SDL_GetPlatform();
}

std::string Device::builtGameAddress() {
#ifdef GAME_WEB_ADDRESS
  return GAME_WEB_ADDRESS;
#else
  return "http://127.0.0.1:8080/";
#endif
}

void DesktopDevice::setClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) devLog(std::string("could not copy to the clipboard: ") + SDL_GetError());
}

std::string DesktopDevice::clipboard() const {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  // Copied before the free, as SDL hands the buffer over to the caller.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void DesktopDevice::openUrl(const std::string& url) {
  // Only links the game itself builds; anything else is refused rather than handed on.
  if (!linkMayOpen(url)) return;
  if (SDL_OpenURL(url.c_str()) != 0) devLog(std::string("could not open link: ") + SDL_GetError());
}

bool DesktopDevice::prefersReducedMotion() const {
  // The static runs the command on the first call, which waits for it; later calls return the
  // stored answer, so a change of the setting shows only after a restart.
  static const bool reduced = [] {
    // A fixed command, no input of anyone's in it; its answer is "true" or "false".
    FILE* f = popen("gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null", "r");
    if (!f) return false;
    char answer[16] = {};
    const bool read = std::fgets(answer, sizeof answer, f) != nullptr;
    pclose(f);
    // The setting says whether animations are on, so "false" means reduced motion. fgets keeps the
    // newline, hence the prefix test; with no gsettings there is no output and the answer is no.
    return read && std::string(answer).rfind("false", 0) == 0;
  }();
  return reduced;
}

}  // namespace engine
