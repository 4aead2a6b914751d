/*
 * Carries ad events to their handlers, either at once on the raising thread or through a queue
 * that DeliverPending empties. Raise wraps an event in a closure and Post picks the route by
 * onMainThread_. The mutex guards that flag and the queue, while the atomic queued_ lets an idle
 * frame skip the lock.
 */
#include "platform/ads/ad_client.h"

namespace engine {

const char* adEventName(AdEvent e) {
  switch (e) {
    case AdEvent::Paid: return "paid";
    case AdEvent::ImpressionRecorded: return "impression";
    case AdEvent::Clicked: return "clicked";
    case AdEvent::FullScreenContentOpened: return "opened";
    case AdEvent::FullScreenContentClosed: return "closed";
    case AdEvent::FullScreenContentFailed: return "failed";
  }
  return "?";
}

// Switching this off affects later events only; those already queued still wait for
// DeliverPending.
void AdClient::RaiseAdEventsOnMainThread(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  onMainThread_ = on;
}

bool AdClient::raisesAdEventsOnMainThread() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return onMainThread_;
}

size_t AdClient::pendingEvents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void AdClient::Post(std::function<void()> event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (onMainThread_) {
      queue_.push_back(std::move(event));
      queued_.store(true, std::memory_order_release);
      return;
    }
  }
  // Runs after the lock is released, because a handler that calls back into this class would
  // otherwise deadlock on the mutex.
  event();
}

void AdClient::Raise(const std::shared_ptr<RewardedAd>& ad, AdEvent e, AdError error, AdValue value) {
  // A queued event does not keep its ad alive; if the ad is gone or destroyed at delivery, the
  // event is dropped.
  std::weak_ptr<RewardedAd> weak = ad;
  Post([weak, e, error = std::move(error), value = std::move(value)] {
    auto a = weak.lock();
    if (!a || a->destroyed()) return;
    switch (e) {
      case AdEvent::Paid: if (a->OnAdPaid) a->OnAdPaid(value); break;
      case AdEvent::ImpressionRecorded: if (a->OnAdImpressionRecorded) a->OnAdImpressionRecorded(); break;
      case AdEvent::Clicked: if (a->OnAdClicked) a->OnAdClicked(); break;
      case AdEvent::FullScreenContentOpened: if (a->OnAdFullScreenContentOpened) a->OnAdFullScreenContentOpened(); break;
      case AdEvent::FullScreenContentClosed: if (a->OnAdFullScreenContentClosed) a->OnAdFullScreenContentClosed(); break;
      case AdEvent::FullScreenContentFailed: if (a->OnAdFullScreenContentFailed) a->OnAdFullScreenContentFailed(error); break;
    }
  });
}

void AdClient::DeliverPending() {
  // What handlers post while this batch runs waits for the next frame, as does an event posted
  // on another thread just after the check.
  if (!queued_.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps the lock short and lets handlers post again without changing the batch being
    // walked.
    batch.swap(queue_);
    queued_.store(false, std::memory_order_relaxed);
  }
  for (auto& ev : batch) ev();
}

}  // namespace engine
