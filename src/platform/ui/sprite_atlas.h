#pragma once
// The sprite atlas: one file per sprite name in assets/sprites/ (<name>.svg or <name>.png).
// Sizes are read without rasterizing; pictures are rasterized once at the size they are drawn
// and cached. An unknown name is logged once and draws nothing; so does a picture that is
// refused (a size that is not a number, more bytes or elements than content_limits.h allows).
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;

namespace engine {

class Object;
class PictureWorker;

// The own size of an SVG picture from its text: the <svg> element's width and height (numbers,
// optionally in px), else its view box. False with the reason in `error` ("file:line: why") when
// the text does not parse, exceeds the sprite caps or gives no usable size.
bool svgSizeOf(std::string_view text, const std::string& file, int& w, int& h, std::string& error);

// The own size of a PNG picture from its first 24 bytes: false unless it is a PNG within the
// side cap.
bool pngSizeOf(std::string_view head, int& w, int& h);

class SpriteAtlas {
 public:
  static SpriteAtlas& instance();
  void setRoot(const std::string& spritesDir);
  const std::string& root() const { return root_; }
  bool exists(const std::string& name);
  bool nativeSize(const std::string& name, int& w, int& h);
  // A picture the game makes as it runs (a QR code), drawn by its name as a file's picture is:
  // w×h pixels, 0xAARRGGBB, row by row. A crisp picture is scaled by the nearest pixel, so that
  // each of its pixels stays a sharp square. Another picture under the same name replaces it;
  // a cached group draws anew only for a new name, so a changed picture takes one.
  void setMade(const std::string& name, std::vector<uint32_t> pixels, int w, int h, bool crisp);
  void forgetMade(const std::string& name);
  bool crisp(const std::string& name) const;
  // A texture for drawing at w×h pixels (rounded), created on first use; nullptr when missing.
  // A large picture with wide transparent margins keeps only the part within them (and one
  // clear pixel around it): `part`, when given, is where that part lies in the whole picture, as
  // fractions of its width and height ({0, 0, 1, 1} for the whole).
  SDL_Texture* texture(SDL_Renderer* r, const std::string& name, int w, int h, SDL_FRect* part = nullptr);
  // Where a picture already made at w×h is sure to be opaque, as fractions of the whole picture
  // (as `part` above): all of it when it has no transparency, else the largest opaque rectangle
  // in it, found once when it was made. False when nothing is known: not made yet, too small to
  // be looked at, or no opaque part. It makes nothing.
  bool opaquePart(const std::string& name, int w, int h, SDL_FRect& part);
  // The first drawing of a cached group's picture, when it is a large opaque picture exactly
  // w×h at 1:1: its pixels are written straight into `picture` (w×h, ARGB8888, the renderer's
  // current target), so no texture of it is made. False when it cannot be, and the caller draws
  // it as usual: transparency, another size, a picture already held, or one the group keeps
  // asking for (see texture()).
  bool fillPicture(SDL_Renderer* r, SDL_Texture* picture, const std::string& name, int w, int h);
  // A surface of the picture at its own size (tests, tools); the caller frees it.
  SDL_Surface* loadSurface(const std::string& name, int w = 0, int h = 0);
  void clearTextures();  // when the renderer goes away
  // Pictures are kept up to this many bytes of pixels; past it the least recently drawn go.
  void setBudget(size_t bytes);
  size_t textureBytes() const { return bytes_; }
  size_t textureCount() const { return textures_.size(); }
  static constexpr size_t kDefaultBudget = 48u << 20;
  // Once a presented frame, with the time in milliseconds: pictures larger than kKeepBytes that
  // no frame has drawn for kIdleMs go, and the memory they held goes back to the system (another
  // screen's backgrounds, the layers under a cached group's picture). Drawn again, they are made
  // from their runs; those without runs stay idle within kIdleBudget. Icons and other small
  // pictures stay until the budget asks.
  void endFrame(uint64_t nowMs);
  static constexpr uint64_t kIdleMs = 4000;
  // Idle large pictures whose runs are not kept (too many colours) stay up to this many bytes.
  static constexpr size_t kIdleBudget = 12u << 20;
  static constexpr size_t kKeepBytes = 64u << 10;
  static constexpr uint64_t kSweepFrames = 30;
  // Large pictures are kept rasterized, run-length coded (a background of flat colours, a room
  // layer that is mostly clear take a few percent of their pixels), so a picture let go is
  // made again from its runs, not rasterized again: each picture is rasterized once a run at
  // each size. Up to this many bytes of runs; past it the least recently made go.
  static constexpr size_t kRunsBudget = 6u << 20;
  size_t runsBytes() const { return runsBytes_; }
  // How many times a picture was rasterized (not made from its runs) this run, per name@size.
  const std::unordered_map<std::string, int>& rasterized() const { return rasterized_; }

  // Rasterizing ahead (PictureWorker): the pictures a screen's objects may draw, shown or hidden
  // (a popup still to come, a panel of the next phase), at the size each would be drawn at rest,
  // are rasterized on a thread of their own before a frame asks for them. Once a frame, before
  // it is drawn, with the screen's roots: a root not seen before is looked through at once, a
  // tree that changed (objects shown, made, renamed) a few frames after the last look, and the
  // same tree every kSweepFrames frames (pictures the game named meanwhile). What is shown
  // comes first; hidden objects and a sprite's `alternates` once the screen has drawn its first
  // frames (kSettleFrames), so they don't take the processor from them. Only
  // pictures never rasterized this run are prepared, so none is rasterized twice for it.
  void prepareAhead(const Object* screen, const Object* persistent);
  // Prepares one picture for drawing at w×h; false when it is not (held, prepared already, no
  // such SVG picture, or the worker holds kPreparedBudget bytes).
  bool prepare(const std::string& name, int w, int h);
  // Off by default in tests and tools that draw one screen: the window turns it on.
  void setPrepareAhead(bool on);
  // Pixels prepared and not yet drawn are held up to this many bytes (runs count as theirs).
  static constexpr size_t kPreparedBudget = 8u << 20;
  size_t preparedBytes() const;
  ~SpriteAtlas();

 private:
  struct Info {
    bool found = false;
    bool svg = false;
    int w = 0, h = 0;
    std::string path;
    bool made = false;
  };
  struct Made {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool crisp = false;
  };
  std::unordered_map<std::string, Made> made_;  // kept when the root changes
  void forgetDrawn(const std::string& name);
  const Info& info(const std::string& name);
  // The cache key of a picture drawn at w×h; w and h become the size it is rasterized at.
  static std::string keyOf(const Info& i, const std::string& name, int& w, int& h);
  void useRenderer(SDL_Renderer* r);
  std::string root_;
  std::map<std::string, Info> infos_;
  void evict();
  struct Cached {
    SDL_Texture* tex = nullptr;
    size_t bytes = 0;
    uint64_t drawnAt = 0;  // now_ when last drawn
    bool pictureOnly = false;  // drawn only into a cached group's picture so far
    float px = 0, py = 0, pw = 1, ph = 1;  // the part of the picture the texture holds
    float ox = 0, oy = 0, ow = 0, oh = 0;  // the part sure to be opaque (none when ow is 0)
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, Cached> textures_;
  std::list<std::string> lru_;  // most recently drawn first
  void release(std::unordered_map<std::string, Cached>::iterator it);
  size_t bytes_ = 0;
  void dropPictureOnly();
  uint64_t frame_ = 0, now_ = 0;
  // A large picture asked for while a cached group's picture is drawn is let go as soon as the
  // next one is made, so that a group never holds all its layers at once. A group drawn anew
  // once soon after (a label changed as the screen settled) lets them go again; one drawn anew
  // again and again (it changes often) keeps its pictures as any other.
  std::string pictureOnly_;
  struct LetGo {
    uint64_t at = 0;  // now_ when last let go
    int times = 0;    // let go so many times, each soon after the one before
  };
  std::unordered_map<std::string, LetGo> letGo_;
  void noteLetGo(const std::string& key);
  bool keptForGroups(const std::string& key) const;
  std::set<std::string> unfillable_;  // pictures fillPicture() found with transparency or another size
  size_t letGoBytes_ = 0;  // let go for cached groups since the last frame
  static void trimHeap();
  // The picture of `key` at w×h: made from its runs when kept, else rasterized (and its runs
  // kept when it is large and they are small enough).
  struct Runs {
    int w = 0, h = 0;
    uint32_t format = 0;
    std::vector<uint32_t> runs;  // pairs: how many pixels, the pixel
    std::list<std::string>::iterator lru;
  };
  // With `kept`: a picture kept as runs is not decoded; *kept names its runs and it returns null.
  SDL_Surface* makeSurface(const std::string& name, const std::string& key, int w, int h, const Runs** kept = nullptr);
  bool textureOfRuns(SDL_Renderer* r, const Runs& k, Cached& c);
  std::unordered_map<std::string, Runs> runs_;
  std::list<std::string> runsLru_;  // most recently made first
  size_t runsBytes_ = 0;
  std::unordered_map<std::string, int> rasterized_;
  size_t budget_ = kDefaultBudget;
  SDL_Renderer* renderer_ = nullptr;
  void (*glFlush_)() = nullptr;  // an OpenGL renderer's, to hand queued drawing to the driver
  void keepRuns(const std::string& key, Runs r);
  bool prepareOn_ = false;
  std::unique_ptr<PictureWorker> worker_;
  const Object* lastScreen_ = nullptr;
  uint64_t lastTree_ = 0;     // Object::treeVersion when last looked through
  uint64_t preparedAt_ = 0;   // frame_ then
  bool lookedThrough_ = false;
  uint64_t freshAt_ = 0;       // frame_ when the screen's root was first seen
  bool hiddenLooked_ = false;  // what it hides has been looked through since
  static constexpr uint64_t kSettleFrames = 8;
  void prepareObject(const Object& o, float sx, float sy, bool shown, int pass);
};

}  // namespace engine
