#pragma once
// A decimal number read as std::from_chars reads it (no leading space or '+', no hex, the whole
// text): the web build's standard library has no floating-point from_chars yet.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

inline bool parseDecimal(std::string_view s, double& out) {
  if (s.empty() || s.front() == ' ' || s.front() == '\t' || s.front() == '+' ||
      s.find_first_of("xX") != std::string_view::npos)
    return false;
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

}  // namespace engine
