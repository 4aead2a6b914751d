#!/usr/bin/env bash
# A long windowed run under Xvfb that holds the game's memory to account: the game plays whole
# generations from the script library one after another (every activity, the four mini-games,
# the ending, the album, the room, the free-life video between generations) while its resident
# memory is sampled. The first round of the five scripts is the warm-up: until every screen,
# mini-game, ending and text has been shown once, caches fill and memory rises as it should.
# The given minutes are measured after it, and the run fails when the least-squares line over
# them rises more than SOAK_GROWTH_MIB. A round takes about 30 minutes in a window (game time),
# so the whole run takes that much longer than the minutes measured.
#   bench/soak.sh [minutes] [build-dir]     (default 30 minutes measured, build/dev)
# Environment: SOAK_CSV=FILE keeps the samples (seconds, VmRSS, RssAnon, RssFile in KiB);
# SOAK_GROWTH_MIB (default 4) is how far the fitted line may rise after the warm-up.
# Needs xvfb (scripts/setup.sh --tests installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-30}
build=${2:-build/dev}
growth_mib=${SOAK_GROWTH_MIB:-4}
interval=5
[ -x "$build/src/littlecell" ] || { echo "soak: build the game first (cmake --build --preset dev)"; exit 1; }
command -v Xvfb >/dev/null || { echo "soak: Xvfb is not installed"; exit 1; }

work=$(mktemp -d)
game_pid="" xvfb=""
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; true; rm -rf "$work"' EXIT

# The script: the five whole-generation scripts in turn, as many rounds as the time could need
# (the run is stopped when the time is up), each round ending with a dump whose file marks the
# moment. Their settings lines and the checks that hold only for a first generation go; each
# rule is kept once; life is topped up between generations.
script="$work/soak.txt"
lives=$(for _ in $(seq 10); do
  printf '%s\n' "tap LifeBtn" "until shown LifePopVideo within 3" "tap LifePopVideo" \
    "until shown LifeSuccessPop within 10" "tap LifeSuccessOk" "until GM.menuChk == 0 within 3"
done)
round=$(for f in mixed gym study play culture; do
  sed -E 's/(^|[[:space:]])#.*//; s/[[:space:]]+$//' "tools/scripts/gen-$f.txt" |
    grep -v -E '^$|^(start-screen|seed|system-language|save) |^until GM\.(generation|data_Life) '
  printf '%s\n' "$lives"
done | awk '!/^on / || !seen[$0]++')
{
  echo "start-screen 4"
  # Waits get four times their time: a window on a busy machine may drop display frames.
  for i in $(seq $((minutes / 20 + 3))); do printf '%s\n' "$round" "dump $work/round.$i"; done |
    awk '!/^on / || !seen[$0]++ {for (i = 1; i < NF; ++i) if ($i == "within") $(i + 1) *= 4; print}'
  echo "end"
} > "$script"

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy LITTLECELL_WINDOW_SIZE=720x1280 LITTLECELL_NO_DIALOG=1

csv=${SOAK_CSV:-$work/samples.csv}
mkdir -p "$work/data"
"$build/src/littlecell" --seed 7 --script "$script" --data-dir "$work/data" --log "$work/game.log" \
  > "$work/game.out" 2>&1 &
game_pid=$!
: > "$csv"
t0=$(date +%s)
warm="" end=""
status=running
while :; do
  now=$(date +%s)
  if ! kill -0 "$game_pid" 2>/dev/null; then status=exited; break; fi
  awk -v t=$((now - t0)) '/^VmRSS/ {r = $2} /^RssAnon/ {a = $2} /^RssFile/ {f = $2}
    END {if (r) printf "%d %d %d %d\n", t, r, a, f}' "/proc/$game_pid/status" >> "$csv" 2>/dev/null || true
  if [ -z "$warm" ] && [ -e "$work/round.1" ]; then
    warm=$((now - t0))
    end=$((now + minutes * 60))
  fi
  [ -n "$end" ] && [ "$now" -ge "$end" ] && break
  if [ -z "$warm" ] && [ $((now - t0)) -ge 5400 ]; then
    echo "soak: the first round did not end within 90 minutes; the log's end:"
    tail -15 "$work/game.log"
    exit 1
  fi
  sleep "$interval"
done
if [ "$status" = exited ]; then
  wait "$game_pid" || true
  game_pid=""
  echo "soak: the game ended after $(( $(date +%s) - t0 )) s, before the time was up:"
  tail -5 "$work/game.out"
  echo "the log's end:"
  tail -15 "$work/game.log"
  exit 1
fi
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=""

# Warm-up: the first round, up to the moment its dump appeared.
awk -v minutes="$minutes" -v growth="$growth_mib" -v warm="$warm" '
  {t[NR] = $1; r[NR] = $2; a[NR] = $3; f[NR] = $4}
  END {
    if (NR < 4) {print "soak: too few samples"; exit 1}
    n = 0; sx = sy = sxx = sxy = 0; peak = 0
    for (i = 1; i <= NR; ++i) {
      if (r[i] > peak) peak = r[i]
      if (t[i] < warm) continue
      if (!n) w = i
      ++n; sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i]
    }
    if (n < 3) {print "soak: too few samples after the warm-up"; exit 1}
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)  # KiB per second
    rise = slope * (t[NR] - t[w]) / 1024
    printf "soak: %d min windowed after a warm-up of one round (%d s), %d samples every %ds\n", minutes, warm, NR, t[2] - t[1]
    printf "%-22s %9s %9s %9s\n", "RSS (MiB)", "VmRSS", "RssAnon", "RssFile"
    printf "%-22s %9.1f %9.1f %9.1f\n", "start", r[1] / 1024, a[1] / 1024, f[1] / 1024
    printf "%-22s %9.1f %9.1f %9.1f\n", "after warm-up", r[w] / 1024, a[w] / 1024, f[w] / 1024
    printf "%-22s %9.1f %9.1f %9.1f\n", "end", r[NR] / 1024, a[NR] / 1024, f[NR] / 1024
    printf "%-22s %9.1f\n", "peak", peak / 1024
    printf "slope after warm-up: %.3f MiB/min (fitted rise %.2f MiB over %d s; limit %s MiB)\n",
           slope * 60 / 1024, rise, t[NR] - t[w], growth
    if (rise > growth) {print "soak: FAILED, memory keeps growing after the warm-up"; exit 1}
    print "soak: memory holds flat"
  }' "$csv"
