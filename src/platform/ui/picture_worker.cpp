/*
 * Rasterizes pictures ahead of need on one background thread and holds them until they are
 * collected. A key moves from queue_ to making_ to done_ under the one mutex m_, which the thread
 * lets go of while it rasterizes and packs. queue() adds a job and wakes the thread, and take()
 * hands a result over, waiting if it is just being made. bytes_ counts queued jobs by estimate and
 * finished pictures by real size; the one in the making counts for nothing.
 */
#include "platform/ui/picture_worker.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/services/devlog.h"

namespace engine {

PictureWorker::PictureWorker(Rasterize rasterize) : rasterize_(std::move(rasterize)) {
#ifndef __EMSCRIPTEN__
  // SDL keeps one record per pixel format, shared by every surface of it, and guards it with a
  // lock of its own. The rasterizer's format is made here, before the thread, and kept while it
  // runs: both threads then only read it (and ThreadSanitizer, which cannot see SDL's lock, sees
  // it made before the thread started).
  pinned_ = SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888);
  // An SDL thread: SDL keeps per-thread data (its error text) that it frees only for its own.
  thread_ = SDL_CreateThread(main, "pictures", this);
  if (!thread_) devLog(std::string("sprite atlas: no thread to rasterize ahead on: ") + SDL_GetError());
#endif
}

// A job already under way is finished first: the join must come before freeAll, or its picture
// would land in done_ after the freeing.
PictureWorker::~PictureWorker() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_) SDL_WaitThread(thread_, nullptr);
  freeAll();
  if (pinned_) SDL_FreeFormat(pinned_);
}

int PictureWorker::main(void* self) {
  static_cast<PictureWorker*>(self)->run();
  return 0;
}

size_t PictureWorker::sizeOf(const Picture& p) {
  if (p.surface) return static_cast<size_t>(p.surface->w) * static_cast<size_t>(p.surface->h) * 4;
  return p.runs.size() * 4;
}

bool PictureWorker::queue(const std::string& key, const std::string& path, bool svg, int w, int h) {
  // Without a thread nothing would ever empty the queue, so the caller is told no.
  if (!thread_) return false;
  {
    std::lock_guard<std::mutex> lock(m_);
    if (making_ == key || done_.count(key) ||
        std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; }))
      return false;
    Job j{key, path, svg, w, h};
    bytes_ += estimate(j);
    queue_.push_back(std::move(j));
  }
  wake_.notify_one();
  return true;
}

bool PictureWorker::has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(m_);
  return making_ == key || done_.count(key) ||
         std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
}

// A job still queued is dropped and false returned, so the caller need not wait behind the jobs
// before it. A picture that failed to rasterize still returns true, with neither surface nor runs.
bool PictureWorker::take(const std::string& key, Picture& out) {
  std::unique_lock<std::mutex> lock(m_);
  const auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
  if (queued != queue_.end()) {
    bytes_ -= estimate(*queued);
    queue_.erase(queued);
    return false;
  }
  made_.wait(lock, [&] { return making_ != key; });
  const auto it = done_.find(key);
  if (it == done_.end()) return false;
  // The surface now belongs to the caller; freeAll frees only what is still in done_.
  out = std::move(it->second);
  bytes_ -= sizeOf(out);
  done_.erase(it);
  return true;
}

void PictureWorker::clear() {
  std::unique_lock<std::mutex> lock(m_);
  for (const Job& j : queue_) bytes_ -= estimate(j);
  queue_.clear();
  made_.wait(lock, [&] { return making_.empty(); });
  // freeAll locks m_ itself, and a std::mutex cannot be locked twice by one thread.
  lock.unlock();
  freeAll();
}

void PictureWorker::freeAll() {
  std::lock_guard<std::mutex> lock(m_);
  for (auto& [_, p] : done_) {
    bytes_ -= sizeOf(p);
    if (p.surface) SDL_FreeSurface(p.surface);
  }
  done_.clear();
}

size_t PictureWorker::bytesHeld() const {
  std::lock_guard<std::mutex> lock(m_);
  return bytes_;
}

void PictureWorker::run() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    bytes_ -= estimate(job);
    // Set before the lock is released, so has() and queue() never miss the key between queue_ and
    // done_.
    making_ = job.key;
    lock.unlock();
    Picture p;
    p.surface = rasterize_(job.path, job.svg, job.w, job.h);
    if (p.surface) {
      const size_t raw = static_cast<size_t>(p.surface->w) * static_cast<size_t>(p.surface->h) * 4;
      // Runs must take at most half the raw size: 100 x 100 pixels are 40000 bytes, so up to 2500
      // runs of 8 bytes.
      if (encodeRuns(p.surface, p.runs, raw / 2)) {
        p.runs.shrink_to_fit();
        p.hasRuns = true;
        p.w = p.surface->w, p.h = p.surface->h, p.format = p.surface->format->format;
        SDL_FreeSurface(p.surface);
        p.surface = nullptr;
      } else {
        p.runs = {};
      }
    }
    lock.lock();
    bytes_ += sizeOf(p);
    done_[job.key] = std::move(p);
    making_.clear();
    made_.notify_all();
  }
}

// Writes pairs of count and pixel value, with runs going on across row ends: A A A B becomes 3, A,
// 1, B.
bool PictureWorker::encodeRuns(SDL_Surface* s, std::vector<uint32_t>& out, size_t most) {
  out.clear();
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  bool ok = true;
  uint32_t value = 0, count = 0;
  for (int y = 0; y < s->h && ok; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if (count && row[x] == value) {
        ++count;
        continue;
      }
      if (count) out.push_back(count), out.push_back(value);
      value = row[x], count = 1;
    }
    // Checked once a row, so a picture that packs badly is given up early.
    ok = out.size() * 4 <= most;
  }
  if (count) out.push_back(count), out.push_back(value);
  SDL_UnlockSurface(s);
  return ok && out.size() * 4 <= most;
}

}  // namespace engine
