#pragma once
// Device and application services: system language, model and OS names, links, quitting.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/links.h"

namespace engine {

// The system language name ("Korean", "ChineseSimplified", …) for a POSIX or BCP 47 locale
// such as "ko_KR.UTF-8", "zh-Hant-TW" or "pt_BR"; other languages get their English name and
// an unknown one "Unknown".
std::string languageNameFromLocale(const std::string& locale);

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string systemLanguage() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string operatingSystem() const = 0;
  // Hands a mailto: or https: link to the desktop; never through a shell. Every form refuses
  // what linkMayOpen (links.h) refuses.
  virtual void openUrl(const std::string& url) = 0;
  // The player is choosing language `column` ("Values_kr"): a front end that brings a language's
  // faces after the start (the web page) fetches them now. Elsewhere they are all there.
  virtual void prepareLanguage(const std::string& column) { (void)column; }
  // The system clipboard, for a transfer code: copied to it, and pasted from it (empty when it
  // holds no text, or this front end cannot read it).
  virtual void setClipboard(const std::string& text) { (void)text; }
  virtual std::string clipboard() const { return {}; }
  // Whether the system asks for less motion (the browser's prefers-reduced-motion, GNOME's
  // "animations" switch turned off): the options' "Motion: as the system" follows it.
  virtual bool prefersReducedMotion() const { return false; }
  // A paste may come (the popup that pastes is open): a front end that reads its clipboard
  // only asynchronously (the page) reads it meanwhile, and only then.
  virtual void awaitPaste(bool on) { (void)on; }
  // The web game's address, that another device opens with a transfer code after `#code=`
  // (the QR code of "Move my game"): the build's setting (GAME_WEB_ADDRESS), and on the page
  // the page's own address.
  virtual std::string gameAddress() const { return builtGameAddress(); }
  static std::string builtGameAddress();
  // Typing is wanted (a code is being typed in): a front end with a keyboard hands its text on
  // (Engine::queueText) while it is.
  virtual void acceptTyping(bool on) { typing_ = on; }
  bool typing() const { return typing_; }
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;

  // A transfer code the game was started with (--transfer-code, the page's #code=), offered to
  // the player once: the first taker clears it.
  std::string offeredCode;
  std::string takeOfferedCode() { return std::exchange(offeredCode, std::string()); }

 private:
  bool typing_ = false;
};

// The desktop device: language from the desktop's preferred locales (SDL_GetPreferredLocales:
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless an override is given, links through SDL_OpenURL.
class DesktopDevice : public Device {
 public:
  explicit DesktopDevice(std::string languageOverride = {}) : override_(std::move(languageOverride)) {}
  std::string systemLanguage() const override;
  std::string deviceModel() const override;
  std::string operatingSystem() const override;
  void openUrl(const std::string& url) override;
  void setClipboard(const std::string& text) override;
  std::string clipboard() const override;
  // GNOME's org.gnome.desktop.interface enable-animations, asked of gsettings once; elsewhere
  // (no gsettings, another desktop) no.
  bool prefersReducedMotion() const override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 protected:
  const std::string& languageOverride() const { return override_; }

 private:
  std::string override_;
  bool quit_ = false;
};

// For tests: records what it was asked to do (the links it would open).
class HeadlessDevice : public Device {
 public:
  std::string language = "English";
  std::vector<std::string> openedUrls;
  std::string clipboardText;
  bool quitCalled = false;
  bool reducedMotion = false;
  std::string systemLanguage() const override { return language; }
  bool prefersReducedMotion() const override { return reducedMotion; }
  std::string deviceModel() const override { return "Headless"; }
  std::string operatingSystem() const override { return "Headless OS"; }
  void openUrl(const std::string& url) override {
    if (linkMayOpen(url)) openedUrls.push_back(url);
  }
  void setClipboard(const std::string& text) override { clipboardText = text; }
  std::string clipboard() const override { return clipboardText; }
  void quit() override { quitCalled = true; }
  bool quitRequested() const override { return quitCalled; }
};

}  // namespace engine
