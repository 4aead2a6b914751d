#!/usr/bin/env bash
# Builds the game for browsers and packages the site into build/web/site/: the page, the
# program (.js/.wasm), the app package with the game's faces subset to the characters it draws,
# a web app manifest with icons and a service worker for offline play (docs/web.md).
#
#   scripts/web.sh                  install what is missing, build, package
#   scripts/web.sh --serve [PORT]   ... then serve the site on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    *) echo "usage: scripts/web.sh [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh --web >&2
export NODE_PATH=/usr/share/nodejs
prefix="$(bash scripts/web-deps.sh | tail -1)"

echo "== Web build" >&2
if [ ! -f build/web/build.ninja ] || ! grep -q "GAME_WEB_PREFIX:PATH=$prefix\$" build/web/CMakeCache.txt; then
  cmake --preset web -DGAME_WEB_PREFIX="$prefix" >&2
fi
cmake --build --preset web -j"${WEB_JOBS:-8}" >&2

site=build/web/site
stage=build/web/stage
mkdir -p "$site" "$stage"
/usr/bin/python3 scripts/web/package.py --build build/web --site "$site" --stage "$stage" \
  --cache "$(dirname "$prefix")/fonts" --prefix "$prefix" >&2

if [ "$serve" = 1 ]; then
  echo "Little Cell: http://127.0.0.1:$port/  (Ctrl-C stops)"
  exec python3 scripts/web/serve.py --dir "$site" --port "$port"
fi
echo "$site"
