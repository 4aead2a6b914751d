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
};

}  // namespace engine
