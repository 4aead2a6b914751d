#pragma once
// The desktop stand-in for a rewarded-video network. The desktop has no ad network, so
// "watching a video" shows the screen's own overlay (the object named kOverlay: a friendly
// panel with the creature, a progress bar named kProgressBar and a label saying it is a
// stand-in) for kVideoSeconds of game time, and then reports the events a real network reports
// for a video watched to its end: earned reward, paid, full-screen content closed. No network
// access, no real ads.
#include <memory>

#include "platform/ads/ad_client.h"

namespace engine {

class DesktopRewardedAd;

class DesktopAdClient : public AdClient {
 public:
  static constexpr double kVideoSeconds = 3.0;
  static constexpr const char* kOverlay = "AdVideoPop";
  static constexpr const char* kProgressBar = "AdVideoBar";
  static constexpr const char* kAdapterName = "DesktopStandIn";

  void Initialize(InitCallback done) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
  // Advances the stand-in video that is playing, then delivers what is queued.
  void Poll() override;
  bool playing() const { return overlayUp_; }

 private:
  friend class DesktopRewardedAd;
  void play(const std::shared_ptr<DesktopRewardedAd>& ad);
  void finish(const std::shared_ptr<DesktopRewardedAd>& ad);
  std::weak_ptr<DesktopRewardedAd> playing_;
  double startedAt_ = 0;
  bool overlayUp_ = false;
};

}  // namespace engine
