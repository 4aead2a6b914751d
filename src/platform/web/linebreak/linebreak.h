/* Line break opportunities for the web build, where libunibreak cannot be built: the calls and
 * values the text renderer uses from libunibreak's <linebreak.h>, over the game's own reading
 * of the Unicode line breaking rules (UAX #14) with a compact class table. */
#ifndef GAME_WEB_LINEBREAK_H
#define GAME_WEB_LINEBREAK_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LINEBREAK_MUSTBREAK 0
#define LINEBREAK_ALLOWBREAK 1
#define LINEBREAK_NOBREAK 2
#define LINEBREAK_INSIDEACHAR 3

typedef unsigned char utf8_t;

#ifndef GAME_LINEBREAK_NAME
#define GAME_LINEBREAK_NAME(n) n
#endif

/* For each byte of s: whether a line may break after it (the last byte of a character), or
 * LINEBREAK_INSIDEACHAR; the end of the text is a mandatory break. lang is accepted and unused. */
void GAME_LINEBREAK_NAME(set_linebreaks_utf8)(const utf8_t* s, size_t len, const char* lang, char* brks);

#ifdef __cplusplus
}
#endif

#endif
