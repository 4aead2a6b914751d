#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs them on seeds taken from the
# shipped app package and the test fixtures (docs/fuzzing.md).
#   scripts/fuzz.sh                  every fuzz/fuzz_*.cpp for FUZZ_SECONDS (default 10) each, one
#                                    after another: the bounded run that scripts/test.sh makes
#   scripts/fuzz.sh fuzz_nrbf ...    only the named fuzzers
#   scripts/fuzz.sh --deep [NAME..]  a long run for a person to leave going: FUZZ_SECONDS (default
#                                    3600) each, FUZZ_JOBS (default half the cores) at once
# Each fuzzer keeps what it finds interesting in <build>/corpus/<name>/, so a later run starts
# from there. Findings (crash-*, leak-*, timeout-*, oom-*) land in <build>/findings/<name>/ and
# make the script fail. Build folder: $FUZZ_BUILD or build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deep=0
case "${1:-}" in
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
esac
if [ "${1:-}" = "--deep" ]; then
  deep=1
  shift
fi
if [ $deep = 1 ]; then
  seconds=${FUZZ_SECONDS:-3600}
  jobs=${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}
else
  seconds=${FUZZ_SECONDS:-10}
  jobs=1
fi
build=${FUZZ_BUILD:-build/fuzz}

if [ $# -gt 0 ]; then
  names=("$@")
  for n in "${names[@]}"; do
    [ -f "fuzz/$n.cpp" ] || { echo "fuzz.sh: no fuzzer '$n' (fuzz/$n.cpp)" >&2; exit 2; }
  done
else
  names=()
  for f in fuzz/fuzz_*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

cmake --preset fuzz -B "$build" >/dev/null
# The whole preset is built (the game, every tool, the tests), so a program that stops linking
# against the instrumented libraries fails here, not in the next person's hands; a tool's folder
# need not be named after its program.
cmake --build "$build"

stored="$root/tests/fixtures/shared/nrbf"

# Writes the seeds of fuzzer $1 into folder $2: the files it would meet in the game, as shipped
# and as the tests know them, plus fuzz/corpus/<name>/ when present.
seed() {
  local name=$1 out=$2 f
  local files=()
  case "$name" in
    # The whole table is 330 KB, which a fuzzer reads a few times a second: small tables of its
    # header and a few rows let it explore (cut by make_seeds.py below).
    fuzz_csv) files=() ;;
    fuzz_layout) files=(assets/screens/*.xml assets/animations/*.xml tests/fixtures/engine/*/*.xml
                        tests/fixtures/layouts/*.xml tests/fixtures/tables/loader_assets/screens/*.xml) ;;
    fuzz_screens) files=(assets/screens/screens.xml tests/fixtures/engine/screens/screens.xml
                         tests/fixtures/tables/loader_assets/screens/screens.xml) ;;
    fuzz_tables) files=(assets/tables/*.xml tests/fixtures/tables/*.xml tests/fixtures/tables/loader_assets/tables/*.xml) ;;
    fuzz_svg | fuzz_svg_pixels) files=(assets/sprites/*.svg) ;;
    fuzz_clip) files=(assets/audio/eft_*.ogg assets/audio/intro_*.ogg) ;;
    fuzz_settings) files=(assets/settings.json) ;;
    fuzz_script) files=(tools/scripts/*.txt) ;;
  esac
  for f in "${files[@]}"; do
    [ -f "$f" ] && cp "$f" "$out/$(echo "$f" | tr '/' '_')"
  done
  [ -d "fuzz/corpus/$name" ] && cp fuzz/corpus/"$name"/* "$out"/ 2>/dev/null
  case "$name" in
    fuzz_csv | fuzz_text) python3 fuzz/make_seeds.py "$name" assets/localization/Localization.csv "$out" ;;
  esac
  # Transfer codes of the line fixtures, and the lines themselves (the fuzzer reads both).
  if [ "$name" = fuzz_transfer_code ]; then
    for f in tests/fixtures/transfer/*.txt; do
      cp "$f" "$out/lines_$(basename "$f")"
      ASAN_OPTIONS=detect_leaks=0 "$build/tools/save_inspect/save_inspect" code encode "$f" > "$out/code_$(basename "$f" .txt)"
    done
  fi
  # The stored values of the shared fixtures, in the form each save parser reads.
  for f in "$stored"/*.b64; do
    local value base
    value=$(tr -d '\n' < "$f")
    base=$(basename "$f" .b64)
    case "$name" in
      fuzz_nrbf) base64 -d "$f" > "$out/$base" ;;
      fuzz_base64) printf '%s' "$value" > "$out/$base" ;;
      fuzz_prefs) printf '{"GameData": "%s"}' "$value" > "$out/$base" ;;
      fuzz_save_lines)
        ASAN_OPTIONS=detect_leaks=0 "$build/tools/save_inspect/save_inspect" decode "$value" > "$out/$base" ;;
    esac
  done
  return 0
}

# Runs fuzzer $1; its log goes to <build>/findings/<name>/log.txt.
run() {
  local name=$1
  local corpus="$build/corpus/$name" seeds="$build/seeds/$name" findings="$build/findings/$name"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds" "$findings"
  seed "$name" "$seeds"
  # Inputs may be as long as the longest seed (the localization table is 330 KB), and no shorter
  # than 8 KB; a deep run lets them grow to twice that.
  local longest max_len
  longest=$(find "$seeds" "$corpus" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${longest:-0} > 8192 ? ${longest:-0} : 8192 ))
  [ $deep = 1 ] && max_len=$(( max_len * 2 ))
  echo "fuzz: $name for ${seconds}s ($(ls "$seeds" | wc -l) seeds, max_len $max_len)"
  # libvorbisfile keeps 16 bytes of a broken Ogg file's first pages when its open fails
  # (tests/lsan.supp), and a fuzzer may name a library's own leak of its own in fuzz/<name>.supp;
  # every other leak is a finding.
  cat "$root/tests/lsan.supp" > "$findings/lsan.supp"
  [ -f "$root/fuzz/$name.supp" ] && cat "$root/fuzz/$name.supp" >> "$findings/lsan.supp"
  if ! LSAN_OPTIONS="suppressions=$findings/lsan.supp" "$build/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds" > "$findings/log.txt" 2>&1; then
    echo "fuzz: $name FAILED; see $findings/log.txt"
    tail -n 30 "$findings/log.txt"
    return 1
  fi
  echo "fuzz: $name: $(grep -E '^stat::number_of_executed_units' "$findings/log.txt" | awk '{print $2}') inputs, no findings"
}

status=0
if [ "$jobs" -le 1 ]; then
  for name in "${names[@]}"; do run "$name" || status=1; done
else
  echo "fuzz: deep run of ${#names[@]} fuzzers, $jobs at once, ${seconds}s each"
  for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    mkdir -p "$build/findings/$name"
    rm -f "$build/findings/$name/status"
    # Only the status goes to its file: the run's own lines go to the terminal.
    ( status=0; run "$name" || status=1; echo $status > "$build/findings/$name/status" ) &
  done
  wait
  for name in "${names[@]}"; do
    [ "$(cat "$build/findings/$name/status" 2>/dev/null)" = 0 ] || status=1
  done
fi
exit $status
