#!/usr/bin/env bash
# The save inspector (tools/save_inspect), built first when needed. Arguments go to the tool:
#   scripts/save-inspect.sh decode --prefs ~/.local/share/<org>/<app>/prefs.json GameData
#   scripts/save-inspect.sh decode <Base64 text>
#   scripts/save-inspect.sh encode lines.txt
#   scripts/save-inspect.sh code decode 1X28-W14Y-…      (a transfer code; code encode from lines)
# Build folder: $SAVE_INSPECT_BUILD or build/dev (the dev preset).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${SAVE_INSPECT_BUILD:-$root/build/dev}
if [ ! -f "$build/build.ninja" ]; then
  (cd "$root" && cmake --preset dev >/dev/null)
fi
cmake --build "$build" --target save_inspect >/dev/null 2>&1 || cmake --build "$build" --target save_inspect >&2
exec "$build/tools/save_inspect/save_inspect" "$@"
