#pragma once
// The ad client for tests: no network, no pictures. A test decides how initialisation and each
// load are answered (and whether they are held back), and reports the events of a shown ad
// itself, in any order and as often as it likes. Everything it reports is delivered like a real
// network's events (queued for Poll() when main-thread delivery is on).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_client.h"

namespace engine {

class HeadlessAdClient;

class HeadlessRewardedAd : public RewardedAd, public std::enable_shared_from_this<HeadlessRewardedAd> {
 public:
  explicit HeadlessRewardedAd(HeadlessAdClient* client) : client_(client) {}
  bool CanShowAd() const override { return ready && !shown && !destroyed(); }
  void Show(std::function<void(const AdReward&)> onUserEarnedReward) override;
  std::string ResponseInfoText() const override { return responseInfo; }

  bool ready = true;          // false: the network says it cannot be shown (expired, …)
  bool shown = false;
  std::string responseInfo;
  std::function<void(const AdReward&)> earnedReward;  // as given to Show()

 private:
  HeadlessAdClient* client_;
};

class HeadlessAdClient : public AdClient {
 public:
  void Initialize(InitCallback done) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;

  // ---- how the network answers ----
  // The status initialisation reports; nullopt: no status (a failure).
  std::optional<InitializationStatus> initStatus = InitializationStatus{{{"HeadlessAdapter", "Ready"}}};
  // Held back: initialisations (loads) wait for finishInitializations() (finishLoads()).
  bool holdInitializations = false;
  bool holdLoads = false;
  struct LoadAnswer {
    enum class Kind { Ad, Error, Empty } kind = Kind::Ad;
    std::string error = "No fill.";
    bool ready = true;
    std::string responseInfo = "headless test network";
  };
  // Loads are answered from the front of this list, then with a ready ad.
  std::deque<LoadAnswer> loadAnswers;
  // Events every Show() of a ready ad raises by itself, in this order.
  std::vector<AdEvent> onShow;
  void finishInitializations();
  void finishLoads();

  // ---- what a test reports on an ad (delivered at the next Poll()) ----
  void report(const std::shared_ptr<HeadlessRewardedAd>& ad, AdEvent e, const std::string& error = "");
  void earnReward(const std::shared_ptr<HeadlessRewardedAd>& ad, AdReward reward = {1, "coins"});

  // ---- what the game asked for ----
  int initializeCalls = 0;
  int showCalls = 0;
  std::vector<std::string> loadedAdUnits;         // one per load request
  std::vector<std::shared_ptr<HeadlessRewardedAd>> ads;  // every ad handed out, oldest first
  std::shared_ptr<HeadlessRewardedAd> lastAd() const { return ads.empty() ? nullptr : ads.back(); }

 private:
  friend class HeadlessRewardedAd;
  void answerLoad(LoadCallback done);
  std::vector<InitCallback> heldInits_;
  std::vector<LoadCallback> heldLoads_;
};

}  // namespace engine
