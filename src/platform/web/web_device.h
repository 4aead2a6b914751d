#pragma once
// The device in a browser tab: the system language from the browser's languages, links in a
// new tab (mail in the mail app), quitting stops the game and tells the page.
#include <string>

#include "platform/services/device.h"

namespace engine {

class WebDevice : public Device {
 public:
  explicit WebDevice(std::string languageOverride = {}) : override_(std::move(languageOverride)) {}
  std::string systemLanguage() const override;
  std::string deviceModel() const override;
  std::string operatingSystem() const override;
  void openUrl(const std::string& url) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  std::string override_;
  bool quit_ = false;
};

}  // namespace engine
