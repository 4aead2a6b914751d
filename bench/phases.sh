#!/usr/bin/env bash
# Plays a whole scripted generation in a real window under Xvfb, Mesa drawing on the main thread
# (LP_NUM_THREADS=0), and measures every presented frame: the process's CPU time and the pixels
# asked for. Prints, per phase of play, CPU and pixels per frame against the bare-SDL2 floor
# measured in the same run (floor, game, floor), the frames over 33 ms of CPU, and each picture
# rasterized more than once at one size. Each slow frame says whether it is a screen's first
# drawing or a phase's first frame, and how many pictures were rasterized (by either thread)
# since the frame before.
#   bench/phases.sh [build-dir] [script]   (default build/dev, tools/scripts/gen-mixed.txt;
#                                           PEERS=dir of the floor's sources; PHASES_OUT=file
#                                           keeps the game's own lines)
# Needs xvfb and the floor's sources (docs/performance.md). A generation takes about 6 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
script=${2:-tools/scripts/gen-mixed.txt}
peers=${PEERS:-../shared/peers}
name=phases
. bench/window_bench.sh
export LP_NUM_THREADS=0
game=$(realpath "$build/src/littlecell")
# A window stays open when its script is done: this one ends there.
{ cat "$script"; echo; echo end; } > "$work/script"

# The phases, first match wins (conditions as a script's `until` writes them).
cat > "$work/phases" <<'EOF'
chat shown TalkPan
ending screen == 5
minigame screen == 6
room GM.menuChk == 21
album GM.menuChk >= 11
home-action ActionMgr.actionChk == true
outdoor-week ActionMgr.inhouseChk == false
home screen == 4
EOF

floor() {
  echo RUN >> "$work/floor.out"
  (cd "$work/peers" && PEER_FRAMES=600 PEER_ASSETS="$work/peers/assets" LD_PRELOAD="$work/peers/frame_shim.so" ./screen) >> "$work/floor.out" 2>/dev/null
}
floor
mkdir -p "$work/data"
(cd "$work" && LITTLECELL_PHASES="$work/phases" LITTLECELL_WINDOW_SIZE=720x1280 LD_PRELOAD="$work/peers/frame_shim.so" \
  "$game" --seed 7 --script "$work/script" --data-dir "$work/data" --log "$work/game.log") > "$work/game.out" 2>"$work/game.err" ||
  { echo "phases: the game failed:"; cat "$work/game.err"; exit 1; }
floor
# PHASES_OUT=FILE keeps the game's frame and picture lines for a closer look.
[ -z "${PHASES_OUT:-}" ] || cp "$work/game.out" "$PHASES_OUT"

awk -v floorfile="$work/floor.out" '
  BEGIN {
    # The floor: every frame after the first of each run (the first is the start-up).
    while ((getline l < floorfile) > 0) {
      if (l == "RUN") { start = 1; continue }
      split(l, f, " ")
      if (f[1] != "F") continue
      if (start) { start = 0; continue }
      fc += f[2]; fp += f[3]; fn++
    }
    fc /= fn; fp /= fn
    printf "floor: %d frames, %.2f ms CPU and %.3f Mpx per frame\n\n", fn, fc / 1000, fp / 1e6
  }
  $1 == "PHASE" { phase = $2; fresh = 1; if (!(phase in seen)) { seen[phase] = 1; order[++np] = phase } next }
  $1 == "SCREEN" { screen = $2; drawn = 1; next }
  $1 == "F" {
    if (frame++ == 0) { fresh = drawn = 0; inFrame = rasterMs = 0; next }
    n[phase]++; c[phase] += $2; p[phase] += $3
    if ($2 > m[phase]) m[phase] = $2
    if ($2 > 33000) {
      over++
      why = drawn ? "  (screen " screen "'"'"'s first drawing)" : fresh ? "  (the phase'"'"'s first frame)" : ""
      if (inFrame) why = why sprintf("  %d pictures rasterized meanwhile, %.1f ms", inFrame, rasterMs / 1000)
      slow[over] = sprintf("  frame %6d %-13s %7.1f ms%s", frame, phase, $2 / 1000, why)
      if (drawn) firstOfScreen++
      else if (fresh) firstOfPhase++
    }
    fresh = drawn = 0; inFrame = rasterMs = 0
    next
  }
  $1 == "R" { r++; key = $2 " " $3; times[key]++; rcpu += $4; inFrame++; rasterMs += $4; next }
  END {
    printf "%-13s %7s %10s %6s %10s %6s %9s\n", "phase", "frames", "CPU ms/f", "x", "Mpx/f", "x", "worst ms"
    for (i = 1; i <= np; ++i) {
      ph = order[i]; if (!n[ph]) continue
      printf "%-13s %7d %10.2f %6.2f %10.3f %6.2f %9.1f\n", ph, n[ph], c[ph] / n[ph] / 1000, c[ph] / n[ph] / fc,
             p[ph] / n[ph] / 1e6, p[ph] / n[ph] / fp, m[ph] / 1000
    }
    printf "\nframes over 33 ms of CPU: %d (%d a screen'"'"'s first drawing, %d a phase'"'"'s first frame, %d neither)\n", over,
           firstOfScreen, firstOfPhase, over - firstOfScreen - firstOfPhase
    for (i = 1; i <= over && i <= 40; ++i) print slow[i]
    if (over > 40) printf "  … and %d more\n", over - 40
    d = 0; again = 0
    for (k in times) { d++; if (times[k] > 1) { again++; list = list sprintf("  %3d times %s\n", times[k], k) } }
    printf "\npictures rasterized: %d, %d distinct (file and size), %.0f ms of CPU; more than once: %d\n", r, d, rcpu / 1000, again
    printf "%s", list | "sort -rn | head -25"
  }' "$work/game.out"
