#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs each for a bounded time.
#   scripts/fuzz.sh                 every fuzz/fuzz_*.cpp, FUZZ_SECONDS (default 20) each
#   scripts/fuzz.sh fuzz_nrbf ...   only the named fuzzers
# Seeds: fuzz/corpus/<name>/ when present; the save fuzzers are also seeded from the stored
# values of the shared fixtures. Findings (crash-*, leak-*, timeout-*) land in
# <build>/findings/<name>/ and make the script fail. Build folder: $FUZZ_BUILD or build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-20}
build=${FUZZ_BUILD:-build/fuzz}

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for f in fuzz/fuzz_*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${names[@]}"

fixtures="$root/tests/fixtures/shared/nrbf"
status=0
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  if [ -d "$fixtures" ]; then
    for f in "$fixtures"/*.b64; do
      seed=$(basename "$f" .b64)
      case "$name" in
        fuzz_nrbf) base64 -d "$f" > "$corpus/$seed" ;;
        fuzz_base64) tr -d '\n' < "$f" > "$corpus/$seed" ;;
        fuzz_prefs) printf '{"GameData": "%s"}' "$(tr -d '\n' < "$f")" > "$corpus/$seed" ;;
      esac
    done
  fi
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" > "$findings/log.txt" 2>&1; then
    echo "fuzz: $name FAILED; see $findings/log.txt"
    tail -n 30 "$findings/log.txt"
    status=1
  else
    grep -E '^(Done|stat::number_of_executed_units)' "$findings/log.txt" | tail -1
  fi
done
exit $status
