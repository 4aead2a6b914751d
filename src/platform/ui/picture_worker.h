#pragma once
// Rasterizing ahead: pictures a screen may soon draw are rasterized on a thread of their own,
// so that the frame that first draws one finds its pixels ready instead of waiting for the
// rasterizer. Only pixels are made there (an SDL surface, and a large picture's pixel runs);
// textures stay on the thread that draws. A page has no threads: there nothing is queued and
// every picture is rasterized where it is drawn, as before.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;
struct SDL_PixelFormat;

namespace engine {

class PictureWorker {
 public:
  // What the worker makes of one picture: its pixel runs alone, the pixels let go, when they
  // take at most half the pixels' bytes (most pictures: flat colours, clear margins), so that
  // what waits to be drawn holds little memory; else its pixels.
  struct Picture {
    SDL_Surface* surface = nullptr;  // the caller's to free
    bool hasRuns = false;
    int w = 0, h = 0;
    uint32_t format = 0;
    std::vector<uint32_t> runs;  // pairs: how many pixels, the pixel
  };
  // Rasterizes a file at w×h (0: its own size); nullptr when it cannot be. Called on the
  // worker's thread, one at a time.
  using Rasterize = std::function<SDL_Surface*(const std::string& path, bool svg, int w, int h)>;
  explicit PictureWorker(Rasterize rasterize);
  ~PictureWorker();  // what is queued is dropped, what is being made is finished, then it stops
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // Queues `key` unless it is queued or made already. False when it was not queued.
  bool queue(const std::string& key, const std::string& path, bool svg, int w, int h);
  bool has(const std::string& key) const;
  // The picture of `key` once made. One still queued is taken off the queue (false: the caller
  // makes it itself, at once, rather than wait behind others); one being made is waited for.
  bool take(const std::string& key, Picture& out);
  // Drops what is queued and what is made and not taken (another root: those paths are gone).
  void clear();
  // Bytes of pixels queued or made and not taken (runs count as the bytes they take).
  size_t bytesHeld() const;

  // Pixel runs of a 32-bit surface, or false when they would take more than `most` bytes.
  static bool encodeRuns(SDL_Surface* s, std::vector<uint32_t>& out, size_t most);

 private:
  struct Job {
    std::string key, path;
    bool svg = false;
    int w = 0, h = 0;
  };
  static int main(void* self);
  void run();
  static size_t estimate(const Job& j) { return static_cast<size_t>(j.w) * static_cast<size_t>(j.h) * 4; }
  static size_t sizeOf(const Picture& p);
  void freeAll();

  Rasterize rasterize_;
  mutable std::mutex m_;
  std::condition_variable wake_, made_;
  std::deque<Job> queue_;
  std::string making_;  // the key being made; empty when none
  std::unordered_map<std::string, Picture> done_;
  size_t bytes_ = 0;
  bool stop_ = false;
  SDL_PixelFormat* pinned_ = nullptr;  // the rasterizer's pixel format, held while the thread runs
  SDL_Thread* thread_ = nullptr;
};

}  // namespace engine
