#pragma once
// What a panel with rounded corners lets its children draw: the rectangle is the renderer's
// clip rectangle; the corners' arcs are cut here, from the triangles drawn (shapes and pictures
// alike), so a scene in a rounded frame keeps to it wherever it lies and at any scale.
#include <SDL_render.h>

#include <vector>

namespace engine {

struct RoundRegion {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // canvas pixels
  float r = 0;                           // the corners' radius; 0: no rounded region
  bool active() const { return r > 0; }
  // Whether something within (bx0, by0)-(bx1, by1) reaches into a corner's square, where the
  // arc may cut it (elsewhere the clip rectangle does all).
  bool cuts(float bx0, float by0, float bx1, float by1) const;
  // The same region inset so that the rectangle left lies wholly inside the arcs.
  void inner(float& ix0, float& iy0, float& ix1, float& iy1) const;
};

// The triangles (three indices each) cut to the region's arcs: each becomes a fan of the part
// of it inside, its colours and texture coordinates carried along. Triangles wholly outside
// are dropped.
void clipToRound(const RoundRegion& region, const SDL_Vertex* v, const int* idx, int count, std::vector<SDL_Vertex>& outV,
                 std::vector<int>& outIdx);

}  // namespace engine
