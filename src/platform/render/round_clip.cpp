#include "platform/render/round_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Chords per quarter circle: under a fifth of a pixel from the true arc up to a radius of 64.
int segments(float r) { return std::clamp(static_cast<int>(std::ceil(r / 3)), 4, 24); }

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  auto mix8 = [t](Uint8 p, Uint8 q) {
    return static_cast<Uint8>(std::clamp(std::lround(p + (static_cast<float>(q) - p) * t), 0L, 255L));
  };
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
  v.color = {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b), mix8(a.color.a, b.color.a)};
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
  return v;
}

// Keeps the part of the polygon on the side of the line p→q where `inside` lies.
void cut(std::vector<SDL_Vertex>& poly, SDL_FPoint p, SDL_FPoint q, SDL_FPoint inside, std::vector<SDL_Vertex>& scratch) {
  const float dx = q.x - p.x, dy = q.y - p.y;
  const float sign = dx * (inside.y - p.y) - dy * (inside.x - p.x) >= 0 ? 1.0f : -1.0f;
  auto side = [&](const SDL_Vertex& v) { return sign * (dx * (v.position.y - p.y) - dy * (v.position.x - p.x)); };
  scratch.clear();
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % n];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) scratch.push_back(a);
    if ((sa >= 0) != (sb >= 0)) scratch.push_back(between(a, b, sa / (sa - sb)));
  }
  poly.swap(scratch);
}

}  // namespace

bool RoundRegion::cuts(float bx0, float by0, float bx1, float by1) const {
  if (!active()) return false;
  const bool left = bx0 < x0 + r, right = bx1 > x1 - r, top = by0 < y0 + r, bottom = by1 > y1 - r;
  return (left || right) && (top || bottom);
}

void RoundRegion::inner(float& ix0, float& iy0, float& ix1, float& iy1) const {
  // What a corner's circle leaves at 45 degrees, and a pixel for the chords.
  const float in = r * 0.2929f + 1;
  ix0 = x0 + in, iy0 = y0 + in, ix1 = x1 - in, iy1 = y1 - in;
}

void clipToRound(const RoundRegion& g, const SDL_Vertex* v, const int* idx, int count, std::vector<SDL_Vertex>& outV,
                 std::vector<int>& outIdx) {
  const float r = std::min({g.r, (g.x1 - g.x0) / 2, (g.y1 - g.y0) / 2});
  const int seg = segments(r);
  // Each corner: the arc's centre and its starting angle (screen y points down).
  const float corners[4][3] = {{g.x0 + r, g.y0 + r, 180}, {g.x1 - r, g.y0 + r, 270}, {g.x1 - r, g.y1 - r, 0},
                               {g.x0 + r, g.y1 - r, 90}};
  std::vector<SDL_Vertex> poly, scratch;
  for (int t = 0; t + 2 < count; t += 3) {
    poly.assign({v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]});
    for (const auto& k : corners) {
      float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
      for (const SDL_Vertex& p : poly)
        bx0 = std::min(bx0, p.position.x), by0 = std::min(by0, p.position.y), bx1 = std::max(bx1, p.position.x),
        by1 = std::max(by1, p.position.y);
      // Only a corner whose square the polygon reaches into cuts it.
      const bool leftSide = k[0] < (g.x0 + g.x1) / 2, topSide = k[1] < (g.y0 + g.y1) / 2;
      if ((leftSide ? bx0 >= k[0] : bx1 <= k[0]) || (topSide ? by0 >= k[1] : by1 <= k[1])) continue;
      const SDL_FPoint c{k[0], k[1]};
      for (int s = 0; s < seg && poly.size() >= 3; ++s) {
        const float a0 = (k[2] + 90.0f * s / seg) * static_cast<float>(M_PI) / 180.0f;
        const float a1 = (k[2] + 90.0f * (s + 1) / seg) * static_cast<float>(M_PI) / 180.0f;
        cut(poly, {c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, c,
            scratch);
      }
      if (poly.size() < 3) break;
    }
    if (poly.size() < 3) continue;
    const int base = static_cast<int>(outV.size());
    outV.insert(outV.end(), poly.begin(), poly.end());
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) outIdx.insert(outIdx.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace engine
