#!/usr/bin/env bash
# Draws the approved screen pictures of tests/golden/ anew, for a change that is meant to alter
# what a screen looks like. Look at every picture before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
[ -f build/dev/build.ninja ] || cmake --preset dev
cmake --build --preset dev --target game_tests
SDL_VIDEODRIVER=dummy UPDATE_GOLDENS=1 build/dev/tests/game_tests --gtest_filter='Golden.*'
git status --short tests/golden
