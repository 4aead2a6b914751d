#!/usr/bin/env bash
# Installs the Debian packages the game needs, by names that do not carry a version.
#   scripts/setup.sh          what building and playing need
#   scripts/setup.sh --web    that, and what the web build needs (scripts/web.sh calls this)
#   scripts/setup.sh --tests  all that, and what the tests, the sanitizer and fuzzing builds,
#                             the benchmarks and the content tools need (scripts/test.sh),
#                             with the browser tests' axe-core from npm (scripts/web/package-lock.json)
# Idempotent and quiet: when everything is present it prints nothing; otherwise one line per
# phase, apt's own output going to build/setup.log.
set -euo pipefail

# (The game plays its clips through libvorbisfile; libsdl2-mixer-dev stays because
# scripts/web-deps.sh builds the web libraries at the versions of these -dev packages.)
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libpugixml-dev libunibreak-dev libthai-dev libfontconfig-dev libharfbuzz-dev libqrencode-dev
  fonts-noto-core fonts-noto-cjk
)
# The web build (scripts/web.sh): Debian's emscripten and the tools that build its libraries
# from Debian's sources, subset the faces and run the page in a headless browser.
WEB_PACKAGES=(
  emscripten autotools-dev dpkg-dev libvorbis-dev fonttools brotli python3-brotli
  chromium chromium-driver python3-selenium
)
TEST_PACKAGES=(
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libvorbis-dev
  xvfb xauth openbox
  mono-mcs mono-runtime
  desktop-file-utils appstream
  debhelper dpkg-dev fakeroot lintian
  zbar-tools
  nodejs
)

tests=0
case "${1:-}" in
  "") ;;
  --web) PACKAGES+=("${WEB_PACKAGES[@]}") ;;
  --tests) PACKAGES+=("${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}"); tests=1 ;;
  -h|--help) sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) echo "usage: scripts/setup.sh [--web|--tests]" >&2; exit 2 ;;
esac

# Debian's npm is a package of its own; a Node.js that brings its own npm conflicts with it.
if [ "$tests" = 1 ] && ! command -v npm > /dev/null; then PACKAGES+=(npm); fi
log="$(cd "$(dirname "$0")/.." && pwd)/build/setup.log"
web_dir="$(cd "$(dirname "$0")" && pwd)/web"

# The browser tests' npm packages, exactly as the lock file has them (npm ci), once per lock: a
# stamp beside them keeps the lock's checksum.
npm_packages() {
  [ "$tests" = 1 ] || return 0
  local stamp="$web_dir/node_modules/.lock-sha256" sum
  sum=$(sha256sum "$web_dir/package-lock.json" | cut -d' ' -f1)
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ] && return 0
  mkdir -p "$(dirname "$log")"
  echo "setup: npm ci in scripts/web (npm's output: $log)"
  if ! (cd "$web_dir" && npm ci --no-audit --no-fund) >> "$log" 2>&1; then
    tail -20 "$log" >&2
    echo "setup: 'npm ci' in scripts/web failed (all of its output: $log)" >&2
    exit 1
  fi
  echo "$sum" > "$stamp"
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    # A fresh machine often has no sudo: say what to run rather than fail on the missing command.
    echo "setup: missing ${missing[*]}" >&2
    echo "setup: this user is not root and there is no sudo; as root, run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "setup: (or install sudo and add this user to the sudo group), then run this again" >&2
    exit 1
  fi
  SUDO="sudo"
  sudo -v || { echo "setup: sudo refused; as root, run: apt-get install --no-install-recommends ${missing[*]}" >&2; exit 1; }
fi
mkdir -p "$(dirname "$log")"
: > "$log"
run() {
  if ! "$@" >> "$log" 2>&1; then
    tail -20 "$log" >&2
    echo "setup: '$*' failed (all of apt's output: $log)" >&2
    exit 1
  fi
}
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
echo "setup: updating the package lists (apt's output: $log)"
run $SUDO apt-get update
echo "setup: downloading and installing"
run $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
npm_packages
echo "setup: done"
