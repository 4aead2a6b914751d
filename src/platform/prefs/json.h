#pragma once
// A small strict JSON (RFC 8259) reader and string quoting, for the preference file and the
// settings file. Strict: no comments, no trailing commas, no duplicate keys, valid UTF-8 only,
// nesting capped; any fault is an error message with the byte offset, never an exception.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/content_limits.h"

namespace engine::json {

struct Member;

struct Value {
  enum class Type { Null, Boolean, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;  // String; for Number its text as written
  std::vector<Value> array;
  std::vector<Member> object;  // in file order

  const Value* find(std::string_view key) const;
};

struct Member {
  std::string key;
  Value value;
};

struct ParseLimits {
  size_t maxBytes = 64u << 20;
  int maxDepth = limits::kNesting;
};

std::optional<Value> parse(std::string_view text, std::string* error = nullptr,
                           const ParseLimits& limits = {});

// `s` as a JSON string literal, quotes included. Control characters, '"' and '\' are escaped;
// other bytes are kept as they are.
std::string quote(std::string_view s);

// The string under `key` in the top-level object of the JSON file at `path`; empty (and `error`
// set) when the file cannot be read, does not parse or has no such string.
std::optional<std::string> readStringSetting(const std::string& path, std::string_view key,
                                             std::string* error = nullptr);

}  // namespace engine::json
