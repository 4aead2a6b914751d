#!/usr/bin/env bash
# Measures the web build (docs/web.md): the site's transfer size gzip-compressed, the time from
# navigation to the first drawn frame in headless Chromium from 127.0.0.1, and the main-thread
# time per frame on the play screen, beside the native build's in a window under Xvfb.
#   scripts/web-bench.sh [native-build-dir]     (default build/ci; RUNS=5)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh > /dev/null
exec /usr/bin/python3 scripts/web/bench.py --native "${1:-build/ci}"
