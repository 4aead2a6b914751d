# Sourced by the window benchmarks (floor_ratio.sh, phases.sh): what both need before they
# measure. Given `name` (for messages), `build` and `peers`, it checks the game, the floor's
# sources and Xvfb; builds the floor and the frame shim into $work/peers; starts an Xvfb of the
# canvas' size on DISPLAY, stopped (and $work removed) at exit; and sets the environment both
# measure in.
[ -x "$build/src/littlecell" ] || { echo "$name: build the game first (cmake --build --preset dev)"; exit 1; }
[ -f "$peers/build.sh" ] || { echo "$name: no floor sources in $peers (set PEERS)"; exit 1; }
command -v Xvfb >/dev/null || { echo "$name: Xvfb is not installed"; exit 1; }

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sh "$peers/build.sh" "$work/peers" >/dev/null
cc -O2 -shared -fPIC -o "$work/peers/frame_shim.so" bench/frame_shim.c $(pkg-config --cflags sdl2 SDL2_image) -ldl -lm
display=:$((80 + RANDOM % 19))
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy LITTLECELL_NO_DIALOG=1
