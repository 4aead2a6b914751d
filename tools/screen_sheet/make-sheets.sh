#!/usr/bin/env bash
# Draws the contact sheets of docs/screens/ anew: every main screen, one sheet per language.
# Run it after a change to a layout, a text or a picture, and look at the sheets.
#   tools/screen_sheet/make-sheets.sh [screen_sheet options, e.g. --only ru --full /tmp/shots]
set -euo pipefail
for ((i = 1; i <= $#; i += 2)); do
  case "${!i}" in
    --out|--full|--only|--shot|--text-size) ;;
    -h|--help) ;;
    *) echo "make-sheets.sh: unknown argument '${!i}' (see --help)" >&2; exit 2 ;;
  esac
done
case "${1:-}" in
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
esac
cd "$(dirname "$0")/../.."
[ -f build/dev/build.ninja ] || cmake --preset dev
cmake --build --preset dev --target screen_sheet
# --out DIR (after the other options) writes elsewhere, e.g. docs/screens/largest.
mkdir -p docs/screens docs/screens/largest
build/dev/tools/screen_sheet/screen_sheet --out docs/screens "$@"
