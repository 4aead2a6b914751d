// Pictures rasterized ahead on the worker's thread: each one asked for is handed over once,
// whether it was made already, is being made or still waits in the queue (then the caller makes
// it itself); a flat picture comes as runs, its pixels let go, a noisy one as pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/ui/picture_worker.h"

namespace {

using engine::PictureWorker;

// A picture of w×h filled with one value (or, when `noisy`, a different value per pixel).
SDL_Surface* fake(int w, int h, bool noisy) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < w * h; ++i) px[i] = noisy ? static_cast<Uint32>(i) : 0xFF000000u | static_cast<Uint32>(w * 1000 + h);
  return s;
}

TEST(PictureWorker, EachPictureIsHandedOverOnceMadeBeingMadeOrStillQueued) {
  std::atomic<int> made{0};
  PictureWorker worker(
      [&](const std::string& path, bool, int w, int h) {
        ++made;
        return fake(w, h, path == "noisy");
      });
  struct Case {
    std::string key, path;
    int w, h;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 40; ++i) cases.push_back({"p" + std::to_string(i), "flat", 8 + i, 8});
  cases.push_back({"big flat", "flat", 256, 256});
  cases.push_back({"big noisy", "noisy", 256, 256});
  for (const Case& c : cases) EXPECT_TRUE(worker.queue(c.key, c.path, true, c.w, c.h)) << c.key;
  EXPECT_FALSE(worker.queue("p3", "flat", true, 11, 8)) << "queued once";
  int handed = 0, left = 0;
  // The last first: some are still queued when asked for.
  for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
    PictureWorker::Picture p;
    if (!worker.take(c->key, p)) {
      ++left;
      EXPECT_FALSE(worker.has(c->key)) << c->key << " is the caller's to make now";
      continue;
    }
    ++handed;
    if (c->path == "flat") {
      // One value: one run, the pixels let go.
      EXPECT_EQ(p.surface, nullptr) << c->key;
      ASSERT_TRUE(p.hasRuns) << c->key;
      EXPECT_EQ(p.w, c->w);
      EXPECT_EQ(p.h, c->h);
      ASSERT_EQ(p.runs.size(), 2u) << c->key;
      EXPECT_EQ(p.runs[0], static_cast<uint32_t>(c->w * c->h));
      EXPECT_EQ(p.runs[1], 0xFF000000u | static_cast<uint32_t>(c->w * 1000 + c->h));
    } else {
      ASSERT_NE(p.surface, nullptr) << c->key;
      EXPECT_FALSE(p.hasRuns);
      EXPECT_EQ(p.surface->w, c->w);
      EXPECT_EQ(p.surface->h, c->h);
      SDL_FreeSurface(p.surface);
    }
    PictureWorker::Picture again;
    EXPECT_FALSE(worker.take(c->key, again)) << c->key << " handed over once";
  }
  EXPECT_EQ(handed + left, static_cast<int>(cases.size()));
  EXPECT_EQ(made.load(), handed);
  EXPECT_EQ(worker.bytesHeld(), 0u);
}

// Another root drops what is queued and made; a worker that goes away with pictures queued and
// made frees them and stops.
TEST(PictureWorker, ClearAndTheEndDropWhatIsHeld) {
  for (const bool clears : {true, false}) {
    PictureWorker worker([](const std::string&, bool, int w, int h) { return fake(w, h, true); });
    for (int i = 0; i < 30; ++i) worker.queue("p" + std::to_string(i), "noisy", true, 64, 64);
    if (!clears) continue;
    worker.clear();
    EXPECT_EQ(worker.bytesHeld(), 0u);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(worker.has("p" + std::to_string(i)));
    EXPECT_TRUE(worker.queue("p0", "noisy", true, 64, 64)) << "it takes work again";
  }
}

}  // namespace
