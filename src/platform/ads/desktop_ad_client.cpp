/*
 * Turns elapsed engine time into the events of a watched video. Show either refuses or hands the
 * ad to play, which puts the overlay up; each Poll then moves the bar until finish takes it down
 * and posts the reward and the closing events. The client keeps the playing ad only through a weak
 * pointer, so the game must hold the one it got from the load callback, or the video stops without
 * a reward.
 */
#include "platform/ads/desktop_ad_client.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace engine {

class DesktopRewardedAd : public RewardedAd, public std::enable_shared_from_this<DesktopRewardedAd> {
 public:
  explicit DesktopRewardedAd(DesktopAdClient* client) : client_(client) {}
  bool CanShowAd() const override { return !shown_ && !destroyed(); }
  std::string ResponseInfoText() const override { return "desktop stand-in, no ad network"; }
  void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
    auto self = shared_from_this();
    if (!CanShowAd()) {
      // Raise drops the events of a destroyed ad, so this failure is heard only for an ad that was
      // shown before.
      client_->Raise(self, AdEvent::FullScreenContentFailed, {"The ad has already been shown."});
      return;
    }
    if (client_->playing()) {
      client_->Raise(self, AdEvent::FullScreenContentFailed, {"Another video is showing."});
      return;
    }
    Engine* e = Engine::current();
    if (!e || !e->find(DesktopAdClient::kOverlay)) {
      client_->Raise(self, AdEvent::FullScreenContentFailed, {"This screen has no place to show the video."});
      return;
    }
    // Set after the other checks pass, so an ad refused for a playing video or a missing overlay
    // can still be shown later.
    shown_ = true;
    earned_ = std::move(onUserEarnedReward);
    client_->play(self);
  }
  std::function<void(const AdReward&)> earned_;

 private:
  DesktopAdClient* client_;
  bool shown_ = false;
};

namespace {

void showOverlay(bool shown, float progress) {
  Engine* e = Engine::current();
  if (!e) return;
  // Looked up by name each time: the overlay belongs to a screen, which may be gone by now.
  if (Object* pop = e->find(DesktopAdClient::kOverlay)) pop->SetActive(shown);
  if (Object* bar = e->find(DesktopAdClient::kProgressBar))
    if (auto* s = bar->get<SliderWidget>()) s->value = std::clamp(progress, 0.0f, 1.0f);
}

double now() { return Engine::current() ? Engine::current()->time() : 0.0; }

}  // namespace

void DesktopAdClient::Initialize(InitCallback done) {
  Post([done = std::move(done)] {
    InitializationStatus status{{{kAdapterName, "Ready"}}};
    done(&status);
  });
}

void DesktopAdClient::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
  if (adUnitId.empty()) {
    Post([done = std::move(done)] {
      AdError err{"No ad unit identifier (the setting rewardedAdUnit is empty)."};
      done(nullptr, &err);
    });
    return;
  }
  auto ad = std::make_shared<DesktopRewardedAd>(this);
  Post([done = std::move(done), ad] { done(ad, nullptr); });
}

void DesktopAdClient::play(const std::shared_ptr<DesktopRewardedAd>& ad) {
  playing_ = ad;
  overlayUp_ = true;
  startedAt_ = now();
  showOverlay(true, 0);
  Raise(ad, AdEvent::FullScreenContentOpened);
  Raise(ad, AdEvent::ImpressionRecorded);
}

void DesktopAdClient::finish(const std::shared_ptr<DesktopRewardedAd>& ad) {
  // Cleared before anything is posted: a handler that shows the next ad must find playing() false,
  // or Show would refuse it.
  playing_.reset();
  overlayUp_ = false;
  showOverlay(false, 1);
  std::weak_ptr<DesktopRewardedAd> weak = ad;
  // Posted ahead of the closing event, so that a closing handler can count on the reward callback
  // having run.
  Post([weak] {
    auto a = weak.lock();
    if (a && !a->destroyed() && a->earned_) a->earned_(AdReward{1, "Reward"});
  });
  Raise(ad, AdEvent::Paid, {}, AdValue{0, "USD"});  // a stand-in earns nothing
  Raise(ad, AdEvent::FullScreenContentClosed);
}

void DesktopAdClient::Poll() {
  if (overlayUp_) {
    auto ad = playing_.lock();
    if (!ad || ad->destroyed()) {
      // The game let go of the ad while it played (its screen went away): no events follow.
      overlayUp_ = false;
      playing_.reset();
      showOverlay(false, 0);
    } else {
      // Started at 10 s and polled at 11.5 s, a 3 s video gives 1.5 / 3 = 0.5, half the bar; from
      // 13 s on it finishes.
      const float progress = static_cast<float>((now() - startedAt_) / kVideoSeconds);
      if (progress >= 1.0f) finish(ad);
      else showOverlay(true, progress);
    }
  }
  DeliverPending();
}

}  // namespace engine
