#include "platform/ui/qr_code.h"

#include <qrencode.h>

namespace engine {

std::optional<QrCode> makeQrCode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Case kept: an address is lower case, a code upper case; libqrencode picks the cheapest mode
  // for each stretch (alphanumeric for the code's upper case and digits).
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) return std::nullopt;
  QrCode qr;
  qr.size = code->width;
  const size_t n = static_cast<size_t>(code->width) * static_cast<size_t>(code->width);
  qr.dark.resize(n);
  for (size_t i = 0; i < n; ++i) qr.dark[i] = code->data[i] & 1;  // bit 0: dark; the rest say what the module is for
  QRcode_free(code);
  return qr;
}

std::vector<uint32_t> qrPixels(const QrCode& qr, int& side) {
  constexpr uint32_t kDark = 0xFF1E1A22u, kLight = 0xFFFFFFFFu;
  side = qr.size + 2 * kQrQuietZone;
  std::vector<uint32_t> px(static_cast<size_t>(side) * static_cast<size_t>(side), kLight);
  for (int y = 0; y < qr.size; ++y)
    for (int x = 0; x < qr.size; ++x)
      if (qr.at(x, y)) px[static_cast<size_t>(y + kQrQuietZone) * static_cast<size_t>(side) + static_cast<size_t>(x + kQrQuietZone)] = kDark;
  return px;
}

}  // namespace engine
