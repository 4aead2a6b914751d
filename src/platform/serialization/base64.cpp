#include "platform/serialization/base64.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint32_t kBad = 0x01000000;  // above the 24 bits of a group

constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kDecode = makeDecodeTable();

// The value of a character already shifted to its place in a four-character group, or kBad.
constexpr std::array<uint32_t, 256> makeShifted(int shift) {
  std::array<uint32_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = kDecode[c] < 0 ? kBad : static_cast<uint32_t>(kDecode[c]) << shift;
  return t;
}
constexpr auto kD0 = makeShifted(18), kD1 = makeShifted(12), kD2 = makeShifted(6), kD3 = makeShifted(0);

// Two output characters per 12 bits.
constexpr std::array<uint16_t, 4096> makePairs() {
  std::array<uint16_t, 4096> t{};
  for (int i = 0; i < 4096; ++i)
    t[i] = static_cast<uint16_t>(static_cast<uint8_t>(kAlphabet[i >> 6]) |
                                 (static_cast<uint8_t>(kAlphabet[i & 63]) << 8));
  return t;
}
constexpr auto kPairs = makePairs();

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.resize((bytes.size() + 2) / 3 * 4);
  char* o = out.data();
  const uint8_t* p = bytes.data();
  size_t i = 0;
  // Six bytes to eight characters at a time (one store, on little-endian machines), then
  // three to four.
  for (; std::endian::native == std::endian::little && i + 6 <= bytes.size(); i += 6, p += 6, o += 8) {
    uint32_t a = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    uint32_t b = (uint32_t{p[3]} << 16) | (uint32_t{p[4]} << 8) | p[5];
    uint64_t w = uint64_t{kPairs[a >> 12]} | (uint64_t{kPairs[a & 0xFFF]} << 16) |
                 (uint64_t{kPairs[b >> 12]} << 32) | (uint64_t{kPairs[b & 0xFFF]} << 48);
    std::memcpy(o, &w, 8);  // little-endian: the first pair lands first
  }
  for (; i + 3 <= bytes.size(); i += 3, p += 3, o += 4) {
    uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    std::memcpy(o, &kPairs[v >> 12], 2);
    std::memcpy(o + 2, &kPairs[v & 0xFFF], 2);
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t{p[0]} << 16;
    if (rest == 2) v |= uint32_t{p[1]} << 8;
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::vector<uint8_t>{};
  size_t pad = text[text.size() - 1] == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
  std::vector<uint8_t> out(text.size() / 4 * 3 - pad);
  uint8_t* o = out.data();
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  const size_t full = (text.size() - (pad ? 4 : 0)) / 4;
  uint32_t bad = 0;  // a bad character anywhere sets kBad here; checked once at the end
  size_t q = 0;
  // Whole groups but the last: one four-byte store each, its spare byte overwritten by the next.
  if constexpr (std::endian::native == std::endian::little) {
    for (; q + 1 < full; ++q, t += 4, o += 3) {
      uint32_t v = kD0[t[0]] | kD1[t[1]] | kD2[t[2]] | kD3[t[3]];
      bad |= v;
      uint32_t w = __builtin_bswap32(v << 8);
      std::memcpy(o, &w, 4);
    }
  }
  for (; q < full; ++q, t += 4, o += 3) {
    uint32_t v = kD0[t[0]] | kD1[t[1]] | kD2[t[2]] | kD3[t[3]];
    bad |= v;
    o[0] = static_cast<uint8_t>(v >> 16);
    o[1] = static_cast<uint8_t>(v >> 8);
    o[2] = static_cast<uint8_t>(v);
  }
  if (pad) {
    uint32_t v = kD0[t[0]] | kD1[t[1]] | (pad == 1 ? kD2[t[2]] : 0);
    bad |= v;
    // The bits after the last byte must be zero.
    if (v & (pad == 1 ? 0xFFu : 0xFFFFu)) return std::nullopt;
    o[0] = static_cast<uint8_t>(v >> 16);
    if (pad == 1) o[1] = static_cast<uint8_t>(v >> 8);
  }
  if (bad & kBad) return std::nullopt;
  return out;
}

}  // namespace engine
