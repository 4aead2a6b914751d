#!/usr/bin/env bash
# Builds the game (installing what it needs the first time) and starts it with the given options,
# e.g. scripts/play.sh, or scripts/play.sh --headless --start-screen 4 --frames 30 --dump-state.
# It prints its build steps only when there is something to build; the game itself prints
# nothing (its log is in the data folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
[ -f build/play/build.ninja ] || cmake --preset play >&2
# A build with nothing to do says only that: those lines are dropped, any other is shown live.
cmake --build --preset play --target littlecell 2>&1 | awk '
  /Re-checking globbed directories|^ninja: no work to do/ { held = held $0 "\n"; next }
  { if (held != "") { printf "%s", held; held = "" } print; fflush() }' >&2
exec build/play/src/littlecell "$@"
