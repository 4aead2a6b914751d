/*
 * Escapes text byte by byte for use in a link, and judges a finished link by its prefix and its
 * bytes. The check leaves the link as it is. A refusal logs the reason with the link, then returns
 * false.
 */
#include "platform/services/links.h"

#include "platform/services/devlog.h"

namespace engine {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";

bool plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}
}  // namespace

std::string percentEncode(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // `keep` counts for printable ASCII only: control bytes and bytes from 0x7F up are escaped
    // even when listed there.
    if (plain(c) || (c >= 0x20 && c < 0x7F && keep.find(static_cast<char>(c)) != std::string_view::npos)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: 0x2F gives 2 and 15, so "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool linkMayOpen(const std::string& url) {
  auto refuse = [&](const char* why) {
    // The link as the log shows it: control characters spelled out, so it stays one line.
    std::string shown;
    for (unsigned char c : url) {
      if (c < 0x20 || c == 0x7F) {
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 15];
      } else {
        shown += static_cast<char>(c);
      }
    }
    devLog(std::string("refused to open link (") + why + "): " + shown);
    return false;
  };
  if (url.rfind("mailto:", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0)
    return refuse("not a mailto:, https: or market: link");
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return refuse("a control character");
  return true;
}

}  // namespace engine
