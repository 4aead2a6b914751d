#!/usr/bin/env bash
# Builds the game's Debian packages (debian/) from a clean copy of the tree and checks them.
#   scripts/deb.sh            build littlecell and littlecell-data into build/deb/, run lintian
#   scripts/deb.sh --install  ... then install them with dpkg -i, play the installed game
#                             headless and remove them again (root, or sudo)
#   scripts/deb.sh --help     this text
# The copy holds what git tracks (and new files it does not ignore), so a build folder, an
# editor's files or a stale obj-* folder never reach the packages. Parallel jobs: DEB_JOBS
# (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,9s/^# \{0,1\}//p' "$0"; }
install=0
case "${1:-}" in
  "") ;;
  --install) install=1 ;;
  -h|--help) usage; exit 0 ;;
  *) echo "deb.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "deb.sh: one argument at most" >&2; exit 2; }

out=build/deb
src=$out/littlecell
rm -rf "$out"
mkdir -p "$src"
# The same folder every time: the compiler cache (where one is set) finds the objects of the run
# before.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
  [ -e "$f" ] && printf '%s\0' "$f"
done | xargs -0 cp --parents -t "$src"

jobs="${DEB_JOBS:-$(nproc)}"
start=$(date +%s)
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b > ../build.log 2>&1) ||
  { tail -40 "$out/build.log"; echo "deb.sh: dpkg-buildpackage failed (all of it: $out/build.log)" >&2; exit 1; }
echo "deb: built $(cd "$out" && ls ./*.deb | xargs -n1 basename | tr '\n' ' ')in $(( $(date +%s) - start )) s"

# The package's version is the game's: debian/changelog follows project() in CMakeLists.txt.
game_version=$(sed -n 's/^project(LittleCell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$deb_version" != "$game_version" ]; then
  echo "deb.sh: debian/changelog is at $deb_version, the game at $game_version: add a changelog entry" >&2
  exit 1
fi

# No error and no warning; the info tags that remain are explained in debian/README.source.
changes=$(ls "$out"/littlecell_*.changes)
lintian -I --pedantic --fail-on error,warning "$changes" \
  > "$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt"; echo "deb.sh: lintian found errors or warnings" >&2; exit 1; }
echo "deb: lintian --pedantic: $(grep -c '^[EW]:' "$out/lintian.txt" || true) errors and warnings, $(grep -c '^[IP]:' "$out/lintian.txt" || true) info and pedantic tags"

[ "$install" = 1 ] || exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
debs=("$out"/littlecell_*.deb "$out"/littlecell-data_*.deb)
# A game the machine had installed before stays (at this version); one installed here goes again.
had=$(dpkg-query -W -f='${Status}' littlecell 2>/dev/null || true)
$SUDO dpkg -i "${debs[@]}" > "$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log"; exit 1; }
case "$had" in
  *"install ok installed"*) ;;
  *) trap '$SUDO dpkg -r littlecell littlecell-data > /dev/null' EXIT ;;
esac
state=$(SDL_VIDEODRIVER=dummy /usr/games/littlecell --headless --frames 30 --dump-state)
case "$state" in
  *"GM.verInfo=Ver $game_version"*) echo "deb: the installed /usr/games/littlecell plays headless" ;;
  *) echo "deb.sh: the installed game did not play" >&2; exit 1 ;;
esac
