// The web build's line breaking, compiled into the native tests under names of its own so that
// it can be held against libunibreak (test_text_coverage.cpp).
#define GAME_LINEBREAK_NAME(n) game_web_##n
#include "platform/web/linebreak/linebreak.c"
