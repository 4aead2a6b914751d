// QR codes of a text: the smallest version that holds it, inside a quiet zone of four light
// modules, dark on white; no code for an empty text or one too long for any version. (That a
// reader gets the text back is shown on the game's own screenshot: tests/e2e/test_move_qr.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/qr_code.h"

namespace {

TEST(QrCode, TheSmallestVersionThatHoldsTheTextInsideItsQuietZone) {
  const struct {
    std::string text;
    int modules;  // 17 + 4 × version
  } cases[] = {
      {"1X28", 21},
      {"http://127.0.0.1:8080/#code=1X28-W14Y-1DS1-6RBZ-X001-PVB5-D6ZP-SE3D-2FZF-Z5RV-03D5-4", 37},
  };
  for (const auto& c : cases) {
    const auto qr = engine::makeQrCode(c.text);
    ASSERT_TRUE(qr) << c.text;
    EXPECT_EQ(qr->size, c.modules) << c.text;
    int side = 0;
    const auto px = engine::qrPixels(*qr, side);
    ASSERT_EQ(side, c.modules + 2 * engine::kQrQuietZone);
    ASSERT_EQ(px.size(), static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const uint32_t p = px[static_cast<size_t>(y * side + x)];
        const int mx = x - engine::kQrQuietZone, my = y - engine::kQrQuietZone;
        const bool inside = mx >= 0 && my >= 0 && mx < qr->size && my < qr->size;
        EXPECT_EQ(p, inside && qr->at(mx, my) ? 0xFF1E1A22u : 0xFFFFFFFFu) << x << "," << y;
      }
    // The finder pattern's corner: the top-left module is dark.
    EXPECT_TRUE(qr->at(0, 0));
  }
}

TEST(QrCode, NoCodeForAnEmptyTextOrOneTooLongForAnyVersion) {
  EXPECT_FALSE(engine::makeQrCode(""));
  EXPECT_FALSE(engine::makeQrCode(std::string(8000, 'a')));
}

}  // namespace
