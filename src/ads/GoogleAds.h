#pragma once
// Rewarded videos. GoogleAds keeps one rewarded ad of the platform's ad client loaded, shows it
// when a caller asks (AdsNum first: what the video is for, then googleRewardVideoShow), and
// grants what the caller chose once the video has been watched: 1 five life points, 2 the rest
// at home, 3 the restart with a bonus. It lives on the play screen and the ending screen.
//
// One video grants once. The network reports a watched video twice (revenue paid, full-screen
// content closed); the first of the two grants, the second is ignored. A fresh ad is loaded when
// the video's full-screen content is over (closed or failed to open), so the ad on screen is
// never destroyed under the player.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.h"

namespace engine {
class AdClient;
class RewardedAd;
}  // namespace engine

class GoogleAds : public engine::Component {
  COMPONENT(GoogleAds)

 public:
  // Which reward the next watched video grants: 0 none (set at start), 1 free life, 2 rest,
  // 3 restart with bonus. Callers set it before raising googleRewardVideoShow; a grant keeps it.
  static inline int AdsNum = 0;
  // Request: show the rewarded video (consumed by the per-frame step).
  static inline bool googleRewardVideoShow = false;
  // Run-wide: no value = initialisation not begun (or failed: the next start tries again);
  // false = begun; true = finished.
  static inline std::optional<bool> _isInitialized;

  static constexpr int kFreeLifePoints = 5;

  void declare(engine::Declarer& d) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void InitializeAdService();
  void LoadRewardVidioAd();
  void RegisterEventHandlers_reward(const std::shared_ptr<engine::RewardedAd>& ad);
  void RewarsAdsShowAds();
  void DestroyRewardAd();

  // The rewarded ad unit identifier (the setting "rewardedAdUnit").
  std::string rewardAdsUnit;
  // The rewarded ad currently loaded, or none.
  std::shared_ptr<engine::RewardedAd> _rewardedBasedVideo;

 private:
  struct ShownVideo {
    bool granted = false;  // this video's reward has been granted
    bool open = false;     // its full-screen content is on screen
  };
  void RewardGrant();
  void GrantOnce(ShownVideo& v);
  engine::AdClient* client() const;
  // Handlers and completions of a component that is gone find this expired and do nothing.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  uint64_t loadSeq_ = 0;
};
