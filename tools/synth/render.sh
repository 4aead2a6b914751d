#!/usr/bin/env bash
# Renders every score of tools/synth/scores/ into assets/audio/ (the files the game plays).
# Needs libvorbis-dev (scripts/setup.sh installs it). Listen to what changed before committing.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${SYNTH_BUILD:-build/synth}
[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target synth >/dev/null
"$BUILD/tools/synth/synth" -o assets/audio tools/synth/scores/*.txt
