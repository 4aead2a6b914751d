#!/usr/bin/env bash
# Draws the contact sheets of docs/screens/ anew: every main screen, one sheet per language.
# Run it after a change to a layout, a text or a picture, and look at the sheets.
#   tools/screen_sheet/make-sheets.sh [screen_sheet options, e.g. --only ru --full /tmp/shots]
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/dev/build.ninja ] || cmake --preset dev
cmake --build --preset dev --target screen_sheet
# --out DIR (after the other options) writes elsewhere, e.g. docs/screens/largest.
mkdir -p docs/screens docs/screens/largest
build/dev/tools/screen_sheet/screen_sheet --out docs/screens "$@"
