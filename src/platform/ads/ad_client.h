#pragma once
// The rewarded-video client: the small surface of a mobile ad network the game uses. Initialise
// once, load a rewarded ad for an ad unit, ask whether it can be shown, show it, and hear its
// events (paid, impression, click, full-screen content opened / closed / failed to open).
//
// Delivery: with RaiseAdEventsOnMainThread(true) every completion and ad event is queued and
// delivered by Poll(), which the game calls once a frame on the main thread; handlers then run
// between frames like any other step and touch the game state without locks. An event posted
// while Poll() delivers waits for the next Poll(). Events of an ad that was destroyed (or freed)
// are dropped.
//
// Forms: HeadlessAdClient (tests script it), DesktopAdClient (the desktop stand-in: an in-game
// overlay instead of a video, no network). A phone front end adds the real network's client.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AdError {
  std::string message;
};

// One mediation adapter's state after initialisation ("Ready", "NotReady").
struct AdapterStatus {
  std::string name;
  std::string state;
};
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

// The reward the network names for an ad unit (the game decides what it grants itself).
struct AdReward {
  double amount = 0;
  std::string type;
};

// Revenue reported for a shown ad.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

// What a load asks for; the game sends the default request.
struct AdRequest {};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // An ad is shown at most once; false once shown, destroyed or expired.
  virtual bool CanShowAd() const = 0;
  // Opens the full-screen content; onUserEarnedReward runs when the player has earned it.
  virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
  // The text of the response information ("" when there is none).
  virtual std::string ResponseInfoText() const = 0;
  // Releases the ad; no event of it is delivered afterwards.
  virtual void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

 private:
  bool destroyed_ = false;
};

// The events of a rewarded ad, for clients that raise them.
enum class AdEvent { Paid, ImpressionRecorded, Clicked, FullScreenContentOpened, FullScreenContentClosed, FullScreenContentFailed };
const char* adEventName(AdEvent e);

class AdClient {
 public:
  // nullptr: the service reported no status (initialisation failed).
  using InitCallback = std::function<void(const InitializationStatus*)>;
  // An ad, or an error, or (a broken network) neither.
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;

  virtual ~AdClient() = default;
  void RaiseAdEventsOnMainThread(bool on);
  bool raisesAdEventsOnMainThread() const;
  virtual void Initialize(InitCallback done) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
  // Once a frame on the main thread: the client advances and queued events are delivered.
  virtual void Poll() { DeliverPending(); }
  // Events waiting for the next Poll().
  size_t pendingEvents() const;

 protected:
  // Thread-safe. Queued for Poll() when main-thread delivery is on, else run at once.
  void Post(std::function<void()> event);
  // Posts an ad event; dropped at delivery when the ad is gone or destroyed by then.
  void Raise(const std::shared_ptr<RewardedAd>& ad, AdEvent e, AdError error = {}, AdValue value = {});
  void DeliverPending();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  // Whether queue_ may hold events: lets the poll of every frame skip the lock when none came.
  std::atomic<bool> queued_{false};
  bool onMainThread_ = false;
};

}  // namespace engine
