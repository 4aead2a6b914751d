/*
 * Takes a rewarded ad through loading, showing, granting and replacement, driven by callbacks that
 * the ad client delivers while it is polled each frame. A finished load stores the ad and attaches
 * its handlers; those handlers grant the reward and start the next load, which closes the cycle.
 * Requests and rewards travel through static fields shared with the game's other classes, so no
 * caller needs a pointer to this component. Callbacks can outlive the component, so those that use
 * it first check a weak copy of alive_.
 */
#include "ads/GoogleAds.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/services/settings.h"

REGISTER_COMPONENT(GoogleAds)
REGISTER_CLASS_FIELDS(GoogleAds, CLASS_FIELD(GoogleAds, AdsNum), CLASS_FIELD(GoogleAds, googleRewardVideoShow),
                      (::engine::FieldEntry{"_isInitialized",
                                            [] {
                                              // The field is an optional, so its empty state needs
                                              // its own text, and resetting it means no value
                                              // rather than false.
                                              const auto& v = GoogleAds::_isInitialized;
                                              return v ? ::engine::formatFieldValue(*v) : std::string("none");
                                            },
                                            [] { GoogleAds::_isInitialized.reset(); }}))

using engine::devLog;

void GoogleAds::declare(engine::Declarer& d) {
  d.op("InitializeAdService", &GoogleAds::InitializeAdService);
  d.op("LoadRewardVidioAd", &GoogleAds::LoadRewardVidioAd);
  d.op("RewarsAdsShowAds", &GoogleAds::RewarsAdsShowAds);
  d.op("DestroyRewardAd", &GoogleAds::DestroyRewardAd);
}

// Falls back to the current engine when the component has none of its own. The result is null
// without an engine or an ad service, so callers test it before use.
engine::AdClient* GoogleAds::client() const {
  engine::Engine* e = engine() ? engine() : engine::Engine::current();
  return e ? e->services().ads : nullptr;
}

// The load begun in start passes this identifier, so it has to be read before then.
void GoogleAds::awake() { rewardAdsUnit = engine::Settings::get("rewardedAdUnit"); }

void GoogleAds::start() {
  if (auto* c = client()) c->RaiseAdEventsOnMainThread(true);
  else devLog("No ad service on this platform.");
  InitializeAdService();
  LoadRewardVidioAd();  // at once, without waiting for the initialisation
  // AdsNum is static and a grant leaves it set, so a choice made on an earlier screen would
  // otherwise still be in force here.
  AdsNum = 0;
}

void GoogleAds::update() {
  if (auto* c = client()) c->Poll();  // ad events and completions arrive here, on the main thread
  // Polling comes first, so an ad whose load completes in this frame can already answer the
  // request. A request that finds no ad ready is used up, not queued.
  if (engine::TakeRequest(googleRewardVideoShow)) RewarsAdsShowAds();
}

void GoogleAds::onDestroy() {
  DestroyRewardAd();
  // Expires the weak copies held by callbacks now, even if the object itself is freed later.
  alive_.reset();
}

void GoogleAds::InitializeAdService() {
  // Both false and true stop here, so a second component neither repeats a finished initialisation
  // nor overlaps one under way.
  if (_isInitialized.has_value()) return;
  _isInitialized = false;
  devLog("Initializing the ad service.");
  auto* c = client();
  if (!c) {
    devLog("Ad service initialization failed.");
    _isInitialized.reset();
    return;
  }
  // Touches only run-wide state, so it may complete after this component is gone.
  c->Initialize([](const engine::InitializationStatus* status) {
    if (!status) {
      devLog("Ad service initialization failed.");
      _isInitialized.reset();
      return;
    }
    for (const auto& a : status->adapters) devLog("Adapter " + a.name + " is " + a.state);
    devLog("Ad service initialization complete.");
    _isInitialized = true;
  });
}

void GoogleAds::LoadRewardVidioAd() {
  if (_rewardedBasedVideo) DestroyRewardAd();
  devLog("Loading rewarded ad.");
  auto* c = client();
  if (!c) {
    devLog("Rewarded ad failed to load an ad with error : no ad service on this platform");
    return;
  }
  // Numbers the loads so that only the latest may deliver: if load 1 completes after load 2 was
  // asked for, it finds loadSeq_ at 2 and gives up its ad.
  const uint64_t seq = ++loadSeq_;
  std::weak_ptr<char> alive = alive_;
  c->LoadRewardedAd(rewardAdsUnit, engine::AdRequest{},
                    [this, alive, seq](std::shared_ptr<engine::RewardedAd> ad, const engine::AdError* error) {
                      // The order of the tests matters: loadSeq_ belongs to the component and may
                      // be read only once alive has shown that it still exists.
                      if (alive.expired() || seq != loadSeq_) {
                        // Nobody is waiting for this ad any more (the screen went away, or a
                        // newer load was asked for): let it go.
                        if (ad) ad->Destroy();
                        return;
                      }
                      if (error) {
                        devLog("Rewarded ad failed to load an ad with error : " + error->message);
                        return;
                      }
                      if (!ad) {
                        devLog("Unexpected error: Rewarded load event fired with null ad and null error.");
                        return;
                      }
                      devLog("Rewarded ad loaded with response : " + ad->ResponseInfoText());
                      _rewardedBasedVideo = ad;
                      RegisterEventHandlers_reward(ad);
                    });
}

void GoogleAds::RegisterEventHandlers_reward(const std::shared_ptr<engine::RewardedAd>& ad) {
  if (!ad) return;
  // One record per ad, shared by its handlers, so each new ad starts ungranted. The handlers hold
  // this record and not the ad: they are stored in the ad, and a shared pointer back to it would
  // keep it alive for good.
  auto video = std::make_shared<ShownVideo>();
  std::weak_ptr<char> alive = alive_;
  ad->OnAdPaid = [this, alive, video](const engine::AdValue&) {
    if (alive.expired()) return;
    // If payment is reported while the video is open, the reward is granted here and no load
    // starts; the later close finds granted set, skips the reward and loads the next ad.
    GrantOnce(*video);
    // While the video is on screen the fresh ad follows its closing.
    if (!video->open) LoadRewardVidioAd();
  };
  ad->OnAdImpressionRecorded = [] { devLog("Rewarded ad recorded an impression."); };
  ad->OnAdClicked = [] { devLog("Rewarded ad was clicked."); };
  ad->OnAdFullScreenContentOpened = [alive, video] {
    devLog("Rewarded ad full screen content opened.");
    if (!alive.expired()) video->open = true;
  };
  ad->OnAdFullScreenContentClosed = [this, alive, video] {
    devLog("Rewarded ad full screen content closed.");
    if (alive.expired()) return;
    video->open = false;
    GrantOnce(*video);
    LoadRewardVidioAd();
  };
  ad->OnAdFullScreenContentFailed = [this, alive, video](const engine::AdError& error) {
    devLog("Rewarded ad failed to open full screen content with error : " + error.message);
    if (alive.expired()) return;
    // Nothing is granted on this path; the ad is only replaced.
    video->open = false;
    LoadRewardVidioAd();
  };
}

void GoogleAds::RewarsAdsShowAds() {
  if (!_rewardedBasedVideo || !_rewardedBasedVideo->CanShowAd()) {
    devLog("Rewarded ad is not ready yet.");
    return;
  }
  devLog("Showing rewarded ad.");
  // This callback only logs. The reward itself comes from the paid and closed handlers, which
  // share the granted mark.
  _rewardedBasedVideo->Show([](const engine::AdReward& reward) {
    devLog("Rewarded ad granted a reward: " + engine::formatFieldValue(reward.amount) + " " + reward.type);
  });
}

void GoogleAds::DestroyRewardAd() {
  if (!_rewardedBasedVideo) return;
  devLog("Destroying rewarded ad.");
  _rewardedBasedVideo->Destroy();
  _rewardedBasedVideo.reset();
}

void GoogleAds::GrantOnce(ShownVideo& v) {
  if (v.granted) {
    devLog("Rewarded ad reported again; its reward was already granted.");
    return;
  }
  v.granted = true;
  RewardGrant();
}

// AdsNum is read when the reward is granted, not when the video is shown, so changing it in
// between changes the reward.
void GoogleAds::RewardGrant() {
  switch (AdsNum) {
    case 1:
      // With 18 points the player ends up with 23. The points are added before the flags below are
      // raised, so code acting on a flag sees the new total.
      GM::data_Life += kFreeLifePoints;  // no cap here: the limit of 20 is only the recharge's
      GamePlayMgr::statResetChk = true;
      GamePlayMgr::lifeChargeSuccesChk = true;
      DataManager::saveData = true;
      break;
    case 2:
      ActionMgr::restChk = true;
      break;
    case 3:
      EndMgr::AdsChk = true;  // the ending screen restarts with half of each stat
      break;
    default:
      break;  // nothing was asked for
  }
}
