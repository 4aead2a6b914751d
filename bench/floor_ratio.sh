#!/usr/bin/env bash
# Measures the play screen in a real window under Xvfb against the bare-SDL2 floor (a hand-made
# screen that draws a comparable picture and nothing else), in the same run, and prints the
# ratios: launch to first presented frame, peak memory over 600 frames, main-thread time per
# frame with Mesa drawing on that thread, and pixels asked for per frame. Medians of 7 runs.
#   bench/floor_ratio.sh [build-dir]      (default build/dev; PEERS=dir of the floor's sources)
# Needs xvfb (scripts/setup.sh --tests installs it) and the floor's sources.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
peers=${PEERS:-../shared/peers}
runs=${RUNS:-7}
frames=600
[ -x "$build/src/littlecell" ] || { echo "floor_ratio: build the game first (cmake --build --preset dev)"; exit 1; }
[ -f "$peers/build.sh" ] || { echo "floor_ratio: no floor sources in $peers (set PEERS)"; exit 1; }
command -v Xvfb >/dev/null || { echo "floor_ratio: Xvfb is not installed"; exit 1; }

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sh "$peers/build.sh" "$work/peers" >/dev/null
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy LITTLECELL_NO_DIALOG=1

game=$(realpath "$build/src/littlecell")
# One run of either side: prints "launch_ms rss_kb ms_per_frame" (ms per frame from the present
# shim, with Mesa on the main thread).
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
  out=$(cd "$work/peers" && LP_NUM_THREADS=0 LD_PRELOAD=./present_shim.so "$@" 2>&1)
  local fps
  fps=$(printf '%s\n' "$out" | awk '/^FRAMES/ {print $6}')
  awk -v a="$t0" -v b="$first" -v r="$rss" -v f="$fps" 'BEGIN {printf "%.1f %d %.3f\n", (b - a) * 1000, r, 1000 / f}'
}
area() {  # side: pixels per frame
  local side=$1 data="$work/data.area"
  mkdir -p "$data"
  if [ "$side" = floor ]; then
    set -- env PEER_FRAMES=$frames PEER_ASSETS="$work/peers/assets" "$work/peers/screen"
  else
    set -- env LITTLECELL_WINDOW_SIZE=720x1280 "$game" --start-screen 4 --frames $frames --data-dir "$data"
  fi
  (cd "$work/peers" && LD_PRELOAD=./area_shim.so "$@" 2>&1) | awk '/^AREA/ {for (i = 1; i <= NF; ++i) if ($i == "total") print $(i + 1)}'
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for side in floor game; do
  : > "$work/$side"
  for _ in $(seq "$runs"); do measure "$side" >> "$work/$side"; done
done
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
fl=$(col floor 1) gl=$(col game 1)
fr=$(col floor 2) gr=$(col game 2)
ff=$(col floor 3) gf=$(col game 3)
fa=$(area floor) ga=$(area game)
awk -v fl="$fl" -v gl="$gl" -v fr="$fr" -v gr="$gr" -v ff="$ff" -v gf="$gf" -v fa="$fa" -v ga="$ga" -v n="$runs" 'BEGIN {
  printf "medians of %d runs, play screen, %s frames, Xvfb 720x1280, vsync off\n", n, 600
  printf "%-34s %10s %10s %7s %6s\n", "", "floor", "game", "ratio", "goal"
  printf "%-34s %10.1f %10.1f %7.2f %6s\n", "launch to first frame (ms)", fl, gl, gl / fl, "1.15"
  printf "%-34s %10.1f %10.1f %7.2f %6s\n", "peak RSS (MiB)", fr / 1024, gr / 1024, gr / fr, "1.05"
  printf "%-34s %10.3f %10.3f %7.2f %6s\n", "ms per frame, LP_NUM_THREADS=0", ff, gf, gf / ff, "1.5"
  printf "%-34s %10.3f %10.3f %7.2f %6s\n", "pixels per frame (Mpx)", fa, ga, ga / fa, "1.5"
}'
