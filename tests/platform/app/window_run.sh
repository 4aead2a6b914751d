#!/usr/bin/env bash
# The game in a real window under Xvfb: the intro, the title, the prologue (skipped) and the start
# of a meal at home, while the sound device opens beside the first frames. The run must end by
# itself with exit code 0 (a sanitizer's report makes it fail), and the log must say what became
# of the sound.
#   window_run.sh GAME silent|audible [VAR=VALUE...]    (the variables pick the sound driver)
# Exit code 77 (skipped) when Xvfb is not installed (scripts/setup.sh --tests installs it).
set -euo pipefail
game=$1 sound=$2
shift 2
command -v Xvfb >/dev/null || { echo "window_run: Xvfb is not installed"; exit 77; }
work=$(mktemp -d "${TEST_TMPDIR:-${TMPDIR:-/tmp}/}window-run.XXXXXX")
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# The server picks a free display itself and writes its number once it takes clients, so runs
# started at the same moment (parallel tests, other builds) never share one.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.txt" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || { echo "window_run: Xvfb did not start"; cat "$work/xvfb.txt"; exit 1; }
  sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$work/display" || { echo "window_run: Xvfb gave no display"; exit 1; }
display=:$(head -1 "$work/display")
cat > "$work/script.txt" <<'SCRIPT'
until screen == 1 within 30
until hidden FadeOutBlackTmpl#1 within 5
+0.5 touch 360 640
until screen == 2 within 10
+1 tap SkipBtn
until screen == 3 within 10
+1 tap SkipBtn
until screen == 4 within 10
until hidden FadeOutBlackTmpl#1 within 5
tap FoodBtn
until GamePlayMgr.ActionStat == 1 within 5
+1 end
SCRIPT
status=0
# A start that fails says why on the output, not in a message box that waits.
env -u SDL_AUDIODRIVER -u AUDIODEV DISPLAY="$display" SDL_VIDEODRIVER=x11 LITTLECELL_NO_DIALOG=1 "$@" \
  "$game" --seed 3 --script "$work/script.txt" --data-dir "$work/data" --log "$work/game.log" \
  > "$work/out.txt" 2>&1 || status=$?
if [ "$status" != 0 ]; then
  echo "window_run: the game ended with code $status"
  head -c 20000 "$work/out.txt"
  tail -20 "$work/game.log" 2>/dev/null || true
  exit 1
fi
silent=0
grep -q "^audio: no sound device (.*); the game runs silently$" "$work/game.log" && silent=1
case "$sound" in
  silent) [ "$silent" = 1 ] || { echo "window_run: the log does not say the game runs silently"; exit 1; } ;;
  audible) [ "$silent" = 0 ] || { echo "window_run: no sound device opened:"; grep "^audio:" "$work/game.log"; exit 1; } ;;
  *) echo "window_run: silent or audible, not $sound"; exit 2 ;;
esac
