#!/usr/bin/env bash
# Draws the approved screen pictures of tests/golden/ anew, for a change that is meant to alter
# what a screen looks like. Look at every picture before committing them.
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) echo "update-goldens.sh: unknown argument '$1' (it takes none)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests >&2
[ -f build/dev/build.ninja ] || cmake --preset dev
cmake --build --preset dev
# The approved pictures are compared by the Golden tests, in whichever test program holds them.
for t in build/dev/tests/*_tests; do
  SDL_VIDEODRIVER=dummy UPDATE_GOLDENS=1 "$t" --gtest_filter='Golden.*' >/dev/null
done
git status --short tests/golden
