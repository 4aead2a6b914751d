// The ad client's queue, which the game polls every frame: a poll with nothing queued delivers
// nothing, and what the network reports on its own thread while the game polls all arrives,
// each event once, at a poll after it was reported.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads/headless_ad_client.h"

using engine::AdEvent;
using engine::HeadlessAdClient;

TEST(AdQueue, EventsReportedOnAnotherThreadAllArriveOnceAtLaterPolls) {
  HeadlessAdClient client;
  client.RaiseAdEventsOnMainThread(true);
  client.LoadRewardedAd("unit", {}, [](auto, const engine::AdError*) {});
  client.Poll();
  auto ad = client.lastAd();
  ASSERT_TRUE(ad);
  int clicks = 0;
  ad->OnAdClicked = [&] { ++clicks; };
  client.Poll();
  EXPECT_EQ(clicks, 0);

  constexpr int kEvents = 5000;
  std::atomic<bool> done{false};
  std::thread network([&] {
    for (int i = 0; i < kEvents; ++i) client.report(ad, AdEvent::Clicked);
    done = true;
  });
  while (!done) client.Poll();
  network.join();
  client.Poll();  // what came after the last poll of the loop
  EXPECT_EQ(clicks, kEvents);
  EXPECT_EQ(client.pendingEvents(), 0u);
}
