#!/usr/bin/env bash
# Builds and runs every test: the CI build (warnings as errors), the sanitizer build (ASan and
# UBSan) and a bounded fuzzing run of every parser of outside data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests

echo "== CI build and tests"
[ -f build/ci/build.ninja ] || cmake --preset ci
cmake --build --preset ci
ctest --preset ci

echo "== Sanitizer build and tests"
[ -f build/asan/build.ninja ] || cmake --preset asan
cmake --build --preset asan
ctest --preset asan

if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  echo "== Fuzzing (bounded)"
  bash scripts/fuzz.sh
fi
echo "== All tests passed"
