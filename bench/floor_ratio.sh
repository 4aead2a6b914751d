#!/usr/bin/env bash
# Measures the play screen in a real window under Xvfb against the bare-SDL2 floor (a hand-made
# screen that draws a comparable picture and nothing else), in the same run, and prints the
# ratios: launch to first presented frame, peak memory over 600 frames, CPU time per frame with
# Mesa drawing on the main thread, and pixels asked for per frame. Medians of 7 runs, taken in
# turns (floor, game, floor, game…) so that a machine's drift falls on both sides alike.
#   bench/floor_ratio.sh [build-dir]      (default build/dev; PEERS=dir of the floor's sources)
# Needs xvfb (scripts/setup.sh --tests installs it) and the floor's sources.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
peers=${PEERS:-../shared/peers}
runs=${RUNS:-7}
frames=600
name=floor_ratio
. bench/window_bench.sh

game=$(realpath "$build/src/littlecell")
# One run of either side: prints "launch_ms rss_kb cpu_ms_per_frame mpx_per_frame". The second
# run has Mesa on the main thread; the frame shim gives each frame's CPU time (the process's,
# the first frame's start-up left out) and the pixels it asked for.
measure() {  # side
  local side=$1 out t0 first
  local data="$work/data.$RANDOM"
  mkdir -p "$data"
  if [ "$side" = floor ]; then
    set -- env PEER_FRAMES=$frames PEER_ASSETS="$work/peers/assets" "$work/peers/screen"
  else
    set -- env LITTLECELL_WINDOW_SIZE=720x1280 "$game" --start-screen 4 --frames $frames --data-dir "$data"
  fi
  t0=$(date +%s.%N)
  out=$(cd "$work/peers" && LD_PRELOAD=./present_shim.so /usr/bin/time -f "RSS %M" "$@" 2>&1)
  first=$(printf '%s\n' "$out" | awk '/^FIRST_FRAME/ {print $2}')
  local rss
  rss=$(printf '%s\n' "$out" | awk '/^RSS/ {print $2}')
  local frame
  frame=$(cd "$work/peers" && LP_NUM_THREADS=0 LD_PRELOAD=./frame_shim.so "$@" 2>/dev/null |
    awk '$1 == "F" && n++ > 0 {c += $2; p += $3; k++} END {printf "%.3f %.3f", c / k / 1000, p / k / 1e6}')
  awk -v a="$t0" -v b="$first" -v r="$rss" -v f="$frame" 'BEGIN {printf "%.1f %d %s\n", (b - a) * 1000, r, f}'
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: > "$work/floor"
: > "$work/game"
for _ in $(seq "$runs"); do
  measure floor >> "$work/floor"
  measure game >> "$work/game"
done
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
fl=$(col floor 1) gl=$(col game 1)
fr=$(col floor 2) gr=$(col game 2)
ff=$(col floor 3) gf=$(col game 3)
fa=$(col floor 4) ga=$(col game 4)
awk -v fl="$fl" -v gl="$gl" -v fr="$fr" -v gr="$gr" -v ff="$ff" -v gf="$gf" -v fa="$fa" -v ga="$ga" -v n="$runs" 'BEGIN {
  printf "medians of %d runs in turns, play screen, %s frames, Xvfb 720x1280, vsync off\n", n, 600
  printf "%-34s %10s %10s %7s %6s\n", "", "floor", "game", "ratio", "goal"
  printf "%-34s %10.1f %10.1f %7.2f %6s\n", "launch to first frame (ms)", fl, gl, gl / fl, "1.15"
  printf "%-34s %10.1f %10.1f %7.2f %6s\n", "peak RSS (MiB)", fr / 1024, gr / 1024, gr / fr, "1.05"
  printf "%-34s %10.3f %10.3f %7.2f %6s\n", "CPU ms per frame, LP_NUM_THREADS=0", ff, gf, gf / ff, "1.5"
  printf "%-34s %10.3f %10.3f %7.2f %6s\n", "pixels per frame (Mpx)", fa, ga, ga / fa, "1.5"
}'
