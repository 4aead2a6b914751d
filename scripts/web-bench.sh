#!/usr/bin/env bash
# Measures the web build (docs/web.md): the site's transfer size gzip-compressed, the time from
# navigation to the first drawn frame in headless Chromium from 127.0.0.1, and the main-thread
# time per frame on the play screen, beside the native build's in a window under Xvfb.
#   scripts/web-bench.sh [native-build-dir]     (default build/ci; RUNS=5)
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  -*) echo "web-bench.sh: unknown argument '$1'" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "web-bench.sh: one native build folder at most" >&2; exit 2; }
cd "$(dirname "$0")/.."
[ -d "${1:-build/ci}" ] || { echo "web-bench.sh: no native build in ${1:-build/ci}" >&2; exit 2; }
bash scripts/web.sh > /dev/null
exec /usr/bin/python3 scripts/web/bench.py --native "${1:-build/ci}"
