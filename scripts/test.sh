#!/usr/bin/env bash
# Builds and runs every test: the CI build (warnings as errors), the sanitizer build (ASan and
# UBSan), the ThreadSanitizer build's engine, audio and window tests, a bounded fuzzing run of
# every parser of outside data, the Debian packages (built from a clean copy, lintian, installed
# and played), and the web build played in a headless browser.
#   scripts/test.sh            everything
#   scripts/test.sh --no-web   without the web build and its browser tests (quick local loops;
#                              refused in CI)
set -euo pipefail
cd "$(dirname "$0")/.."
web=1
case "${1:-}" in
  "") ;;
  --no-web)
    if [ -n "${CI:-}" ]; then echo "test.sh: CI runs the browser tests; --no-web is for local loops" >&2; exit 2; fi
    web=0 ;;
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) echo "usage: scripts/test.sh [--no-web]" >&2; exit 2 ;;
esac
bash scripts/setup.sh --tests
if [ "$web" = 1 ]; then
  # The web build's libraries (built once per machine, then cached) build beside the native
  # builds: their configure checks keep one core busy at a time.
  mkdir -p build
  bash scripts/web-deps.sh > build/web-deps.log 2>&1 &
  web_deps=$!
fi

echo "== CI build and tests"
[ -f build/ci/build.ninja ] || cmake --preset ci
cmake --build --preset ci
ctest --preset ci

echo "== Debian packages"
# Built from a clean copy of the tree, checked by lintian --pedantic, installed with dpkg -i and
# played headless from /usr/games, then removed.
bash scripts/deb.sh --install

echo "== Sanitizer build and tests"
[ -f build/asan/build.ninja ] || cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== ThreadSanitizer build and tests"
# The engine, audio and window tests (the game in a window under Xvfb, with and without a sound
# device): only the two programs they run are built.
[ -f build/tsan/build.ninja ] || cmake --preset tsan
cmake --build --preset tsan --target platform_tests serialization_tests littlecell
# ThreadSanitizer keeps its shadow memory at fixed addresses; on kernels that randomise mappings
# over more bits (vm.mmap_rnd_bits above 28) it stops with "unexpected memory mapping". There the
# suite runs with address randomisation off for its own processes.
tsan_run=()
tsan_probe=$(build/tsan/tests/platform_tests --gtest_list_tests 2>&1 || true)
case "$tsan_probe" in
  *"unexpected memory mapping"*) tsan_run=(setarch "$(uname -m)" -R) ;;
esac
"${tsan_run[@]}" ctest --preset tsan

if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  echo "== Fuzzing (bounded)"
  bash scripts/fuzz.sh
fi
if [ "$web" = 1 ]; then
  echo "== Web build and browser tests"
  wait "$web_deps" || { tail -40 build/web-deps.log; echo "test.sh: the web libraries did not build" >&2; exit 1; }
  bash scripts/web.sh > /dev/null
  /usr/bin/python3 scripts/web/browser_test.py
fi
echo "== All tests passed"
