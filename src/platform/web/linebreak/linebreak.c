/* The game's line breaking for the web build (see linebreak.h). The classes are those of
 * UAX #14 that the game's texts meet; rules are applied in the standard's order. Small kana
 * and the prolonged sound mark break like ideographs, as on the desktop. */
#include "linebreak.h"

#include <stdint.h>

enum Cls { AL, BK, SP, ZW, CM, GL, OP, CL, CP, EX, IS, SY, NS, QU, HY, BA, BB, B2, IN, NU, PR, PO, ID };

static enum Cls cls(uint32_t c) {
  switch (c) {
    case '\n': case '\r': case 0x0B: case 0x0C: case 0x85: case 0x2028: case 0x2029: return BK;
    case ' ': return SP;
    case 0x200B: return ZW;
    case 0x00A0: case 0x202F: case 0x2007: case 0x2060: case 0xFEFF: case 0x2011: return GL;
    case '(': case '[': case '{': case 0x00A1: case 0x00BF: case 0x2018: case 0x201C:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016:
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0x201A: case 0x201E: return OP;
    case ')': case ']': return CP;
    case '}': case 0x2019: case 0x201D: case 0x3001: case 0x3002: case 0x3009: case 0x300B:
    case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3017: case 0xFF09: case 0xFF0C:
    case 0xFF0E: case 0xFF3D: case 0xFF5D: case 0xFF61: case 0xFF64: return CL;
    case '!': case '?': case 0xFF01: case 0xFF1F: return EX;
    case ',': case '.': case ':': case ';': case 0x037E: case 0x0589: return IS;
    case '/': return SY;
    case '"': case '\'': case 0x00AB: case 0x00BB: case 0x2039: case 0x203A: return QU;
    case '-': return HY;
    case '\t': case 0x00AD: case 0x2010: case 0x2012: case 0x2013: case '|': return BA;
    case 0x00B4: return BB;
    case 0x2014: return B2;
    case 0x2024: case 0x2025: case 0x2026: return IN;
    case '$': case '+': case '\\': case 0x00A3: case 0x00A5: case 0x20A9: case 0x20AC: case 0xFFE5: return PR;
    case '%': case 0x00A2: case 0x00B0: case 0x2030: case 0x2103: case 0xFF05: return PO;
    case 0xFF1A: case 0xFF1B: case 0x30FB: case 0x3005: case 0x303B: case 0x309D: case 0x309E: case 0x30FD:
    case 0x30FE: case 0x301C: case 0xFF5E: case 0x203C: case 0x2047: case 0x2048: case 0x2049: return NS;
    default: break;
  }
  if (c >= '0' && c <= '9') return NU;
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x20D0 && c <= 0x20FF) ||
      c == 0x200D || c == 0x200C)
    return CM;
  if ((c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x31FF) ||
      (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
      (c >= 0x20000 && c <= 0x3FFFD))
    return ID;
  return AL;
}

/* Decodes the character at s[*i] (advancing *i); malformed bytes read as one AL character. */
static uint32_t next(const utf8_t* s, size_t len, size_t* i) {
  uint32_t c = s[*i];
  int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0 || *i + (size_t)n >= len) {
    ++*i;
    return n == 0 ? c : 0xFFFD;
  }
  c &= n == 0 ? 0x7F : n == 1 ? 0x1F : n == 2 ? 0x0F : 0x07;
  for (int k = 1; k <= n; ++k) c = (c << 6) | (s[*i + (size_t)k] & 0x3F);
  *i += (size_t)n + 1;
  return c;
}

/* Whether a line may break between a character of class a and one of class b; `before` is the
 * class before the spaces that end in a (a itself when a is no space). */
static int allowed(enum Cls before, enum Cls a, enum Cls b) {
  if (b == BK || b == SP || b == ZW) return 0;
  if (before == ZW) return 1;
  if (b == CM) return 0;
  if (a == GL || b == GL) return 0;
  if (b == CL || b == CP || b == EX || b == IS || b == SY) return 0;
  if (before == OP) return 0;
  if (before == QU && b == OP) return 0;
  if ((before == CL || before == CP) && b == NS) return 0;
  if (before == B2 && b == B2) return 0;
  if (a == SP) return 1;
  if (a == QU || b == QU) return 0;
  if (b == BA || b == HY || b == NS || a == BB) return 0;
  if (b == IN && (a == AL || a == ID || a == IN || a == NU)) return 0;
  if ((a == AL && b == NU) || (a == NU && b == AL)) return 0;
  if ((a == PR && (b == ID || b == AL)) || (a == PO && b == AL)) return 0;
  if ((a == CL || a == CP || a == NU) && (b == PO || b == PR)) return 0;
  if ((a == PO || a == PR) && (b == OP || b == NU)) return 0;
  if ((a == HY || a == IS || a == NU || a == SY) && b == NU) return 0;
  if (a == ID && b == PO) return 0;
  if (a == AL && b == AL) return 0;
  if (a == IS && b == AL) return 0;
  if ((a == AL || a == NU) && b == OP) return 0;
  if (a == CP && (b == AL || b == NU)) return 0;
  return 1;
}

void GAME_LINEBREAK_NAME(set_linebreaks_utf8)(const utf8_t* s, size_t len, const char* lang, char* brks) {
  (void)lang;
  size_t i = 0;
  enum Cls a = BK, before = BK;
  size_t lastEnd = 0; /* index of the last byte of the previous character + 1 */
  int first = 1;
  while (i < len) {
    const size_t start = i;
    enum Cls b = cls(next(s, len, &i));
    for (size_t k = start; k + 1 < i; ++k) brks[k] = LINEBREAK_INSIDEACHAR;
    if (!first) {
      char v;
      if (a == BK) v = LINEBREAK_MUSTBREAK;
      else if (b == CM && a != SP && a != BK && a != ZW) v = LINEBREAK_NOBREAK;
      else v = allowed(before, a, b) ? LINEBREAK_ALLOWBREAK : LINEBREAK_NOBREAK;
      brks[lastEnd - 1] = v;
    }
    /* A combining mark takes the class of the character it follows. */
    if (b == CM && !first && a != SP && a != BK && a != ZW) b = a;
    else if (b == CM) b = AL;
    if (b != SP) before = b;
    a = b;
    lastEnd = i;
    first = 0;
  }
  if (len > 0) brks[len - 1] = LINEBREAK_MUSTBREAK;
}
