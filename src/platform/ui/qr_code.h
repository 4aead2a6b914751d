#pragma once
// QR codes (libqrencode) and their pictures: a text a phone's camera opens, such as the web
// game's address with a transfer code in it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct QrCode {
  int size = 0;                // modules on a side
  std::vector<uint8_t> dark;   // row by row from the top, 1 where the module is dark
  bool at(int x, int y) const { return dark[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] != 0; }
};

// The smallest code that holds the text at error correction level M (a code read with about a
// seventh of it smudged or glared). Nothing for an empty text or one too long for any version.
std::optional<QrCode> makeQrCode(const std::string& text);

// The code's picture, one pixel a module (0xAARRGGBB, row by row), dark on white, inside the
// quiet zone of four light modules a reader needs around it: `side` pixels on a side.
constexpr int kQrQuietZone = 4;
std::vector<uint32_t> qrPixels(const QrCode& qr, int& side);

}  // namespace engine
