#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"

namespace engine {

Renderer::~Renderer() {
  for (auto& [_, c] : text_) SDL_DestroyTexture(c.tex);
  SpriteAtlas::instance().clearTextures();
}

void Renderer::draw(const Engine& e) {
  SDL_SetRenderDrawColor(r_, 250, 240, 230, 255);
  SDL_RenderClear(r_);
  TextRenderer::instance().setLanguage(Localization::instance().language());
  const Xf root{kCanvasWidth / 2.0f, kCanvasHeight / 2.0f, 1, 1, 0, 1};
  if (e.screenRoot()) drawObject(*e.screenRoot(), root);
  drawObject(*e.persistentRoot(), root);
}

void Renderer::fillRoundRect(float cx, float cy, float w, float h, float radius, unsigned char r, unsigned char g,
                             unsigned char b, unsigned char a) {
  if (w <= 0 || h <= 0 || a == 0) return;
  radius = std::min(radius, std::min(w, h) / 2);
  SDL_Color c{r, g, b, a};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.push_back({{cx, cy}, c, {0, 0}});
  const int seg = radius > 0 ? 8 : 1;
  const float hx = w / 2 - radius, hy = h / 2 - radius;
  const float corners[4][3] = {{hx, -hy, -90}, {hx, hy, 0}, {-hx, hy, 90}, {-hx, -hy, 180}};
  for (auto& k : corners) {
    for (int s = 0; s <= seg; ++s) {
      const float ang = (k[2] + 90.0f * s / seg) * static_cast<float>(M_PI) / 180.0f;
      v.push_back({{cx + k[0] + radius * std::cos(ang), cy + k[1] + radius * std::sin(ang)}, c, {0, 0}});
    }
  }
  const int n = static_cast<int>(v.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i == n ? 1 : i + 1);
  }
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Texture* Renderer::textTexture(const std::string& key, const std::string& text, const void* stylePtr, int& w, int& h) {
  auto it = text_.find(key);
  if (it != text_.end()) {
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
  while (lru_.size() > 400) {
    auto old = text_.find(lru_.back());
    SDL_DestroyTexture(old->second.tex);
    text_.erase(old);
    lru_.pop_back();
  }
  return t;
}

namespace {
TextStyle styleOf(const LabelWidget& l, float scale) {
  TextStyle st;
  st.size = std::max(6, static_cast<int>(std::lround(l.fontSize * scale)));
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
  const std::string& text = l.text();
  if (text.empty()) return;
  TextStyle st = styleOf(l, xf.sy);
  if (l.shrinkToFit && st.wrapWidth > 0) {
    const std::string key = styleKey(st, text);
    auto it = fitted_.find(key);
    if (it == fitted_.end()) {
      TextStyle probe = st;
      const int floor = static_cast<int>(std::lround(LabelWidget::kSmallestShrunkSize * xf.sy));
      const int smallest = std::min(st.size, std::max(floor, st.size * 6 / 10));
      while (probe.size > smallest && TextRenderer::instance().lineWidth(text, probe) > probe.wrapWidth) --probe.size;
      if (fitted_.size() > 2000) fitted_.clear();
      it = fitted_.emplace(key, probe.size).first;
    }
    st.size = it->second;
  }
  int w = 0, h = 0;
  SDL_Texture* t = textTexture(styleKey(st, text), text, &st, w, h);
  if (!t) return;
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255));
  float x = xf.x - w / 2.0f;
  if (st.wrapWidth <= 0 && l.width > 0) {
  }
  SDL_FRect dst{x, xf.y - h / 2.0f, static_cast<float>(w), static_cast<float>(h)};
  if (st.wrapWidth <= 0) {
    // One-line labels anchor by their alignment.
    if (l.align == Align::Left) dst.x = xf.x;
    else if (l.align == Align::Right) dst.x = xf.x - w;
  }
  SDL_RenderCopyF(r_, t, nullptr, &dst);
}

void Renderer::drawTextList(const TextListWidget& tl, const Xf& xf) {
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
  st.size = std::max(6, static_cast<int>(std::lround(tl.fontSize * xf.sy)));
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
    SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
  tl.maxScroll = std::max(0.0f, (total + 16 - H) / std::max(xf.sy, 0.01f));
  SDL_RenderSetClipRect(r_, hadClip ? &outer : nullptr);
}

void Renderer::drawObject(const Object& o, Xf p) {
  if (!o.activeSelf() || o.destroyed()) return;
  Xf xf;
  xf.x = p.x + (o.localPosition.x + o.animPosition.x) * p.sx;
  xf.y = p.y - (o.localPosition.y + o.animPosition.y) * p.sy;
  xf.sx = p.sx * o.localScale.x * o.animScale.x;
  xf.sy = p.sy * o.localScale.y * o.animScale.y;
  xf.rot = p.rot + o.localRotation + o.animRotation;
  xf.alpha = p.alpha * o.alpha;
  xf.clipped = p.clipped;
  xf.cx0 = p.cx0, xf.cy0 = p.cy0, xf.cx1 = p.cx1, xf.cy1 = p.cy1;
  auto applyClip = [&](const Xf& c) {
    if (!c.clipped) {
      SDL_RenderSetClipRect(r_, nullptr);
      return;
    }
    SDL_Rect rc{static_cast<int>(std::floor(c.cx0)), static_cast<int>(std::floor(c.cy0)),
                std::max(0, static_cast<int>(std::ceil(c.cx1 - c.cx0))), std::max(0, static_cast<int>(std::ceil(c.cy1 - c.cy0)))};
    SDL_RenderSetClipRect(r_, &rc);
  };
  applyClip(xf);
  if (xf.clipped && (xf.cx1 <= xf.cx0 || xf.cy1 <= xf.cy0)) return;  // nothing of it can show
  if (xf.alpha > 0.003f) {
    const Uint8 a8 = static_cast<Uint8>(std::clamp(xf.alpha, 0.0f, 1.0f) * 255);
    for (auto& wp : o.widgets()) {
      const Widget* w = wp.get();
      if (auto* rect = dynamic_cast<const RectWidget*>(w)) {
        const float W = rect->width * std::fabs(xf.sx), H = rect->height * std::fabs(xf.sy);
        if (rect->borderWidth > 0 && rect->border.a)
          fillRoundRect(xf.x, xf.y, W + rect->borderWidth * 2, H + rect->borderWidth * 2, rect->radius + rect->borderWidth,
                        rect->border.r, rect->border.g, rect->border.b, static_cast<Uint8>(rect->border.a * a8 / 255));
        fillRoundRect(xf.x, xf.y, W, H, rect->radius * std::fabs(xf.sy), rect->color.r, rect->color.g, rect->color.b,
                      static_cast<Uint8>(rect->color.a * a8 / 255));
      } else if (auto* sp = dynamic_cast<const SpriteWidget*>(w)) {
        if (SpriteWidget::isNoPicture(sp->spriteName())) continue;
        int nw = 0, nh = 0;
        if (!SpriteAtlas::instance().nativeSize(sp->spriteName(), nw, nh)) continue;
        const float W = (sp->width > 0 ? sp->width : static_cast<float>(nw)) * std::fabs(xf.sx);
        const float H = (sp->height > 0 ? sp->height : static_cast<float>(nh)) * std::fabs(xf.sy);
        SDL_Texture* t = SpriteAtlas::instance().texture(r_, sp->spriteName(), static_cast<int>(W), static_cast<int>(H));
        if (!t) continue;
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(sp->tint.a * a8 / 255));
        SDL_SetTextureColorMod(t, sp->tint.r, sp->tint.g, sp->tint.b);
        SDL_FRect dst{xf.x - W * sp->pivotX, xf.y - H * (1 - sp->pivotY), W, H};
        const bool flip = sp->flipX != (xf.sx < 0);
        SDL_RenderCopyExF(r_, t, nullptr, &dst, -xf.rot, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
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
        drawTextList(*tl, xf);
      }
    }
  }
  // A clipping panel limits what its children draw (nested panels intersect).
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
  }
  for (auto& ch : o.children()) drawObject(*ch, inner);
  applyClip(p);
}

SoftwareCanvas::SoftwareCanvas() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return;
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    renderer_ = new Renderer(sdl_);
  }
}

SoftwareCanvas::~SoftwareCanvas() {
  delete renderer_;
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const Engine& e) {
  if (renderer_) {
    renderer_->draw(e);
    SDL_RenderPresent(sdl_);
  }
}

bool SoftwareCanvas::savePng(const std::string& path) const { return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace engine
