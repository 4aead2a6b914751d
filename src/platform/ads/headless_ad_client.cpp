/*
 * Plays back scripted answers: loads and initialisations are either held or answered through Post,
 * and a shown ad raises just the events listed in onShow, with the rest coming from report and
 * earnReward. A load takes its answer when it is answered, not when it is asked for, so a test may
 * still fill loadAnswers while loads are held.
 */
#include "platform/ads/headless_ad_client.h"

namespace engine {

void HeadlessRewardedAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
  // Counted before the check, so refused calls are included.
  ++client_->showCalls;
  auto self = shared_from_this();
  if (!CanShowAd()) {
    client_->Raise(self, AdEvent::FullScreenContentFailed, {shown ? "The ad has already been shown." : "The ad is not ready."});
    return;
  }
  shown = true;
  earnedReward = std::move(onUserEarnedReward);
  for (AdEvent e : client_->onShow) client_->Raise(self, e);
}

void HeadlessAdClient::Initialize(InitCallback done) {
  ++initializeCalls;
  if (holdInitializations) {
    heldInits_.push_back(std::move(done));
    return;
  }
  // Copied now, so a later change to initStatus does not alter an answer already queued.
  auto status = initStatus;
  Post([done = std::move(done), status] { done(status ? &*status : nullptr); });
}

void HeadlessAdClient::finishInitializations() {
  // Moved out first: if Post runs a callback at once and it asks again while holding is on, the
  // new request waits for the next call instead of growing the list being walked.
  auto held = std::move(heldInits_);
  heldInits_.clear();
  for (auto& done : held) {
    auto status = initStatus;
    Post([done = std::move(done), status] { done(status ? &*status : nullptr); });
  }
}

void HeadlessAdClient::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
  loadedAdUnits.push_back(adUnitId);
  if (holdLoads) heldLoads_.push_back(std::move(done));
  else answerLoad(std::move(done));
}

void HeadlessAdClient::finishLoads() {
  auto held = std::move(heldLoads_);
  heldLoads_.clear();
  for (auto& done : held) answerLoad(std::move(done));
}

void HeadlessAdClient::answerLoad(LoadCallback done) {
  LoadAnswer a;
  if (!loadAnswers.empty()) {
    a = loadAnswers.front();
    loadAnswers.pop_front();
  }
  switch (a.kind) {
    case LoadAnswer::Kind::Error:
      Post([done = std::move(done), err = AdError{a.error}] { done(nullptr, &err); });
      break;
    case LoadAnswer::Kind::Empty:
      Post([done = std::move(done)] { done(nullptr, nullptr); });
      break;
    case LoadAnswer::Kind::Ad: {
      auto ad = std::make_shared<HeadlessRewardedAd>(this);
      ad->ready = a.ready;
      ad->responseInfo = a.responseInfo;
      // Keeps the ad alive after the game lets go of it, so its later events stop on Destroy(),
      // not on release.
      ads.push_back(ad);
      Post([done = std::move(done), ad] { done(ad, nullptr); });
      break;
    }
  }
}

void HeadlessAdClient::report(const std::shared_ptr<HeadlessRewardedAd>& ad, AdEvent e, const std::string& error) {
  Raise(ad, e, AdError{error}, AdValue{1000, "USD"});
}

void HeadlessAdClient::earnReward(const std::shared_ptr<HeadlessRewardedAd>& ad, AdReward reward) {
  std::weak_ptr<HeadlessRewardedAd> weak = ad;
  Post([weak, reward] {
    auto a = weak.lock();
    if (a && !a->destroyed() && a->earnedReward) a->earnedReward(reward);
  });
}

}  // namespace engine
