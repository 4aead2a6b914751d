#!/usr/bin/env bash
# Renders every clip of the game into assets/audio/: the MIDI scores of tools/audio/scores/
# through FluidSynth and a General MIDI SoundFont, the synthesised effects of
# tools/synth/scores/, each mastered to one loudness (tools/audio/main.cpp), then measures
# them into docs/audio.md. Players and tests need none of this: the rendered files are kept.
#   tools/audio/render.sh           render into assets/audio/ and update docs/audio.md
#   tools/audio/render.sh --check   render into a temporary folder and compare with assets/audio/
# Installs the pinned packages below when they are missing (sudo when not root); the same
# packages give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."

PINNED=(libfluidsynth-dev=2.3.1-2 fluid-soundfont-gm=3.1-5.3 libvorbis-dev=1.3.7-1)
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
SOUNDFONT_SHA256=74594e8f4250680adf590507a306655a299935343583256f3b722c48a1bc1cb0
MUSIC_QUALITY=-0.02  # Vorbis quality: 40-50 kbit/s for the music in stereo (all of it about
                     # 3.4 MB; docs/audio.md says how it was chosen),
EFFECT_QUALITY=0.4   # and more for the short effects

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) echo "usage: tools/audio/render.sh [--check]" >&2; exit 2 ;;
esac

scripts/setup.sh  # what configuring the tree needs
missing=()
for p in "${PINNED[@]}"; do
  have=$(dpkg-query -W -f='${Version}' "${p%%=*}" 2>/dev/null || true)
  [ "$have" = "${p#*=}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "render: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
echo "$SOUNDFONT_SHA256  $SOUNDFONT" | sha256sum --check --status ||
  { echo "render: $SOUNDFONT is not the SoundFont of fluid-soundfont-gm 3.1-5.3" >&2; exit 1; }

BUILD=${AUDIO_BUILD:-build/audio}
[ -f "$BUILD/build.ninja" ] ||
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGAME_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target audioclip synth >/dev/null
AUDIOCLIP="$BUILD/tools/audio/audioclip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=assets/audio
[ $check -eq 0 ] || { out="$work/out"; mkdir -p "$out"; }

for score in tools/audio/scores/*.mid; do
  name=$(basename "$score" .mid)
  case "$name" in bgm_*) quality=$MUSIC_QUALITY ;; *) quality=$EFFECT_QUALITY ;; esac
  "$AUDIOCLIP" render "$score" --soundfont "$SOUNDFONT" --quality "$quality" -o "$out/$name.ogg" >/dev/null
done
"$BUILD/tools/synth/synth" -o "$work/synth" tools/synth/scores/*.txt >/dev/null
for raw in "$work"/synth/*.wav; do
  "$AUDIOCLIP" master "$raw" --quality "$EFFECT_QUALITY" -o "$out/$(basename "$raw" .wav).ogg"
done

if [ $check -eq 1 ]; then
  status=0
  for f in assets/audio/*; do
    cmp -s "$f" "$out/$(basename "$f")" || { echo "render: $f differs from a new render" >&2; status=1; }
  done
  [ $status -eq 0 ] && echo "render: every clip in assets/audio/ renders to the same bytes"
  exit $status
fi

# The measured table between the markers of docs/audio.md.
"$AUDIOCLIP" measure assets/audio/*.ogg > "$work/table.md"
awk -v table="$work/table.md" '
  /<!-- clips: begin/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /<!-- clips: end/ { skip = 0 }
  !skip { print }' docs/audio.md > "$work/audio.md"
cp "$work/audio.md" docs/audio.md
du -ch assets/audio/bgm_*.ogg | tail -1 | sed 's/total/music in all/'
du -ch assets/audio/eft_*.ogg assets/audio/intro_*.ogg | tail -1 | sed 's/total/effects in all/'
