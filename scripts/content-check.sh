#!/usr/bin/env bash
# The content checker (tools/content_check), built first when needed:
#   scripts/content-check.sh [--assets DIR] [--allow-missing-sprites]
# Checks the three tables in DIR/tables (default: the repository's assets/), the texts they use
# in DIR/localization/Localization.csv and the pictures they name in DIR/sprites. Lists every
# problem as file:line and exits 1 when there is one. See docs/content.md.
# Build folder: $CONTENT_CHECK_BUILD or build/dev (the dev preset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${CONTENT_CHECK_BUILD:-$root/build/dev}
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev >/dev/null)
fi
cmake --build "$build" --target content_check >/dev/null 2>&1 || cmake --build "$build" --target content_check >&2
exec "$build/tools/content_check/content_check" "$@"
