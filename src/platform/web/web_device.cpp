#include "platform/web/web_device.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/services/devlog.h"

namespace engine {
namespace {

// A string the page made for the game (pre.js: newCString), freed once copied.
std::string fromJs(int ptr) {
  char* s = reinterpret_cast<char*>(ptr);
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

}  // namespace

std::string WebDevice::systemLanguage() const {
  if (!languageOverride().empty()) return languageOverride();
  // The first of the browser's preferred languages, as a BCP 47 tag ("ko-KR", "zh-Hant-TW").
  std::string tag = fromJs(EM_ASM_INT({
    var l = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    return Module.newCString(l);
  }));
  const std::string name = languageNameFromLocale(tag);
  return name == "Unknown" ? "English" : name;
}

std::string WebDevice::deviceModel() const {
  return fromJs(EM_ASM_INT({ return Module.newCString(navigator.platform || "Browser"); }));
}

std::string WebDevice::operatingSystem() const {
  return fromJs(EM_ASM_INT({ return Module.newCString(navigator.userAgent || "Web"); }));
}

void WebDevice::openUrl(const std::string& url) {
  // Only links the game itself builds; mail goes to the mail app, pages to a new tab.
  if (url.rfind("mailto:", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0) {
    devLog("refused to open link: " + url);
    return;
  }
  EM_ASM({
    var u = UTF8ToString($0);
    if (u.indexOf("mailto:") == 0) window.location.href = u;
    else window.open(u, "_blank", "noopener");
  }, url.c_str());
}

void WebDevice::setClipboard(const std::string& text) {
  EM_ASM({
    var t = UTF8ToString($0);
    Module.clipboardText = t;
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(t).catch(function (e) { console.warn("clipboard: the copy was refused: " + e); });
  }, text.c_str());
}

std::string WebDevice::clipboard() const {
  return fromJs(EM_ASM_INT({ return Module.newCString(Module.clipboardText || ""); }));
}

void WebDevice::awaitPaste(bool on) {
  EM_ASM({ Module.pasteAwaited = !!$0; }, on ? 1 : 0);
}

std::string WebDevice::gameAddress() const {
  return fromJs(EM_ASM_INT({ return Module.newCString(location.origin + location.pathname); }));
}

void WebDevice::prepareLanguage(const std::string& column) {
  // The page fetches the language's faces (loader.js); the text is drawn anew when they arrive.
  EM_ASM({ if (Module.languageFaces) Module.languageFaces(UTF8ToString($0)).catch(function () {}); }, column.c_str());
}

bool WebDevice::prefersReducedMotion() const {
  return EM_ASM_INT({
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
  }) != 0;
}

}  // namespace engine
