#pragma once

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
  unsigned char r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

// Parses "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
bool parseColor(const char* text, Color& out);

}  // namespace engine
