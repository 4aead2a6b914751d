/*
 * Reads strict JSON into a tree of Value and writes strings back as JSON literals. parse() checks
 * the size, then runs a recursive-descent Parser whose single position moves forward through the
 * text. Any error inside is thrown as Fail and caught in parse(), so callers see only an empty
 * result and a message with a byte offset. The reader and quote() share one UTF-8 check, so what
 * quote() writes is accepted on the way back. readStringSetting() builds on parse() to fetch one
 * string from a file.
 */
#include "platform/prefs/json.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace engine::json {
namespace {

// Declared early because Parser uses it; the definition further down is in the same unnamed
// namespace.
size_t utf8Length(std::string_view s, size_t i);

struct Fail {
  size_t offset;
  std::string message;
};

// Works on a view, so the text must outlive the parser, while the Values it builds own copies of
// their strings. pos_ never passes the end of the text, which keeps the substr() calls and the
// length subtraction in hex4() valid.
class Parser {
 public:
  Parser(std::string_view t, const ParseLimits& l) : t_(t), limits_(l) {}

  Value document() {
    ws();
    Value v = value(0);
    ws();
    if (pos_ != t_.size()) fail("text after the end of the document");
    return v;
  }

 private:
  [[noreturn]] void fail(std::string m) const { throw Fail{pos_, std::move(m)}; }
  bool more() const { return pos_ < t_.size(); }
  // The end of the text reads as '\0', which matches no token, so callers can look ahead without a
  // bounds check. string() tests more() instead, to tell the end from a real zero byte.
  char peek() const { return more() ? t_[pos_] : '\0'; }
  void ws() {
    while (more() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r')) ++pos_;
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  void literal(std::string_view word) {
    if (t_.substr(pos_, word.size()) != word) fail("unexpected text");
    pos_ += word.size();
  }

  // Bounds the recursion, and so the stack. Scalars count as a level too: with a limit of 2, [[1]]
  // is refused, because the 1 sits at depth 2.
  Value value(int depth) {
    if (depth >= limits_.maxDepth) fail("nested too deeply");
    Value v;
    switch (peek()) {
      case '{': object(v, depth); break;
      case '[': array(v, depth); break;
      case '"': v.type = Value::Type::String; v.string = string(); break;
      case 't': literal("true"); v.type = Value::Type::Boolean; v.boolean = true; break;
      case 'f': literal("false"); v.type = Value::Type::Boolean; break;
      case 'n': literal("null"); break;
      default: number(v); break;
    }
    return v;
  }

  void object(Value& v, int depth) {
    v.type = Value::Type::Object;
    ++pos_;
    ws();
    if (peek() == '}') {
      ++pos_;
      return;
    }
    // Keys seen so far, so that finding a duplicate takes one look, not a scan of the object.
    std::unordered_set<std::string> seen;
    for (;;) {
      ws();
      if (peek() != '"') fail("expected a key");
      std::string key = string();
      if (!seen.insert(key).second) fail("duplicate key \"" + key + "\"");
      ws();
      expect(':');
      ws();
      v.object.push_back(Member{std::move(key), value(depth + 1)});
      ws();
      // A comma leads back to the key check, so a trailing comma such as {"a":1,} is refused.
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect('}');
      return;
    }
  }

  void array(Value& v, int depth) {
    v.type = Value::Type::Array;
    ++pos_;
    ws();
    if (peek() == ']') {
      ++pos_;
      return;
    }
    for (;;) {
      ws();
      // An element is required after each comma: in [1,] the bracket reaches number() and fails
      // there.
      v.array.push_back(value(depth + 1));
      ws();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect(']');
      return;
    }
  }

  // Also the end of the road for any character that starts no value. The grammar is checked by
  // hand because strtod alone would accept forms JSON forbids, such as hex or "inf". A leading
  // zero stands alone: in 01 the number ends after the 0, and the caller then fails on the 1.
  void number(Value& v) {
    size_t start = pos_;
    if (peek() == '-') ++pos_;
    if (peek() == '0') {
      ++pos_;
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') ++pos_;
    } else {
      fail("unexpected character");
    }
    if (peek() == '.') {
      ++pos_;
      if (!(peek() >= '0' && peek() <= '9')) fail("digit expected");
      while (peek() >= '0' && peek() <= '9') ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!(peek() >= '0' && peek() <= '9')) fail("digit expected");
      while (peek() >= '0' && peek() <= '9') ++pos_;
    }
    v.type = Value::Type::Number;
    // The literal is kept beside the double, so digits a double cannot hold are still there.
    v.string = std::string(t_.substr(start, pos_ - start));
    v.number = std::strtod(v.string.c_str(), nullptr);
  }

  unsigned hex4() {
    if (t_.size() - pos_ < 4) fail("short \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = t_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else fail("bad \\u escape");
    }
    return v;
  }

  // Expects a code point up to 0x10FFFF that is no surrogate, which the 'u' case ensures. 0xE9
  // takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
  static void putUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // One UTF-8 sequence starting at pos_, checked for shortest form and range.
  void utf8(std::string& out) {
    size_t n = utf8Length(t_, pos_);
    if (n == 0) fail("invalid UTF-8");
    out.append(t_.substr(pos_, n));
    pos_ += n;
  }

  std::string string() {
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
      if (!more()) fail("unterminated string");
      // Unsigned, because where char is signed a byte of 0x80 or more would be negative and be
      // taken for a control character.
      auto c = static_cast<unsigned char>(t_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) fail("control character in a string");
      if (c >= 0x80) {
        utf8(out);
        continue;
      }
      ++pos_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (!more()) fail("unterminated string");
      char e = t_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = hex4();
          // A surrogate without its partner is refused, since putUtf8() would turn it into bytes
          // that utf8Length() rejects.
          if (cp >= 0xDC00 && cp <= 0xDFFF) fail("lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (t_.substr(pos_, 2) != "\\u") fail("lone high surrogate");
            pos_ += 2;
            unsigned lo = hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) fail("bad surrogate pair");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          putUtf8(out, cp);
          break;
        }
        default:
          fail("bad escape");
      }
    }
  }

  std::string_view t_;
  ParseLimits limits_;
  size_t pos_ = 0;
};

}  // namespace

// A linear scan returning a pointer into this Value, so the Value must outlive its use. In a
// parsed object at most one member matches, as duplicates are refused.
const Value* Value::find(std::string_view key) const {
  for (const auto& m : object)
    if (m.key == key) return &m.value;
  return nullptr;
}

std::optional<Value> parse(std::string_view text, std::string* error, const ParseLimits& limits) {
  // A text of exactly maxBytes is still accepted.
  if (text.size() > limits.maxBytes) {
    if (error) *error = "document too large";
    return std::nullopt;
  }
  try {
    return Parser(text, limits).document();
  } catch (const Fail& f) {
    if (error) *error = "offset " + std::to_string(f.offset) + ": " + f.message;
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
  }
  return std::nullopt;
}

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  // n counts the bytes after the first, and min is the smallest code point that needs that many,
  // which exposes overlong forms.
  size_t n;
  unsigned cp, min;
  if (b0 >= 0xC2 && b0 <= 0xDF) { n = 1; cp = b0 & 0x1F; min = 0x80; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { n = 2; cp = b0 & 0x0F; min = 0x800; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { n = 3; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  if (s.size() - i <= n) return 0;
  for (size_t k = 1; k <= n; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // E2 82 AC gives 0x20AC and passes with length 3. E0 80 80 falls below min, ED A0 80 is the
  // surrogate 0xD800, and F4 90 80 80 is 0x110000, past the last code point.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

}  // namespace

std::string quote(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      size_t n = utf8Length(s, i);
      if (n == 0) {
        out += "\\ufffd";  // not UTF-8: what is written must always read back
        // Steps over one byte only, so a valid character right after a bad byte survives; a
        // cut-off sequence of two bytes becomes two replacement characters.
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> readStringSetting(const std::string& path, std::string_view key,
                                             std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  // The temporary text may go after this call because the tree holds its own copies. An empty file
  // fails here as malformed JSON.
  auto doc = parse(ss.str(), &why);
  if (!doc) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  }
  // Only a top-level member counts, and an empty string there is a found value, not an error.
  const Value* v = doc->type == Value::Type::Object ? doc->find(key) : nullptr;
  if (!v || v->type != Value::Type::String) {
    if (error) *error = path + ": no text under \"" + std::string(key) + "\"";
    return std::nullopt;
  }
  return v->string;
}

}  // namespace engine::json
