#pragma once
// The device in a browser tab: the system language from the browser's languages, links in a
// new tab (mail in the mail app); quitting as on the desktop (the page's loop then stops).
#include <string>

#include "platform/services/device.h"

namespace engine {

class WebDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  std::string systemLanguage() const override;
  std::string deviceModel() const override;
  std::string operatingSystem() const override;
  void openUrl(const std::string& url) override;
  void prepareLanguage(const std::string& column) override;
  // The browser's prefers-reduced-motion.
  bool prefersReducedMotion() const override;
  // The browser's clipboard (navigator.clipboard): a copy is handed on as it is; a paste is
  // what the page last read from it (pre.js reads it at each touch, and on a paste).
  void setClipboard(const std::string& text) override;
  std::string clipboard() const override;
  void awaitPaste(bool on) override;
  // The page's address without its query and fragment.
  std::string gameAddress() const override;
};

}  // namespace engine
