#pragma once
// Standard Base64 (RFC 4648, section 4): alphabet A-Z a-z 0-9 + /, "=" padding to a multiple of
// four characters, no line breaks. Decoding is strict: any other character, whitespace, a
// missing or misplaced "=", or unused bits that are not zero make it fail.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string base64Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace engine
