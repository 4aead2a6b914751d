#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {
// A pressed button's size, of its own.
constexpr float kPressedScale = 0.95f;
// The scroll bar: a thin rounded bar of the game's ink, inside the list's cut edge.
constexpr float kBarWidth = 6, kBarMargin = 8, kBarMinLength = 48;
constexpr Color kBarColor{74, 59, 71, 110};
}  // namespace

// These textures belong to the SDL renderer, so this must run before that renderer is destroyed.
Renderer::~Renderer() {
  for (auto& [_, c] : text_) SDL_DestroyTexture(c.tex);
  for (auto& [_, g] : groups_) SDL_DestroyTexture(g.tex);
  SpriteAtlas::instance().clearTextures();
}

void Renderer::forgetText() {
  for (auto& [_, c] : text_) SDL_DestroyTexture(c.tex);
  text_.clear();
  lru_.clear();
  for (auto& [_, g] : groups_) SDL_DestroyTexture(g.tex);
  groups_.clear();
}

void Renderer::draw(const Engine& e) {
  ++drawCount_;
  SDL_RenderGetScale(r_, &outScaleX_, &outScaleY_);
  // One clear. A window wider or taller than the canvas' proportions shows bars: the whole window
  // takes their colour and the canvas its own (a fill of the canvas' viewport).
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r_, &ow, &oh);
  const bool bars = SDL_GetRenderTarget(r_) == nullptr &&
                    (std::fabs(ow - kCanvasWidth * outScaleX_) >= 1 || std::fabs(oh - kCanvasHeight * outScaleY_) >= 1);
  if (bars) {
    SDL_SetRenderDrawColor(r_, 30, 26, 32, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawColor(r_, 250, 240, 230, 255);
    SDL_RenderFillRect(r_, nullptr);
  } else {
    // The clear waits for the first drawing: a screen that starts with an opaque picture over
    // the whole canvas (a cached backdrop) needs none.
    clearPending_ = true;
  }
  cleared_ = bars;
  TextRenderer::instance().setLanguage(Localization::instance().language());
  held_ = e.heldButton();
  // A button that draws nothing of its own (a card's tap area over its picture) shows its press
  // on the object it lies on.
  if (held_ && held_->children().empty() && held_->parent() &&
      std::none_of(held_->widgets().begin(), held_->widgets().end(), [](const auto& w) {
        return dynamic_cast<const RectWidget*>(w.get()) || dynamic_cast<const SpriteWidget*>(w.get()) ||
               dynamic_cast<const LabelWidget*>(w.get());
      }))
    held_ = held_->parent();
  const Xf root{kCanvasWidth / 2.0f, kCanvasHeight / 2.0f, 1, 1, 0, 1};
  covers_.clear();
  culled_ = 0;
  redrawn_ = 0;
  round_ = {};
  if (cull_) {
    if (e.screenRoot()) findCovers(*e.screenRoot(), root);
    findCovers(*e.persistentRoot(), root);
  }
  if (e.screenRoot()) drawObject(*e.screenRoot(), root);
  drawObject(*e.persistentRoot(), root);
  settleClear(nullptr);
  drawFocusRing(e);
  // Pictures of groups that were not drawn this time are let go.
  for (auto it = groups_.begin(); it != groups_.end();) {
    if (it->second.usedAt != drawCount_) {
      SDL_DestroyTexture(it->second.tex);
      it = groups_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::settleClear(const SDL_FRect* cover) {
  if (!clearPending_ || inGroup_) return;
  clearPending_ = false;
  if (cover && cover->x <= 0 && cover->y <= 0 && cover->x + cover->w >= kCanvasWidth && cover->y + cover->h >= kCanvasHeight)
    return;
  SDL_SetRenderDrawColor(r_, 250, 240, 230, 255);
  SDL_RenderClear(r_);
  cleared_ = true;
}

void Renderer::copy(SDL_Texture* t, const SDL_FRect& dst, double rot, bool flip, const SDL_FPoint* centre,
                    const SDL_Rect* src, bool crisp) {
  // Smoothing only where the picture is scaled or turned: a 1:1 copy samples the nearest pixel
  // (crisp, and much cheaper for a software rasterizer).
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  if (src) tw = src->w, th = src->h;
  const bool oneToOne = rot == 0 && std::fabs(dst.w * outScaleX_ - static_cast<float>(tw)) < 0.01f &&
                        std::fabs(dst.h * outScaleY_ - static_cast<float>(th)) < 0.01f;
  const SDL_ScaleMode want = oneToOne || crisp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(t, &now) != 0 || now != want) SDL_SetTextureScaleMode(t, want);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  const bool premultiply = inGroup_ && mode == SDL_BLENDMODE_BLEND;
  if (inGroup_ && !groupDrawn_) {
    // A group whose first drawing is an opaque picture over all of it is opaque as a whole: its
    // picture is then copied without blending.
    groupOpaque_ = mode == SDL_BLENDMODE_NONE && rot == 0 && !round_.active() && dst.x <= 0 && dst.y <= 0 &&
                   dst.x + dst.w >= static_cast<float>(groupW_) && dst.y + dst.h >= static_cast<float>(groupH_);
  }
  groupDrawn_ = true;
  const bool covers = mode == SDL_BLENDMODE_NONE && rot == 0 && !src && clipValid_ && clip_.w < 0;
  settleClear(covers ? &dst : nullptr);
  if (premultiply) SDL_SetTextureBlendMode(t, intoGroup_);
  if (round_.active() && copyRounded(t, dst, rot, flip, centre, src, oneToOne)) {
    if (premultiply) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return;
  }
  if (rot == 0 && !flip) SDL_RenderCopyF(r_, t, src, &dst);
  else SDL_RenderCopyExF(r_, t, src, &dst, rot, centre, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  if (premultiply) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

bool Renderer::copyRounded(SDL_Texture* t, const SDL_FRect& dst, double rot, bool flip, const SDL_FPoint* centre,
                           const SDL_Rect* src, bool oneToOne) {
  // The picture's corners, turned about `centre` (clockwise, as SDL turns a copy), with the part
  // of the texture each one shows.
  int fw = 0, fh = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &fw, &fh);
  const SDL_Rect s = src ? *src : SDL_Rect{0, 0, fw, fh};
  float u0 = static_cast<float>(s.x) / static_cast<float>(fw), u1 = static_cast<float>(s.x + s.w) / static_cast<float>(fw);
  const float v0 = static_cast<float>(s.y) / static_cast<float>(fh), v1 = static_cast<float>(s.y + s.h) / static_cast<float>(fh);
  if (flip) std::swap(u0, u1);
  const float px = dst.x + (centre ? centre->x : dst.w / 2), py = dst.y + (centre ? centre->y : dst.h / 2);
  const float c = static_cast<float>(std::cos(rot * M_PI / 180)), sn = static_cast<float>(std::sin(rot * M_PI / 180));
  const float xs[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x}, ys[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  std::vector<SDL_Vertex> quad(4);
  float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
  for (int i = 0; i < 4; ++i) {
    const float x = px + (xs[i] - px) * c - (ys[i] - py) * sn, y = py + (xs[i] - px) * sn + (ys[i] - py) * c;
    quad[i] = {{x, y}, {255, 255, 255, 255}, {us[i], vs[i]}};
    bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
  }
  if (!round_.cuts(bx0, by0, bx1, by1)) return false;
  if (!oneToOne) {
    roundGeometry(t, quad, {0, 1, 2, 0, 2, 3});
    return true;
  }
  // 1:1 and unturned: only the corners' squares go through the cut triangles, the rest is
  // copied as it would be without them (the same pixels, and no seam between the pieces: every
  // cut falls on a whole pixel of the picture).
  auto at = [](float from, float line, float lo, float hi) { return std::clamp(from + std::round(line - from), lo, hi); };
  const float cx[4] = {dst.x, at(dst.x, round_.x0 + round_.r, dst.x, dst.x + dst.w),
                       at(dst.x, round_.x1 - round_.r, dst.x, dst.x + dst.w), dst.x + dst.w};
  const float cy[4] = {dst.y, at(dst.y, round_.y0 + round_.r, dst.y, dst.y + dst.h),
                       at(dst.y, round_.y1 - round_.r, dst.y, dst.y + dst.h), dst.y + dst.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const float a = cx[i], b = cx[i + 1], top = cy[j], bottom = cy[j + 1];
      if (b <= a || bottom <= top) continue;
      // Where the piece lies in the picture (mirrored with it).
      const int sx0 = s.x + static_cast<int>(std::lround(flip ? dst.x + dst.w - b : a - dst.x));
      const SDL_Rect piece{sx0, s.y + static_cast<int>(std::lround(top - dst.y)), static_cast<int>(std::lround(b - a)),
                           static_cast<int>(std::lround(bottom - top))};
      const SDL_FRect to{a, top, b - a, bottom - top};
      if (i != 1 && j != 1) {
        float pu0 = static_cast<float>(piece.x) / static_cast<float>(fw), pu1 = static_cast<float>(piece.x + piece.w) / static_cast<float>(fw);
        if (flip) std::swap(pu0, pu1);
        const float pv0 = static_cast<float>(piece.y) / static_cast<float>(fh), pv1 = static_cast<float>(piece.y + piece.h) / static_cast<float>(fh);
        roundGeometry(t,
                      {{{a, top}, {255, 255, 255, 255}, {pu0, pv0}},
                       {{b, top}, {255, 255, 255, 255}, {pu1, pv0}},
                       {{b, bottom}, {255, 255, 255, 255}, {pu1, pv1}},
                       {{a, bottom}, {255, 255, 255, 255}, {pu0, pv1}}},
                      {0, 1, 2, 0, 2, 3});
      } else if (flip) {
        SDL_RenderCopyExF(r_, t, &piece, &to, 0, nullptr, SDL_FLIP_HORIZONTAL);
      } else {
        SDL_RenderCopyF(r_, t, &piece, &to);
      }
    }
  return true;
}

void Renderer::drawSliced(const SpriteWidget& sp, const SDL_FRect& dst, int nw, int nh, unsigned char a8) {
  // The picture at the scale its height gives; its sides copied as they are, its middle stretched
  // (or squeezed) to the width left between them.
  const float scale = dst.h / static_cast<float>(nh);
  const float side = std::min(sp.sliceX / static_cast<float>(nw), 0.5f);
  const float cap = std::min(sp.sliceX * scale, dst.w / 2);
  SDL_FRect part{0, 0, 1, 1};
  SDL_Texture* t = SpriteAtlas::instance().texture(r_, sp.spriteName(), static_cast<int>(std::lround(nw * scale)),
                                                   static_cast<int>(std::lround(dst.h)), &part);
  if (!t) return;
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(sp.tint.a * a8 / 255));
  SDL_SetTextureColorMod(t, sp.tint.r, sp.tint.g, sp.tint.b);
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  if (part.w >= 1 && part.h >= 1) part = {0, 0, 1, 1};
  // Each piece: where it lies across the picture (0..1) and across the drawing.
  const float pieces[3][4] = {{0, side, dst.x, dst.x + cap},
                              {side, 1 - side, dst.x + cap, dst.x + dst.w - cap},
                              {1 - side, 1, dst.x + dst.w - cap, dst.x + dst.w}};
  // Every piece's edges fall on whole output pixels: the software renderer cuts each copy's
  // place down to whole pixels on its own, which would leave a column of what is behind showing
  // between two pieces.
  auto whole = [this](float x) { return std::round(x * outScaleX_) / outScaleX_; };
  for (const auto& p : pieces) {
    // Only what the texture holds of the piece (it may hold only the picture's visible part).
    const float a = std::max(p[0], part.x), b = std::min(p[1], part.x + part.w);
    if (b <= a || p[1] <= p[0] || p[3] <= p[2]) continue;
    const int s0 = static_cast<int>(std::lround((a - part.x) / part.w * static_cast<float>(tw)));
    const int s1 = static_cast<int>(std::lround((b - part.x) / part.w * static_cast<float>(tw)));
    if (s1 <= s0) continue;
    const SDL_Rect src{s0, 0, s1 - s0, th};
    const float k = (p[3] - p[2]) / (p[1] - p[0]);
    const float left = whole(p[2] + (a - p[0]) * k), right = whole(p[2] + (b - p[0]) * k);
    if (right <= left) continue;
    const SDL_FRect to{left, dst.y + part.y * dst.h, right - left, part.h * dst.h};
    copy(t, to, 0, false, nullptr, &src);
  }
}

bool Renderer::fillsGroup(const SDL_FRect& dst, float rot, bool flip, const Color& tint, unsigned char alpha) const {
  // Only what a copy would leave exactly as the picture's own pixels: the first drawing of a
  // group, unturned, unflipped, untinted, opaque, 1:1 over the whole of it.
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
  return inGroup_ && !groupDrawn_ && !round_.active() && rot == 0 && !flip && alpha == 255 && tint.r == 255 && tint.g == 255 &&
         tint.b == 255 && tint.a == 255 && near(dst.x, 0) && near(dst.y, 0) && near(dst.w, static_cast<float>(groupW_)) &&
         near(dst.h, static_cast<float>(groupH_));
}

// Tried once on a one-pixel texture, and the answer is kept. Both custom modes are tried on a
// texture and one also on the draw colour, since groups need pictures and shapes alike.
bool Renderer::groupsSupported() {
  // A group's picture holds premultiplied colour, so translucent panels in it look as when drawn
  // directly: drawn in with (src·a, 1−a) and copied out with (1, 1−a). A renderer without such
  // blend modes (the software one of headless pictures) draws every group directly.
  if (groupsChecked_) return groups_ok_;
  groupsChecked_ = true;
  // Half-transparent white drawn into an empty group is stored as colour 0.5 with alpha 0.5.
  // Copied out, it adds 0.5 to half of what lies below, the same as drawing it directly.
  intoGroup_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  groups_ok_ = probe && SDL_SetTextureBlendMode(probe, premultiplied_) == 0 && SDL_SetTextureBlendMode(probe, intoGroup_) == 0 &&
               SDL_SetRenderDrawBlendMode(r_, intoGroup_) == 0;
  // Ordinary blending is the resting mode for shapes, so the trial must not leave its own behind.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (probe) SDL_DestroyTexture(probe);
  return groups_ok_;
}

namespace {
// The outline of a rounded rectangle, clockwise from its top-right corner: 4 × 9 points, or 4
// when it has no radius.
void roundRectContour(float cx, float cy, float w, float h, float radius, std::vector<SDL_FPoint>& out) {
  // At most half the shorter side: 100 × 40 with radius 30 gets radius 20, which makes both ends
  // half circles.
  radius = std::max(0.0f, std::min(radius, std::min(w, h) / 2));
  const int seg = radius > 0 ? 8 : 0;
  const float hx = w / 2 - radius, hy = h / 2 - radius;
  // Each row holds a corner's arc centre, relative to the middle, and its starting angle. Screen y
  // grows downwards, so -90 points up and rising angles run clockwise.
  const float corners[4][3] = {{hx, -hy, -90}, {hx, hy, 0}, {-hx, hy, 90}, {-hx, -hy, 180}};
  out.clear();
  for (auto& k : corners) {
    for (int s = 0; s <= seg; ++s) {
      // Eight steps of 11.25 degrees per corner. Without a radius the angle has no effect, since r
      // is 0 and the point is the corner itself.
      const float ang = (k[2] + (seg ? 90.0f * s / seg : 45.0f)) * static_cast<float>(M_PI) / 180.0f;
      const float r = seg ? radius : 0;
      out.push_back({cx + k[0] + r * std::cos(ang), cy + k[1] + r * std::sin(ang)});
    }
  }
}
}  // namespace

// A fan of triangles around the middle: vertex 0 is the centre and the outline follows from 1.
// This works because a rounded rectangle is convex.
void Renderer::fillRoundRect(float cx, float cy, float w, float h, float radius, unsigned char r, unsigned char g,
                             unsigned char b, unsigned char a) {
  if (w <= 0 || h <= 0 || a == 0) return;
  const SDL_Color c{r, g, b, a};
  std::vector<SDL_FPoint> pts;
  roundRectContour(cx, cy, w, h, radius, pts);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.push_back({{cx, cy}, c, {0, 0}});
  for (auto& p : pts) v.push_back({p, c, {0, 0}});
  const int n = static_cast<int>(pts.size());
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    // The last triangle goes back to the first outline point and closes the shape.
    idx.push_back(i == n ? 1 : i + 1);
  }
  geometry(v, idx, a == 255);
}

void Renderer::fillRoundRectParts(float cx, float cy, float w, float h, float radius, const Color& c, const SDL_FRect* parts,
                                  int n) {
  if (w <= 0 || h <= 0 || c.a == 0) return;
  std::vector<SDL_FPoint> shape;
  roundRectContour(cx, cy, w, h, radius, shape);
  const SDL_Color col{c.r, c.g, c.b, c.a};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (int k = 0; k < n; ++k) {
    // The convex outline cut to the part, one edge of the part at a time; then a fan.
    std::vector<SDL_FPoint> poly = shape, next;
    const SDL_FRect& r = parts[k];
    for (int edge = 0; edge < 4 && poly.size() >= 3; ++edge) {
      auto in = [&](const SDL_FPoint& p) {
        return edge == 0 ? p.x >= r.x : edge == 1 ? p.x <= r.x + r.w : edge == 2 ? p.y >= r.y : p.y <= r.y + r.h;
      };
      auto cross = [&](const SDL_FPoint& a, const SDL_FPoint& b) {
        const float at = edge == 0 ? r.x : edge == 1 ? r.x + r.w : edge == 2 ? r.y : r.y + r.h;
        const float t = edge < 2 ? (at - a.x) / (b.x - a.x) : (at - a.y) / (b.y - a.y);
        return edge < 2 ? SDL_FPoint{at, a.y + t * (b.y - a.y)} : SDL_FPoint{a.x + t * (b.x - a.x), at};
      };
      next.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint& a = poly[i];
        const SDL_FPoint& b = poly[(i + 1) % poly.size()];
        if (in(a)) {
          next.push_back(a);
          if (!in(b)) next.push_back(cross(a, b));
        } else if (in(b)) {
          next.push_back(cross(a, b));
        }
      }
      poly.swap(next);
    }
    if (poly.size() < 3) continue;
    const int base = static_cast<int>(v.size());
    for (const SDL_FPoint& p : poly) v.push_back({p, col, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
  }
  if (!idx.empty()) geometry(v, idx, c.a == 255);
}

void Renderer::geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, bool opaque) {
  // An opaque shape replaces what is under it: no blending, which would read it first. Inside a
  // cached group's picture a translucent one blends into premultiplied colour.
  groupDrawn_ = true;
  settleClear(nullptr);
  const bool other = opaque || inGroup_;
  if (other) SDL_SetRenderDrawBlendMode(r_, opaque ? SDL_BLENDMODE_NONE : intoGroup_);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  if (round_.active())
    for (const SDL_Vertex& p : v)
      x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y), x1 = std::max(x1, p.position.x),
      y1 = std::max(y1, p.position.y);
  if (round_.cuts(x0, y0, x1, y1)) roundGeometry(nullptr, v, idx);
  else SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  if (other) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Renderer::roundGeometry(SDL_Texture* t, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  std::vector<SDL_Vertex> in = v, out;
  std::vector<int> outIdx;
  if (t) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    for (SDL_Vertex& p : in) p.color = {r, g, b, a};
  }
  clipToRound(round_, in.data(), idx.data(), static_cast<int>(idx.size()), out, outIdx);
  if (!outIdx.empty())
    SDL_RenderGeometry(r_, t, out.data(), static_cast<int>(out.size()), outIdx.data(), static_cast<int>(outIdx.size()));
}

void Renderer::drawFocusRing(const Engine& e) {
  Object* o = e.focused();
  if (!o) return;
  const auto* b = o->get<ButtonWidget>();
  float cx, cy, x, y, sx, sy;
  e.canvasCentreOf(o, cx, cy);
  worldOf(o, x, y, sx, sy);
  // Around the drawing (a small one's hit area reaches further), a dark band inside a white one:
  // seen on a light panel and on a dark dim layer alike (3:1 or more on either).
  const float w = std::max(b->width * std::fabs(sx), 40.0f) + 12, h = std::max(b->height * std::fabs(sy), 40.0f) + 12;
  ringRoundRect(cx, cy, w, h, 18, 5, 43, 31, 42, 255);
  ringRoundRect(cx, cy, w + 10, h + 10, 23, 4, 255, 255, 255, 255);
}

// w, h and radius describe the inner edge; the ring grows outwards from it by `width` on each
// side.
void Renderer::ringRoundRect(float cx, float cy, float w, float h, float radius, float width, unsigned char r,
                             unsigned char g, unsigned char b, unsigned char a) {
  // Only the band between the outer and the inner outline: the fill drawn inside it never sits
  // over a second shape.
  if (w <= 0 || h <= 0 || a == 0 || width <= 0) return;
  const SDL_Color c{r, g, b, a};
  std::vector<SDL_FPoint> outer, inner;
  roundRectContour(cx, cy, w + 2 * width, h + 2 * width, radius + width, outer);
  roundRectContour(cx, cy, w, h, radius, inner);
  // The bands below join point i of one outline to point i of the other, so both need the same
  // number of points.
  if (outer.size() != inner.size()) {
    // One outline has corners and the other none (a radius of 0 inside a border): give the inner
    // one the same points, all on its corners.
    roundRectContour(cx, cy, w, h, std::max(radius, 0.001f), inner);
    if (outer.size() != inner.size()) roundRectContour(cx, cy, w + 2 * width, h + 2 * width, std::max(radius + width, 0.001f), outer);
  }
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    v.push_back({outer[i], c, {0, 0}});
    v.push_back({inner[i], c, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    // Outer and inner points alternate, so point i sits at 2i and 2i + 1. Each step makes two
    // triangles between neighbours; with 36 points, step 35 wraps round to point 0.
    const int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
    idx.insert(idx.end(), {o0, o1, i0, i0, o1, i1});
  }
  geometry(v, idx, a == 255);
}

// The key must hold everything that affects the rendered text, or two labels would share the wrong
// picture. `stylePtr` has to point to a TextStyle. The cache owns the texture, and a later call
// may destroy it, so use it at once.
SDL_Texture* Renderer::textTexture(const std::string& key, const std::string& text, const void* stylePtr, int& w, int& h) {
  auto it = text_.find(key);
  if (it != text_.end()) {
    // splice moves the list node without copying it, so the stored iterator stays valid.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    w = it->second.w;
    h = it->second.h;
    return it->second.tex;
  }
  const auto& style = *static_cast<const TextStyle*>(stylePtr);
  SDL_Surface* s = TextRenderer::instance().render(text, style);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  lru_.push_front(key);
  text_[key] = {t, w, h, lru_.begin()};
  // Drops the least recently used entries beyond 400. The new one is at the front, so the texture
  // returned below is never the one dropped.
  while (lru_.size() > 400) {
    auto old = text_.find(lru_.back());
    SDL_DestroyTexture(old->second.tex);
    text_.erase(old);
    lru_.pop_back();
  }
  return t;
}

void Renderer::drawToast(const std::string& text, float alpha) {
  if (text.empty() || alpha <= 0) return;
  TextStyle st;
  st.size = static_cast<int>(std::lround(26 * LabelWidget::textScale()));  // the player's text size
  st.color = {255, 250, 244, 255};
  st.wrapWidth = 600;
  st.align = 1;
  int w = 0, h = 0;
  SDL_Texture* t = textTexture("toast\n" + text, text, &st, w, h);
  if (!t) return;
  const auto a = static_cast<unsigned char>(std::clamp(alpha, 0.0f, 1.0f) * 255);
  const float cx = kCanvasWidth / 2.0f, cy = kCanvasHeight - 120.0f - h / 2.0f;
  fillRoundRect(cx, cy, static_cast<float>(w) + 48, static_cast<float>(h) + 32, 24, 43, 31, 42, static_cast<unsigned char>(a * 0.9f));
  SDL_SetTextureAlphaMod(t, a);
  const SDL_FRect dst{cx - w / 2.0f, cy - h / 2.0f, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(r_, t, nullptr, &dst);
  SDL_SetTextureAlphaMod(t, 255);
}

namespace {
TextStyle styleOf(const LabelWidget& l, float scale) {
  TextStyle st;
  st.size = std::max(6, static_cast<int>(std::lround(l.fontSize * scale * LabelWidget::textScale())));
  st.bold = l.bold;
  st.color = l.color;
  st.outline = l.outline;
  st.shadow = l.shadow;
  st.wrapWidth = static_cast<int>(l.width * scale);
  st.lineSpacing = l.lineSpacing;
  st.align = l.align == Align::Left ? 0 : l.align == Align::Right ? 2 : 1;
  return st;
}
std::string styleKey(const TextStyle& st, const std::string& text) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%d|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%02x%02x%02x%02x|%d|%.2f|%d|", st.size, st.bold,
                st.color.r, st.color.g, st.color.b, st.color.a, st.outline.r, st.outline.g, st.outline.b, st.outline.a,
                st.shadow.r, st.shadow.g, st.shadow.b, st.shadow.a, st.wrapWidth, st.lineSpacing, st.align);
  return Localization::instance().language() + "|" + buf + text;
}
}  // namespace

void Renderer::drawLabel(const LabelWidget& l, const Xf& xf) {
  SDL_FRect dst;
  SDL_Texture* t = labelTexture(l, xf, dst);
  if (!t) return;
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255));
  copy(t, dst, 0, false);
}

SDL_Texture* Renderer::labelTexture(const LabelWidget& l, const Xf& xf, SDL_FRect& dst) {
  const std::string& text = l.text();
  if (text.empty()) return nullptr;
  TextStyle st = styleOf(l, xf.sy);
  if (l.overflow != LabelWidget::Overflow::Grow && l.width > 0) {
    const std::string key = styleKey(st, text) + "|" + std::to_string(l.height * xf.sy);
    auto it = fitted_.find(key);
    if (it == fitted_.end()) {
      if (fitted_.size() > 2000) fitted_.clear();
      it = fitted_.emplace(key, l.layoutText(text, xf.sy).size).first;
    }
    st.size = it->second;
  }
  int w = 0, h = 0;
  SDL_Texture* t = textTexture(styleKey(st, text), text, &st, w, h);
  if (!t) return nullptr;
  dst = {xf.x - w / 2.0f, xf.y - h / 2.0f, static_cast<float>(w), static_cast<float>(h)};
  if (l.alignTop && l.height > 0) dst.y = xf.y - l.height * xf.sy / 2;
  if (st.wrapWidth <= 0) {
    // One-line labels anchor by their alignment.
    if (l.align == Align::Left) dst.x = xf.x;
    else if (l.align == Align::Right) dst.x = xf.x - w;
  }
  return t;
}

void Renderer::drawTextList(const Object& o, const TextListWidget& tl, const Xf& xf) {
  const float W = tl.width * xf.sx, H = tl.height * xf.sy;
  SDL_Rect clip{static_cast<int>(xf.x - W / 2), static_cast<int>(xf.y - H / 2), static_cast<int>(W), static_cast<int>(H)};
  SDL_Rect outer;
  const bool hadClip = SDL_RenderIsClipEnabled(r_);
  if (hadClip) {
    SDL_RenderGetClipRect(r_, &outer);
    SDL_IntersectRect(&clip, &outer, &clip);
  }
  SDL_RenderSetClipRect(r_, &clip);
  TextStyle st;
  st.size = std::max(6, static_cast<int>(std::lround(tl.fontSize * xf.sy * LabelWidget::textScale())));
  st.color = tl.color;
  st.wrapWidth = static_cast<int>(W) - 16;
  st.align = 0;
  float y = xf.y + H / 2 - 8 + tl.scroll * xf.sy;  // newest at the bottom
  float total = 0;
  for (auto it = tl.paragraphs().rbegin(); it != tl.paragraphs().rend(); ++it) {
    if (it->empty()) continue;
    int w = 0, h = 0;
    SDL_Texture* t = textTexture(styleKey(st, *it), *it, &st, w, h);
    if (!t) continue;
    y -= h;
    total += h;
    if (y + h < xf.y - H / 2 || y > xf.y + H / 2) continue;  // out of view
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255));
    SDL_FRect dst{xf.x - W / 2 + 8, y, static_cast<float>(w), static_cast<float>(h)};
    if (!covers_.empty() && !inGroup_ && xf.rot == 0) {
      // A line under a panel still to come (the week's log under the phone), or partly: not, or
      // only around it.
      if (underCover(o, dst, false)) {
        ++culled_;
        continue;
      }
      if (copyAround(o, t, dst, -1)) continue;
    }
    copy(t, dst, 0, false);
  }
  tl.maxScroll = std::max(0.0f, (total + 16 - H) / std::max(xf.sy, 0.01f));
  drawScrollBar(tl, xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2, std::fabs(xf.sy), xf.alpha);
  SDL_RenderSetClipRect(r_, hadClip ? &outer : nullptr);
}

Renderer::Xf Renderer::place(const Object& o, const Xf& p) {
  Xf xf;
  xf.x = p.x + (o.localPosition.x + o.animPosition.x) * p.sx;
  xf.y = p.y - (o.localPosition.y + o.animPosition.y) * p.sy;
  xf.sx = p.sx * o.localScale.x * o.animScale.x;
  xf.sy = p.sy * o.localScale.y * o.animScale.y;
  xf.ax = p.ax * o.animScale.x;
  xf.ay = p.ay * o.animScale.y;
  // A popup that grows in is drawn from its picture at the size it comes to rest at.
  if (auto* tw = o.get<TweenWidget>(); tw && tw->enabled && tw->property == TweenWidget::Property::Scale &&
                                        std::fabs(tw->to.x) > 0.01f && std::fabs(tw->to.y) > 0.01f) {
    xf.ax *= o.localScale.x / tw->to.x;
    xf.ay *= o.localScale.y / tw->to.y;
  }
  xf.rot = p.rot + o.localRotation + o.animRotation;
  xf.alpha = p.alpha * o.alpha;
  xf.clipped = p.clipped;
  xf.cx0 = p.cx0, xf.cy0 = p.cy0, xf.cx1 = p.cx1, xf.cy1 = p.cy1;
  xf.round = p.round;
  return xf;
}

void Renderer::setClip(const Xf& c) {
  // Only changes reach SDL: each one is a command that ends a batch of draws.
  round_ = c.round;
  SDL_Rect rc{0, 0, -1, -1};
  if (c.clipped)
    rc = {static_cast<int>(std::floor(c.cx0)), static_cast<int>(std::floor(c.cy0)),
          std::max(0, static_cast<int>(std::ceil(c.cx1 - c.cx0))), std::max(0, static_cast<int>(std::ceil(c.cy1 - c.cy0)))};
  bool on = c.clipped;
  if (limited_) {
    // Within the part of a group's picture drawn anew; nothing at all where they do not meet
    // (an empty clip would clip nothing).
    const SDL_Rect lr{static_cast<int>(limit_.x), static_cast<int>(limit_.y), static_cast<int>(limit_.w), static_cast<int>(limit_.h)};
    if (!on) rc = lr;
    else if (!SDL_IntersectRect(&rc, &lr, &rc)) rc = {-16, -16, 1, 1};
    on = true;
  }
  if (clipValid_ && rc.x == clip_.x && rc.y == clip_.y && rc.w == clip_.w && rc.h == clip_.h) return;
  clip_ = rc;
  clipValid_ = true;
  SDL_RenderSetClipRect(r_, on ? &rc : nullptr);
}

namespace {
bool isBelow(const Object* o, const Object* top) {
  for (; o; o = o->parent())
    if (o == top) return true;
  return false;
}
bool meets(const SDL_FRect& a, const SDL_FRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_FRect joined(const SDL_FRect& a, const SDL_FRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
SDL_FRect common(const SDL_FRect& a, const SDL_FRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x0), std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y0)};
}
bool inside(const SDL_FRect& a, const SDL_FRect& c) {
  return a.x >= c.x && a.y >= c.y && a.x + a.w <= c.x + c.w && a.y + a.h <= c.y + c.h;
}
// The smallest size a cover is worth looking for: below it, the test costs more than it saves.
constexpr float kCoverArea = 160 * 160;
}  // namespace

Renderer::Xf Renderer::clippedBy(const Object& o, const Xf& xf) {
  Xf inner = xf;
  if (auto* panel = o.get<PanelWidget>(); panel && panel->clips()) {
    const float x0 = xf.x + (panel->regionX - panel->regionW / 2) * xf.sx, x1 = xf.x + (panel->regionX + panel->regionW / 2) * xf.sx;
    const float y0 = xf.y - (panel->regionY + panel->regionH / 2) * xf.sy, y1 = xf.y - (panel->regionY - panel->regionH / 2) * xf.sy;
    if (inner.clipped) {
      inner.cx0 = std::max(inner.cx0, x0), inner.cx1 = std::min(inner.cx1, x1);
      inner.cy0 = std::max(inner.cy0, y0), inner.cy1 = std::min(inner.cy1, y1);
    } else {
      inner.clipped = true;
      inner.cx0 = x0, inner.cx1 = x1, inner.cy0 = y0, inner.cy1 = y1;
    }
    // Rounded: the rectangle clips as above, the corners' arcs cut each drawing (the innermost
    // rounded panel's).
    if (panel->radius > 0) inner.round = {x0, y0, x1, y1, panel->radius * std::fabs(xf.sy)};
  }
  return inner;
}

void Renderer::findCovers(const Object& o, const Xf& p) {
  if (!o.activeSelf() || o.destroyed()) return;
  Xf xf = place(o, p);
  if (&o == held_) return;  // sinking under the finger: not where it will be
  if (o.cacheDrawing) return;  // drawn from its picture: nothing below it is reached
  if (xf.alpha >= 1.0f && xf.rot == 0) {  // drawn at 255: anything less blends
    // Each opaque widget's part sure to be opaque, inset by `in` and cut to whole pixels.
    auto add = [&](int widget, float x0, float y0, float x1, float y1, float in) {
      x0 = std::ceil(x0 + in), y0 = std::ceil(y0 + in), x1 = std::floor(x1 - in), y1 = std::floor(y1 - in);
      if (xf.clipped) x0 = std::max(x0, std::ceil(xf.cx0)), y0 = std::max(y0, std::ceil(xf.cy0)),
                      x1 = std::min(x1, std::floor(xf.cx1)), y1 = std::min(y1, std::floor(xf.cy1));
      if (xf.round.active()) {
        // A rounded panel's corners cut it: only what lies inside their arcs covers.
        float ix0, iy0, ix1, iy1;
        xf.round.inner(ix0, iy0, ix1, iy1);
        x0 = std::max(x0, std::ceil(ix0)), y0 = std::max(y0, std::ceil(iy0));
        x1 = std::min(x1, std::floor(ix1)), y1 = std::min(y1, std::floor(iy1));
      }
      if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) >= kCoverArea) covers_.push_back({&o, widget, {x0, y0, x1 - x0, y1 - y0}});
    };
    int i = 0;
    for (auto& wp : o.widgets()) {
      const Widget* w = wp.get();
      if (auto* rect = dynamic_cast<const RectWidget*>(w); rect && rect->color.a == 255) {
        const float W = rect->width * std::fabs(xf.sx), H = rect->height * std::fabs(xf.sy);
        // Inside the corners' arcs: inset by what a corner's circle leaves at 45 degrees.
        const float in = std::min(rect->radius * std::fabs(xf.sy), std::min(W, H) / 2) * 0.2929f + 1;
        add(i, xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2, in);
      } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w); sp && sp->tint.a == 255 && sp->sliceX <= 0) {
        // A picture hides what its opaque part lies over, once it is made (its first frame hides
        // nothing); a smoothed edge may blend a pixel further in.
        SDL_FRect dst, part;
        int rw = 0, rh = 0, nw = 0, nh = 0;
        if (placeSprite(*sp, xf, dst, rw, rh, nw, nh) && SpriteAtlas::instance().opaquePart(sp->spriteName(), rw, rh, part)) {
          const bool flip = sp->flipX != (xf.sx < 0);
          const float x0 = dst.x + (flip ? 1 - part.x - part.w : part.x) * dst.w, y0 = dst.y + part.y * dst.h;
          add(i, x0, y0, x0 + part.w * dst.w, y0 + part.h * dst.h, 1);
        }
      }
      ++i;
    }
  }
  const Xf inner = clippedBy(o, xf);
  for (auto& ch : o.children()) findCovers(*ch, inner);
}

bool Renderer::extent(const Object& o, const Xf& xf, float& x0, float& y0, float& x1, float& y1) {
  auto grow = [&](float ax, float ay, float bx, float by) {
    x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
  };
  if (xf.rot != 0) return false;
  for (auto& wp : o.widgets()) {
    const Widget* w = wp.get();
    if (auto* r = dynamic_cast<const RectWidget*>(w)) {
      const float W = r->width * std::fabs(xf.sx) + 2 * r->borderWidth, H = r->height * std::fabs(xf.sy) + 2 * r->borderWidth;
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w)) {
      int nw = 0, nh = 0;
      if (SpriteWidget::isNoPicture(sp->spriteName()) || !SpriteAtlas::instance().nativeSize(sp->spriteName(), nw, nh)) continue;
      const float W = (sp->width > 0 ? sp->width : static_cast<float>(nw)) * std::fabs(xf.sx);
      const float H = (sp->height > 0 ? sp->height : static_cast<float>(nh)) * std::fabs(xf.sy);
      grow(xf.x - W * sp->pivotX, xf.y - H * (1 - sp->pivotY), xf.x + W * (1 - sp->pivotX), xf.y + H * sp->pivotY);
    } else if (auto* l = dynamic_cast<const LabelWidget*>(w)) {
      // A text held in its box; one that grows may go anywhere.
      if (l->overflow == LabelWidget::Overflow::Grow || l->width <= 0 || l->height <= 0) return false;
      const float W = l->width * std::fabs(xf.sx), H = l->height * std::fabs(xf.sy);
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (auto* sl = dynamic_cast<const SliderWidget*>(w)) {
      const float W = sl->width * std::fabs(xf.sx), H = sl->height * std::fabs(xf.sy);
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (dynamic_cast<const TextListWidget*>(w)) {
      return false;
    }
  }
  if (auto* panel = o.get<PanelWidget>(); panel && panel->clips()) {
    // What a clipping panel's children draw stays in its region (and its scroll bar with it).
    grow(xf.x + (panel->regionX - panel->regionW / 2) * xf.sx, xf.y - (panel->regionY + panel->regionH / 2) * xf.sy,
         xf.x + (panel->regionX + panel->regionW / 2) * xf.sx, xf.y - (panel->regionY - panel->regionH / 2) * xf.sy);
    return true;
  }
  for (auto& ch : o.children())
    if (ch->activeSelf() && !ch->destroyed() && !extent(*ch, place(*ch, xf), x0, y0, x1, y1)) return false;
  return true;
}

void Renderer::keepGroups(const Object& o) {
  if (o.cacheDrawing)
    if (auto it = groups_.find(&o); it != groups_.end()) it->second.usedAt = drawCount_;
  for (auto& ch : o.children()) keepGroups(*ch);
}

bool Renderer::underCover(const Object& o, const SDL_FRect& r, bool subtree, int widget) const {
  for (const Cover& c : covers_)
    if (c.by != &o && !(subtree && isBelow(c.by, &o)) && inside(r, c.at)) return true;
  if (widget >= 0)
    for (const Cover& c : own_)
      if (c.widget > widget && inside(r, c.at)) return true;
  return false;
}

int Renderer::outsideCover(const Object& o, const SDL_FRect& r, SDL_FRect out[4], int widget) const {
  // The cover that hides the most of r (a panel's button may cut it first, the panel itself more).
  const size_t all = covers_.size() + (widget >= 0 ? own_.size() : 0);
  float best = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t k = 0; k < all; ++k) {
    const Cover& c = k < covers_.size() ? covers_[k] : own_[k - covers_.size()];
    if (k < covers_.size() ? c.by == &o : c.widget <= widget) continue;
    const float a0 = std::max(r.x, c.at.x), b0 = std::max(r.y, c.at.y);
    const float a1 = std::min(r.x + r.w, c.at.x + c.at.w), b1 = std::min(r.y + r.h, c.at.y + c.at.h);
    if (a1 > a0 && b1 > b0 && (a1 - a0) * (b1 - b0) > best) best = (a1 - a0) * (b1 - b0), x0 = a0, y0 = b0, x1 = a1, y1 = b1;
  }
  if (best <= 0) {
    out[0] = r;
    return 1;
  }
  int n = 0;
  if (y0 > r.y) out[n++] = {r.x, r.y, r.w, y0 - r.y};
  if (y1 < r.y + r.h) out[n++] = {r.x, y1, r.w, r.y + r.h - y1};
  if (x0 > r.x) out[n++] = {r.x, y0, x0 - r.x, y1 - y0};
  if (x1 < r.x + r.w) out[n++] = {x1, y0, r.x + r.w - x1, y1 - y0};
  return n;
}

bool Renderer::placeSprite(const SpriteWidget& sp, const Xf& xf, SDL_FRect& dst, int& w, int& h, int& nw, int& nh) {
  if (SpriteWidget::isNoPicture(sp.spriteName()) || !SpriteAtlas::instance().nativeSize(sp.spriteName(), nw, nh)) return false;
  const float W = (sp.width > 0 ? sp.width : static_cast<float>(nw)) * std::fabs(xf.sx);
  const float H = (sp.height > 0 ? sp.height : static_cast<float>(nh)) * std::fabs(xf.sy);
  dst = {xf.x - W * sp.pivotX, xf.y - H * (1 - sp.pivotY), W, H};
  // Rasterized at its size without the animations' scale: a picture that breathes or bounces
  // is one texture scaled as it is drawn, not one per size it passes through.
  const bool still = std::fabs(xf.ax) > 0.01f && std::fabs(xf.ay) > 0.01f;
  w = static_cast<int>(still ? W / std::fabs(xf.ax) : W);
  h = static_cast<int>(still ? H / std::fabs(xf.ay) : H);
  return true;
}

void Renderer::drawObject(const Object& o, Xf p) {
  if (!o.activeSelf() || o.destroyed()) return;
  Xf xf = place(o, p);
  if (&o == held_) {
    // A button under a finger sinks a little: the tap comes when the finger lifts.
    xf.sx *= kPressedScale;
    xf.sy *= kPressedScale;
  }
  own_.clear();
  if (!covers_.empty() && !inGroup_) {
    // A cover reached is drawn now: it hides only what comes after (and the widgets of its own
    // object before it). What a cover still to come hides wholly is not drawn.
    for (const Cover& c : covers_)
      if (c.by == &o) own_.push_back(c);
    covers_.erase(std::remove_if(covers_.begin(), covers_.end(), [&](const Cover& c) { return c.by == &o; }), covers_.end());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    if (!covers_.empty() && extent(o, xf, x0, y0, x1, y1) && x1 > x0 && underCover(o, {x0, y0, x1 - x0, y1 - y0}, true)) {
      covers_.erase(std::remove_if(covers_.begin(), covers_.end(), [&](const Cover& c) { return isBelow(c.by, &o); }),
                    covers_.end());
      ++culled_;
      keepGroups(o);  // hidden for a while (a fade at its darkest), not gone: their pictures stay
      return;
    }
  }
  if (o.cacheDrawing && !inGroup_ && drawCached(o, p, xf)) return;
  setClip(xf);
  if (xf.clipped && (xf.cx1 <= xf.cx0 || xf.cy1 <= xf.cy0)) return;  // nothing of it can show
  if (xf.alpha > 0.003f) {
    const Uint8 a8 = static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255);
    const bool culling = (!covers_.empty() || !own_.empty()) && !inGroup_ && xf.rot == 0;
    // Drawing a group's picture anew where it changed: only what draws on that part.
    bool skip = false;
    if (limited_)
      if (auto it = pieceAt_.find(&o); it != pieceAt_.end()) skip = !meets(it->second, limitCanvas_);
    static const std::vector<std::unique_ptr<Widget>> none;
    int wi = -1;
    for (auto& wp : skip ? none : o.widgets()) {
      const Widget* w = wp.get();
      ++wi;
      if (auto* rect = dynamic_cast<const RectWidget*>(w)) {
        const float W = rect->width * std::fabs(xf.sx), H = rect->height * std::fabs(xf.sy);
        const float radius = rect->radius * std::fabs(xf.sy);
        const bool ring = rect->borderWidth > 0 && rect->border.a;
        const Color fill{rect->color.r, rect->color.g, rect->color.b, static_cast<Uint8>(rect->color.a * a8 / 255)};
        if (culling) {
          const float bw = ring ? rect->borderWidth : 0;
          const SDL_FRect whole{xf.x - W / 2 - bw, xf.y - H / 2 - bw, W + 2 * bw, H + 2 * bw};
          if (underCover(o, whole, false, wi)) {
            ++culled_;
            continue;
          }
          // Partly under a cover still to come (a dim layer under a panel, a panel under a
          // picture): the shape only around it, the border as it is.
          const SDL_FRect inner{xf.x - W / 2, xf.y - H / 2, W, H};
          SDL_FRect parts[4];
          const int n = outsideCover(o, inner, parts, wi);
          if (!(n == 1 && parts[0].w == W && parts[0].h == H)) {
            ++culled_;
            fillRoundRectParts(xf.x, xf.y, W, H, radius, fill, parts, n);
            if (ring)
              ringRoundRect(xf.x, xf.y, W, H, radius, rect->borderWidth, rect->border.r, rect->border.g, rect->border.b,
                            static_cast<Uint8>(rect->border.a * a8 / 255));
            continue;
          }
        }
        if (limited_ && xf.rot == 0) {
          const SDL_FRect within = common({xf.x - W / 2, xf.y - H / 2, W, H}, limit_);
          if (within.w > 0 && within.h > 0) fillRoundRectParts(xf.x, xf.y, W, H, radius, fill, &within, 1);
        } else {
          fillRoundRect(xf.x, xf.y, W, H, radius, fill.r, fill.g, fill.b, fill.a);
        }
        if (ring)
          ringRoundRect(xf.x, xf.y, W, H, radius, rect->borderWidth, rect->border.r, rect->border.g, rect->border.b,
                        static_cast<Uint8>(rect->border.a * a8 / 255));
      } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w)) {
        SDL_FRect dst;
        int rw = 0, rh = 0, nw = 0, nh = 0;
        if (!placeSprite(*sp, xf, dst, rw, rh, nw, nh)) continue;
        const bool flip = sp->flipX != (xf.sx < 0);
        if (culling && underCover(o, dst, false, wi)) {
          ++culled_;
          continue;
        }
        if (sp->sliceX > 0 && xf.rot == 0 && !flip) {
          drawSliced(*sp, dst, nw, nh, a8);
          continue;
        }
        if (fillsGroup(dst, xf.rot, flip, sp->tint, a8) &&
            SpriteAtlas::instance().fillPicture(r_, groupTex_, sp->spriteName(), groupW_, groupH_)) {
          // A background under the whole group: its pixels are the picture's first layer.
          groupDrawn_ = groupOpaque_ = true;
          continue;
        }
        SDL_FRect part{0, 0, 1, 1};
        SDL_Texture* t = SpriteAtlas::instance().texture(r_, sp->spriteName(), rw, rh, &part);
        if (!t) continue;
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(sp->tint.a * a8 / 255));
        SDL_SetTextureColorMod(t, sp->tint.r, sp->tint.g, sp->tint.b);
        if (part.w >= 1 && part.h >= 1) {
          // Partly under a cover still to come (the week's scene under the phone): around it. In a
          // group's picture drawn anew where it changed: only that part.
          SDL_FRect within = limited_ ? common(dst, limit_) : dst;
          if (limited_ && !flip && xf.rot == 0 && copyParts(t, dst, &within, 1)) continue;
          SDL_FRect parts[4] = {dst};
          const int n = culling && !flip ? outsideCover(o, dst, parts, wi) : 1;
          const bool cut = !(n == 1 && parts[0].w == dst.w && parts[0].h == dst.h);
          if (!flip && xf.rot == 0 && (copySolid(t, dst, sp->spriteName(), rw, rh, parts, n) || (cut && copyParts(t, dst, parts, n)))) {
            if (cut) ++culled_;
            continue;
          }
          copy(t, dst, -xf.rot, flip, nullptr, nullptr, SpriteAtlas::instance().crisp(sp->spriteName()));
          continue;
        }
        // The texture holds only the picture's visible part: drawn where that part lies (mirrored
        // with the picture), turning about the whole picture's centre.
        const SDL_FRect at{dst.x + (flip ? 1 - part.x - part.w : part.x) * dst.w, dst.y + part.y * dst.h, part.w * dst.w,
                           part.h * dst.h};
        const SDL_FPoint centre{dst.x + dst.w / 2 - at.x, dst.y + dst.h / 2 - at.y};
        copy(t, at, -xf.rot, flip, &centre);
      } else if (auto* lb = dynamic_cast<const LabelWidget*>(w)) {
        drawLabel(*lb, xf);
      } else if (auto* sl = dynamic_cast<const SliderWidget*>(w)) {
        const float W = sl->width * xf.sx, H = sl->height * xf.sy;
        fillRoundRect(xf.x, xf.y, W, H, H / 2, sl->track.r, sl->track.g, sl->track.b, static_cast<Uint8>(sl->track.a * a8 / 255));
        const float v = std::clamp(sl->value, 0.0f, 1.0f);
        if (v > 0) {
          const float fw = std::max(H, W * v);
          fillRoundRect(xf.x - W / 2 + fw / 2, xf.y, fw, H, H / 2, sl->fill.r, sl->fill.g, sl->fill.b,
                        static_cast<Uint8>(sl->fill.a * a8 / 255));
        }
      } else if (auto* tl = dynamic_cast<const TextListWidget*>(w)) {
        drawTextList(o, *tl, xf);
      }
    }
  }
  const Xf inner = clippedBy(o, xf);
  for (auto& ch : o.children()) drawObject(*ch, inner);
  setClip(p);
  if (auto* sv = o.get<ScrollViewWidget>(); sv && xf.alpha > 0.003f)
    if (auto* panel = o.get<PanelWidget>()) {
      const float x0 = xf.x + (panel->regionX - panel->regionW / 2) * xf.sx,
                  x1 = xf.x + (panel->regionX + panel->regionW / 2) * xf.sx;
      const float y0 = xf.y - (panel->regionY + panel->regionH / 2) * xf.sy,
                  y1 = xf.y - (panel->regionY - panel->regionH / 2) * xf.sy;
      drawScrollBar(*sv, x0, y0, x1, y1, std::fabs(sv->scrollsVertically() ? xf.sy : xf.sx), xf.alpha);
    }
}

void Renderer::drawScrollBar(const Scrollable& s, float x0, float y0, float x1, float y1, float scale, float alpha) {
  float lo = 0, hi = 0;
  s.scrollLimits(lo, hi);
  const float p = s.scrollPosition();
  const float over = std::max({lo - p, p - hi, 0.0f});
  if (hi - lo <= 0.5f && over <= 0.5f) return;  // nothing to scroll: no bar
  const bool v = s.scrollsVertically();
  const float track = (v ? y1 - y0 : x1 - x0) - 2 * kBarMargin;
  if (track <= kBarWidth) return;
  const float window = s.scrollWindow();
  // As long as the part shown is of the whole, shorter while the list is pulled past an end.
  float thumb = std::max(kBarMinLength, track * window / (window + (hi - lo)));
  thumb = std::max(kBarWidth * 2, thumb - over * scale);
  const float along = hi > lo ? std::clamp((p - lo) / (hi - lo), 0.0f, 1.0f) : (p < lo ? 0.0f : 1.0f);
  // Where the content's start shows: the top of a list, the bottom of the diary (newest last).
  const bool startAtTop = v ? s.positionChangeFor(0, 1) < 0 : true;
  const float f = startAtTop ? along : 1 - along;
  const float start = (v ? y0 : x0) + kBarMargin + f * (track - thumb);
  const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * kBarColor.a);
  if (v)
    fillRoundRect(x1 - kBarMargin - kBarWidth / 2, start + thumb / 2, kBarWidth, thumb, kBarWidth / 2, kBarColor.r,
                  kBarColor.g, kBarColor.b, a);
  else
    fillRoundRect(start + thumb / 2, y1 - kBarMargin - kBarWidth / 2, thumb, kBarWidth, kBarWidth / 2, kBarColor.r,
                  kBarColor.g, kBarColor.b, a);
}

namespace {
// FNV-1a over what decides a subtree's picture.
struct Sig {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    // Hashes the value as it lies in memory, so it suits plain values only; strings have their own
    // overload, which reads the characters.
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) {
    // The length goes in first, so "ab" then "c" differs from "a" then "bc".
    add(s.size());
    bytes(s.data(), s.size());
  }
};

void signWidgets(const Object& o, Sig& s) {
  for (auto& wp : o.widgets()) {
    const Widget* w = wp.get();
    if (auto* r = dynamic_cast<const RectWidget*>(w)) {
      s.add(r->width), s.add(r->height), s.add(r->radius), s.add(r->color), s.add(r->border), s.add(r->borderWidth);
    } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w)) {
      s.add(sp->spriteName()), s.add(sp->width), s.add(sp->height), s.add(sp->tint), s.add(sp->flipX);
      s.add(sp->pivotX), s.add(sp->pivotY), s.add(sp->sliceX);
    } else if (auto* l = dynamic_cast<const LabelWidget*>(w)) {
      s.add(l->text()), s.add(l->color), s.add(l->fontSize), s.add(l->width), s.add(l->height);
    } else if (auto* sl = dynamic_cast<const SliderWidget*>(w)) {
      s.add(sl->value), s.add(sl->width), s.add(sl->height);
    }
  }
}

void signObject(const Object& o, Sig& s, bool root, const Object* held) {
  s.add(o.activeSelf());
  s.add(&o == held);
  if (!o.activeSelf() || o.destroyed()) return;
  if (!root) {
    s.add(o.localPosition), s.add(o.animPosition), s.add(o.localScale), s.add(o.animScale);
    s.add(o.localRotation), s.add(o.animRotation), s.add(o.alpha);
  }
  signWidgets(o, s);
  s.add(o.children().size());
  for (auto& ch : o.children()) signObject(*ch, s, false, held);
}

}  // namespace

bool Renderer::ownArea(const Object& o, const Xf& xf, SDL_FRect& at) {
  at = {0, 0, 0, 0};
  auto grow = [&](float x0, float y0, float x1, float y1) { at = joined(at, {x0, y0, x1 - x0, y1 - y0}); };
  for (auto& wp : o.widgets()) {
    const Widget* w = wp.get();
    if (auto* r = dynamic_cast<const RectWidget*>(w)) {
      const float W = r->width * std::fabs(xf.sx) + 2 * r->borderWidth, H = r->height * std::fabs(xf.sy) + 2 * r->borderWidth;
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w)) {
      SDL_FRect dst;
      int rw, rh, nw, nh;
      if (placeSprite(*sp, xf, dst, rw, rh, nw, nh)) grow(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    } else if (auto* l = dynamic_cast<const LabelWidget*>(w)) {
      SDL_FRect dst;
      if (labelTexture(*l, xf, dst)) grow(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    } else if (auto* sl = dynamic_cast<const SliderWidget*>(w)) {
      const float W = sl->width * std::fabs(xf.sx), H = sl->height * std::fabs(xf.sy);
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (auto* tl = dynamic_cast<const TextListWidget*>(w)) {
      const float W = tl->width * std::fabs(xf.sx), H = tl->height * std::fabs(xf.sy);
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    }
  }
  if (o.get<ScrollViewWidget>())
    if (auto* panel = o.get<PanelWidget>())  // its scroll bar
      grow(xf.x + (panel->regionX - panel->regionW / 2) * xf.sx, xf.y - (panel->regionY + panel->regionH / 2) * xf.sy,
           xf.x + (panel->regionX + panel->regionW / 2) * xf.sx, xf.y - (panel->regionY - panel->regionH / 2) * xf.sy);
  if (at.w <= 0) return true;
  if (xf.rot != 0) return false;
  // A smoothed edge reaches a pixel past it.
  at = {std::floor(at.x) - 2, std::floor(at.y) - 2, std::ceil(at.w) + 4, std::ceil(at.h) + 4};
  return true;
}

bool Renderer::listPieces(const Object& o, Xf xf, std::vector<Piece>& out) {
  Sig s;
  s.add(o.activeSelf() && !o.destroyed());
  if (!o.activeSelf() || o.destroyed()) {
    out.push_back({&o, s.h, {0, 0, 0, 0}});
    return true;
  }
  if (&o == held_) xf.sx *= kPressedScale, xf.sy *= kPressedScale;
  s.add(&o == held_);
  s.add(xf.x), s.add(xf.y), s.add(xf.sx), s.add(xf.sy), s.add(xf.rot), s.add(xf.alpha), s.add(xf.ax), s.add(xf.ay);
  s.add(xf.clipped), s.add(xf.cx0), s.add(xf.cy0), s.add(xf.cx1), s.add(xf.cy1);
  signWidgets(o, s);
  s.add(o.children().size());
  SDL_FRect at;
  if (!ownArea(o, xf, at)) return false;
  out.push_back({&o, s.h, at});
  const Xf inner = clippedBy(o, xf);
  for (auto& ch : o.children())
    if (!listPieces(*ch, place(*ch, inner), out)) return false;
  return true;
}

// Widens the box to cover the rectangles and sprites of a subtree; other widgets do not widen it.
// The caller starts with an inside-out box, which stays so when nothing is found.
void Renderer::bounds(const Object& o, const Xf& xf, float& x0, float& y0, float& x1, float& y1) {
  auto grow = [&](float ax, float ay, float bx, float by) {
    x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
  };
  for (auto& wp : o.widgets()) {
    if (auto* r = dynamic_cast<const RectWidget*>(wp.get())) {
      // The border lies outside the rectangle, once on each side.
      const float W = r->width * std::fabs(xf.sx) + 2 * r->borderWidth, H = r->height * std::fabs(xf.sy) + 2 * r->borderWidth;
      grow(xf.x - W / 2, xf.y - H / 2, xf.x + W / 2, xf.y + H / 2);
    } else if (auto* sp = dynamic_cast<const SpriteWidget*>(wp.get())) {
      int nw = 0, nh = 0;
      if (SpriteWidget::isNoPicture(sp->spriteName()) || !SpriteAtlas::instance().nativeSize(sp->spriteName(), nw, nh)) continue;
      const float W = (sp->width > 0 ? sp->width : static_cast<float>(nw)) * std::fabs(xf.sx);
      const float H = (sp->height > 0 ? sp->height : static_cast<float>(nh)) * std::fabs(xf.sy);
      grow(xf.x - W * sp->pivotX, xf.y - H * (1 - sp->pivotY), xf.x + W * (1 - sp->pivotX), xf.y + H * sp->pivotY);
    }
  }
  for (auto& ch : o.children())
    if (ch->activeSelf() && !ch->destroyed()) bounds(*ch, place(*ch, xf), x0, y0, x1, y1);
}

bool Renderer::drawCached(const Object& o, const Xf& parent, const Xf& xf) {
  if (!groupsSupported()) return false;
  if (xf.alpha <= 0.003f) return true;
  Sig base;
  base.add(xf.x), base.add(xf.y), base.add(xf.sx), base.add(xf.sy), base.add(xf.rot);
  base.add(Localization::instance().language());
  base.add(LabelWidget::textScale());
  Sig sig = base;
  signObject(o, sig, true, held_);
  Group& g = groups_[&o];
  g.usedAt = drawCount_;
  if (g.tex && g.sig != sig.h && g.base == base.h && !g.pieces.empty() && redrawChanged(o, parent, xf, g)) {
    g.sig = sig.h;
  } else if (!g.tex || g.sig != sig.h) {
    // Drawn anew at full opacity, without the clip of the panels around it (applied when copied).
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Xf local = xf;
    local.alpha = 1;
    local.clipped = false;
    local.round = {};
    bounds(o, local, x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = static_cast<int>(std::ceil(x1 - std::floor(x0))), h = static_cast<int>(std::ceil(y1 - std::floor(y0)));
    if (w > 4096 || h > 4096) return false;
    if (g.tex && (g.w != w || g.h != h)) {
      SDL_DestroyTexture(g.tex);
      g.tex = nullptr;
    }
    if (!g.tex) {
      g.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (!g.tex) {
        groups_.erase(&o);
        return false;  // no room for it: drawn directly
      }
      SDL_SetTextureBlendMode(g.tex, premultiplied_);
      g.w = w, g.h = h;
    }
    g.x = std::floor(x0), g.y = std::floor(y0);
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    const float sx = outScaleX_, sy = outScaleY_;
    SDL_SetRenderTarget(r_, g.tex);
    outScaleX_ = outScaleY_ = 1;
    clipValid_ = false;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    local.x -= g.x, local.y -= g.y;
    inGroup_ = true;
    groupDrawn_ = groupOpaque_ = false;
    groupW_ = g.w, groupH_ = g.h;
    groupTex_ = g.tex;
    drawObject(o, [&] {
      // The parent transform that places o at `local`.
      Xf p = parent;
      p.x = local.x - (o.localPosition.x + o.animPosition.x) * parent.sx;
      p.y = local.y + (o.localPosition.y + o.animPosition.y) * parent.sy;
      p.alpha = o.alpha != 0 ? 1 / o.alpha : 1;
      p.clipped = false;
      p.round = {};
      return p;
    }());
    inGroup_ = false;
    redrawn_ += static_cast<long>(g.w) * g.h;
    g.opaque = groupOpaque_;
    SDL_SetTextureBlendMode(g.tex, g.opaque ? SDL_BLENDMODE_NONE : premultiplied_);
    SDL_SetRenderTarget(r_, before);
    outScaleX_ = sx, outScaleY_ = sy;
    clipValid_ = false;
    g.sig = sig.h;
    g.base = base.h;
    g.pieces.clear();
    Xf at = xf;
    at.alpha = 1, at.clipped = false, at.round = {};
    if (!listPieces(o, at, g.pieces)) g.pieces.clear();
  }
  setClip(parent);
  // Premultiplied: a fading group scales its colour with its alpha (and an opaque one blends
  // while it fades).
  const Uint8 a = static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255);
  if (g.opaque) SDL_SetTextureBlendMode(g.tex, a == 255 ? SDL_BLENDMODE_NONE : premultiplied_);
  SDL_SetTextureAlphaMod(g.tex, a);
  SDL_SetTextureColorMod(g.tex, a, a, a);
  const SDL_FRect dst{g.x, g.y, static_cast<float>(g.w), static_cast<float>(g.h)};
  if (covers_.empty() || !copyAround(o, g.tex, dst, -1)) copy(g.tex, dst, 0, false);
  return true;
}

bool Renderer::redrawChanged(const Object& o, const Xf& parent, const Xf& xf, Group& g) {
  // Where the pieces that changed were and are now, as a few separate parts (the clock in the
  // top bar, a stat below it); the same pieces in the same order, or the whole picture is drawn
  // anew.
  Xf at = xf;
  at.alpha = 1, at.clipped = false, at.round = {};
  std::vector<Piece> now;
  if (!listPieces(o, at, now) || now.size() != g.pieces.size()) return false;
  const SDL_FRect whole{g.x, g.y, static_cast<float>(g.w), static_cast<float>(g.h)};
  std::vector<SDL_FRect> dirty;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i].o != g.pieces[i].o) return false;
    if (now[i].sig == g.pieces[i].sig) continue;
    SDL_FRect r = common(joined(now[i].at, g.pieces[i].at), whole);
    if (r.w <= 0 || r.h <= 0) continue;
    for (bool merged = true; merged;) {  // parts that meet become one
      merged = false;
      for (size_t k = 0; k < dirty.size(); ++k)
        if (meets(dirty[k], r)) {
          r = joined(r, dirty[k]);
          dirty.erase(dirty.begin() + static_cast<long>(k));
          merged = true;
          break;
        }
    }
    dirty.push_back(r);
  }
  float area = 0;
  for (const SDL_FRect& r : dirty) area += r.w * r.h;
  if (area > whole.w * whole.h / 2) return false;  // most of it: all of it
  g.pieces.swap(now);
  if (dirty.empty()) return true;  // nothing drawn changed
  pieceAt_.clear();
  for (const Piece& p : g.pieces) pieceAt_[p.o] = p.at;
  SDL_Texture* before = SDL_GetRenderTarget(r_);
  const float sx = outScaleX_, sy = outScaleY_;
  SDL_SetRenderTarget(r_, g.tex);
  outScaleX_ = outScaleY_ = 1;
  Xf p = parent;
  p.x = xf.x - g.x - (o.localPosition.x + o.animPosition.x) * parent.sx;
  p.y = xf.y - g.y + (o.localPosition.y + o.animPosition.y) * parent.sy;
  p.alpha = o.alpha != 0 ? 1 / o.alpha : 1;
  p.clipped = false;
  p.round = {};
  for (const SDL_FRect& r : dirty) {
    // That part cleared, then everything that draws on it drawn again within it.
    limitCanvas_ = r;
    limit_ = {r.x - g.x, r.y - g.y, r.w, r.h};
    const SDL_Rect lr{static_cast<int>(limit_.x), static_cast<int>(limit_.y), static_cast<int>(limit_.w),
                      static_cast<int>(limit_.h)};
    SDL_RenderSetClipRect(r_, &lr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRect(r_, &lr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    clipValid_ = false;
    limited_ = inGroup_ = true;
    groupDrawn_ = true;  // no picture's pixels are written over the whole of it
    groupOpaque_ = g.opaque;
    groupW_ = g.w, groupH_ = g.h;
    groupTex_ = g.tex;
    drawObject(o, p);
    limited_ = inGroup_ = false;
    redrawn_ += static_cast<long>(lr.w) * lr.h;
  }
  SDL_SetRenderTarget(r_, before);
  outScaleX_ = sx, outScaleY_ = sy;
  clipValid_ = false;
  return true;
}

bool Renderer::copyAround(const Object& o, SDL_Texture* t, const SDL_FRect& dst, int widget) {
  SDL_FRect parts[4];
  const int n = outsideCover(o, dst, parts, widget);
  if (n == 1 && parts[0].w == dst.w && parts[0].h == dst.h) return false;
  if (!copyParts(t, dst, parts, n)) return false;
  ++culled_;
  return true;
}

bool Renderer::copySolid(SDL_Texture* t, const SDL_FRect& dst, const std::string& name, int w, int h, const SDL_FRect* parts,
                         int n) {
  // A large picture with transparent edges round an opaque middle (the phone): the edges
  // blended, the middle copied as it is, which does not read what lies under it.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 a = 0;
  SDL_GetTextureBlendMode(t, &mode);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_FRect part;
  if (inGroup_ || round_.active() || mode != SDL_BLENDMODE_BLEND || a != 255 ||
      !SpriteAtlas::instance().opaquePart(name, w, h, part))
    return false;
  const float x0 = std::ceil(dst.x + part.x * dst.w - 0.01f), y0 = std::ceil(dst.y + part.y * dst.h - 0.01f);
  const float x1 = std::floor(dst.x + (part.x + part.w) * dst.w + 0.01f), y1 = std::floor(dst.y + (part.y + part.h) * dst.h + 0.01f);
  if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < kCoverArea) return false;
  const SDL_FRect solid{x0, y0, x1 - x0, y1 - y0};
  // Each part to copy: what of it lies in the opaque middle, and the rest of it around that.
  std::vector<SDL_FRect> edges, middles;
  for (int i = 0; i < n; ++i) {
    const SDL_FRect& r = parts[i];
    const SDL_FRect m = common(r, solid);
    if (m.w <= 0 || m.h <= 0) {
      edges.push_back(r);
      continue;
    }
    middles.push_back(m);
    if (m.y > r.y) edges.push_back({r.x, r.y, r.w, m.y - r.y});
    if (m.y + m.h < r.y + r.h) edges.push_back({r.x, m.y + m.h, r.w, r.y + r.h - m.y - m.h});
    if (m.x > r.x) edges.push_back({r.x, m.y, m.x - r.x, m.h});
    if (m.x + m.w < r.x + r.w) edges.push_back({m.x + m.w, m.y, r.x + r.w - m.x - m.w, m.h});
  }
  if (middles.empty() || !copyParts(t, dst, edges.data(), static_cast<int>(edges.size()))) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  copyParts(t, dst, middles.data(), static_cast<int>(middles.size()));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return true;
}

bool Renderer::copyParts(SDL_Texture* t, const SDL_FRect& dst, const SDL_FRect* parts, int n) {
  // Only a picture copied whole, one texture pixel to a canvas pixel, from a whole pixel: its
  // parts then land exactly where the whole would have put them.
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
  if (std::fabs(dst.w - static_cast<float>(tw)) > 0.01f || std::fabs(dst.h - static_cast<float>(th)) > 0.01f || !whole(dst.x) ||
      !whole(dst.y))
    return false;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 a = 255;
  SDL_GetTextureBlendMode(t, &mode);
  SDL_GetTextureAlphaMod(t, &a);
  if (mode == SDL_BLENDMODE_NONE && a == 255) settleClear(&dst);  // a cover fills the rest
  for (int i = 0; i < n; ++i) {
    const SDL_Rect src{static_cast<int>(std::lround(parts[i].x - dst.x)), static_cast<int>(std::lround(parts[i].y - dst.y)),
                       static_cast<int>(std::lround(parts[i].w)), static_cast<int>(std::lround(parts[i].h))};
    if (src.w > 0 && src.h > 0) copy(t, parts[i], 0, false, nullptr, &src);
  }
  return true;
}

// Draws into memory without a window. If a step fails, renderer_ is not created and draw() does
// nothing.
SoftwareCanvas::SoftwareCanvas() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface_) return;
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    renderer_ = new Renderer(sdl_);
  }
}

// The order matters: the Renderer frees its textures through sdl_, and sdl_ draws into surface_.
SoftwareCanvas::~SoftwareCanvas() {
  delete renderer_;
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const Engine& e) {
  if (renderer_) {
    renderer_->draw(e);
    // SDL may hold drawing commands back; presenting carries them out, so savePng finds the
    // finished picture in surface_.
    SDL_RenderPresent(sdl_);
  }
}

bool SoftwareCanvas::savePng(const std::string& path) const { return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace engine
