#pragma once
// Draws the object trees (the screen, then the persistent objects on top) onto a 720×1280
// canvas. The same code draws into a window (or the page's canvas), into a target texture for a
// window's screenshot and into a software surface for headless screenshots.
#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/round_clip.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Engine;
class Object;
class LabelWidget;
class SpriteWidget;
class TextListWidget;
class Scrollable;

constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1280;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r) : r_(r) {}
  ~Renderer();
  void draw(const Engine& e);
  SDL_Renderer* sdl() const { return r_; }
  // The faces changed (one arrived after the start): every text is drawn anew, and with them
  // every cached group's picture.
  void forgetText();
  // A short message over the bottom of the canvas, on a dark rounded plate (the window's own
  // messages, such as where F9 saved a bug report); `alpha` 0..1 fades it.
  void drawToast(const std::string& text, float alpha);
  // Whether the last frame was cleared: not when its first drawing was an opaque picture over
  // the whole canvas.
  bool clearedLastFrame() const { return cleared_; }
  // What lies wholly under an opaque panel drawn later is not drawn, and a layer partly under
  // one is drawn around it (on unless a test compares with everything drawn): how many objects,
  // widgets and layers were left out or cut in the last frame.
  void cullCovered(bool on) { cull_ = on; }
  int culledLastFrame() const { return culled_; }
  // How many pixels of cached groups' pictures were drawn anew in the last frame: a group that
  // changed draws only the part where it changed (a value ticking), or all of it.
  long redrawnLastFrame() const { return redrawn_; }
  // The ring around the control the keys are on (Engine::focused).
  void drawFocusRing(const Engine& e);

 private:
  struct Xf {
    float x, y, sx, sy, rot, alpha;
    bool clipped = false;
    float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // clip rectangle in canvas pixels
    float ax = 1, ay = 1;  // the part of sx, sy that animations add
    RoundRegion round{};   // a rounded panel's region around it: its corners cut what is drawn
  };
  static Xf place(const Object& o, const Xf& parent);
  // What the children of `o` (placed at xf) draw within: a clipping panel limits it, nested
  // panels intersect.
  static Xf clippedBy(const Object& o, const Xf& xf);
  void setClip(const Xf& c);
  void drawObject(const Object& o, Xf parent);
  // A subtree marked cacheDrawing: copied from its picture, drawn anew when it changed. False
  // when it cannot be cached (then it is drawn directly).
  bool drawCached(const Object& o, const Xf& parent, const Xf& xf);
  void bounds(const Object& o, const Xf& xf, float& x0, float& y0, float& x1, float& y1);
  // Copies a texture, smoothing only when it is scaled or turned (about `centre`, relative to
  // dst, or dst's own centre) and not `crisp` (a picture of sharp squares, such as a QR code).
  void copy(SDL_Texture* t, const SDL_FRect& dst, double rot, bool flip, const SDL_FPoint* centre = nullptr,
            const SDL_Rect* src = nullptr, bool crisp = false);
  void drawSliced(const SpriteWidget& sp, const SDL_FRect& dst, int nw, int nh, unsigned char alpha);
  void drawLabel(const LabelWidget& l, const Xf& xf);
  // A label's text picture and where it goes; nullptr when it has none.
  SDL_Texture* labelTexture(const LabelWidget& l, const Xf& xf, SDL_FRect& dst);
  void drawTextList(const Object& o, const TextListWidget& t, const Xf& xf);
  // The bar at a list's cut edge that shows it scrolls, and how far along it is: the list's part
  // shown (x0, y0)-(x1, y1) in canvas pixels.
  void drawScrollBar(const Scrollable& s, float x0, float y0, float x1, float y1, float scale, float alpha);
  SDL_Texture* textTexture(const std::string& key, const std::string& text, const void* style, int& w, int& h);
  void fillRoundRect(float cx, float cy, float w, float h, float radius, unsigned char r, unsigned char g, unsigned char b,
                     unsigned char a);
  // The same shape, only its parts inside the given rectangles (those around a cover).
  void fillRoundRectParts(float cx, float cy, float w, float h, float radius, const Color& c, const SDL_FRect* parts, int n);
  void geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, bool opaque);
  // The border band outside a w×h rounded rectangle, `width` wide.
  void ringRoundRect(float cx, float cy, float w, float h, float radius, float width, unsigned char r, unsigned char g,
                     unsigned char b, unsigned char a);
  SDL_Renderer* r_;
  struct Cached {
    SDL_Texture* tex;
    int w, h;
    std::list<std::string>::iterator lru;
  };
  std::unordered_map<std::string, Cached> text_;
  std::list<std::string> lru_;
  std::unordered_map<std::string, int> fitted_;  // font size that fits, per text and style
  // One object of a cached group as its picture was last drawn: what its own widgets draw,
  // placed, and where they draw it (canvas pixels).
  struct Piece {
    const Object* o;
    uint64_t sig;
    SDL_FRect at;
  };
  struct Group {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    float x = 0, y = 0;  // where its picture goes, canvas pixels
    uint64_t sig = 0;
    uint64_t base = 0;  // what every piece depends on: where the group is, the language, the text size
    std::vector<Piece> pieces;  // in drawing order; empty when they could not be told
    uint64_t usedAt = 0;
    bool opaque = false;
  };
  // The pieces of o's subtree placed at xf; false when one draws where that cannot be told (a
  // turned picture).
  bool listPieces(const Object& o, Xf xf, std::vector<Piece>& out);
  bool ownArea(const Object& o, const Xf& xf, SDL_FRect& at);
  // A group's picture drawn anew only where its pieces changed (values ticking on the home
  // screen); false when that cannot be, and the whole picture is drawn anew.
  bool redrawChanged(const Object& o, const Xf& parent, const Xf& xf, Group& g);
  // While a group's picture is drawn anew only where it changed: that part (canvas and picture
  // pixels) and where each piece draws; what lies wholly outside it is not drawn.
  bool limited_ = false;
  SDL_FRect limitCanvas_{}, limit_{};
  std::unordered_map<const Object*, SDL_FRect> pieceAt_;
  std::unordered_map<const Object*, Group> groups_;
  uint64_t drawCount_ = 0;
  bool inGroup_ = false;
  bool groupDrawn_ = false, groupOpaque_ = false;  // while a group's picture is made
  int groupW_ = 0, groupH_ = 0;
  SDL_Texture* groupTex_ = nullptr;
  // Whether a sprite drawn at dst may be written straight into the group's picture.
  bool fillsGroup(const SDL_FRect& dst, float rot, bool flip, const Color& tint, unsigned char alpha) const;
  bool groupsSupported();
  bool groupsChecked_ = false, groups_ok_ = false;
  SDL_BlendMode intoGroup_{}, premultiplied_{};
  float outScaleX_ = 1, outScaleY_ = 1;  // canvas pixel to output pixel
  SDL_Rect clip_{};
  bool clipValid_ = false;
  RoundRegion round_;  // the corners of the rounded panel drawn within, if any
  // Draws triangles cut to round_'s corners (the texture's colour and alpha carried by the
  // vertices, as SDL_RenderGeometry takes them).
  void roundGeometry(SDL_Texture* t, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
  // A copy that a rounded panel's corner cuts; false when none does (then copied as usual).
  bool copyRounded(SDL_Texture* t, const SDL_FRect& dst, double rot, bool flip, const SDL_FPoint* centre,
                   const SDL_Rect* src, bool oneToOne);
  const Object* held_ = nullptr;  // the button a finger holds: drawn pressed
  // The frame's clear, done before its first drawing unless that drawing (`cover`, canvas
  // pixels) is opaque over the whole canvas.
  void settleClear(const SDL_FRect* cover);
  // Opaque rectangles drawn later in the frame (a panel's opaque back): what lies wholly under
  // one is not drawn, and a full-width layer (a group's picture, a dim layer) is drawn around it.
  struct Cover {
    const Object* by;
    int widget;    // which of by's widgets: those before it lie under it too
    SDL_FRect at;  // canvas pixels, the part sure to be opaque
  };
  std::vector<Cover> covers_;  // those not reached yet in the frame's walk
  std::vector<Cover> own_;     // those of the object whose widgets are being drawn
  void findCovers(const Object& o, const Xf& parent);
  // The pixels o and everything below it may draw on; false when that cannot be told.
  bool extent(const Object& o, const Xf& xf, float& x0, float& y0, float& x1, float& y1);
  void keepGroups(const Object& o);
  // A cover still to come that holds all of r: not o's own (but one of a later widget of o's when
  // r is what its widget `widget` draws) nor, with `subtree`, one below it.
  bool underCover(const Object& o, const SDL_FRect& r, bool subtree, int widget = -1) const;
  // The parts of r outside the first cover still to come that cuts it (as underCover), at most
  // 4; r alone when none does.
  int outsideCover(const Object& o, const SDL_FRect& r, SDL_FRect out[4], int widget = -1) const;
  // Copies t, drawn 1:1 at dst, only around the cover still to come that hides the most of it
  // (as outsideCover); false, drawing nothing, when none cuts it or it is not such a copy.
  bool copyAround(const Object& o, SDL_Texture* t, const SDL_FRect& dst, int widget);
  // Copies only the given parts (canvas pixels) of t drawn 1:1 at dst; false, drawing nothing,
  // when it is not such a copy.
  bool copyParts(SDL_Texture* t, const SDL_FRect& dst, const SDL_FRect* parts, int n);
  // Copies the given parts of a blended picture drawn 1:1 at dst, what lies in its opaque part
  // without blending and the rest blended; false, drawing nothing, when it has no such part
  // worth it.
  bool copySolid(SDL_Texture* t, const SDL_FRect& dst, const std::string& name, int w, int h, const SDL_FRect* parts, int n);
  // Where a sprite of o's is drawn (placed at xf) and the size its picture is made at.
  static bool placeSprite(const SpriteWidget& sp, const Xf& xf, SDL_FRect& dst, int& w, int& h, int& nw, int& nh);

  bool clearPending_ = false, cleared_ = false;
  bool cull_ = true;
  int culled_ = 0;
  long redrawn_ = 0;
};

// A software canvas for headless runs: draws into a 720×1280 surface that can be saved as PNG.
class SoftwareCanvas {
 public:
  SoftwareCanvas();
  ~SoftwareCanvas();
  bool ok() const { return renderer_ != nullptr; }
  void draw(const Engine& e);
  SDL_Surface* surface() const { return surface_; }
  bool savePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  Renderer* renderer_ = nullptr;
};

}  // namespace engine
