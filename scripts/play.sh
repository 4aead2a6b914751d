#!/usr/bin/env bash
# Builds the game (installing what it needs the first time) and starts it with the given options,
# e.g. scripts/play.sh, or scripts/play.sh --headless --start-screen 4 --frames 30 --dump-state.
set -euo pipefail
cd "$(dirname "$0")/.."
{
  bash scripts/setup.sh
  [ -f build/dev/build.ninja ] || cmake --preset dev
  cmake --build --preset dev --target littlecell
} >&2
exec build/dev/src/littlecell "$@"
