#!/usr/bin/env bash
# Installs the Debian packages the game needs, by names that do not carry a version.
#   scripts/setup.sh          what building and playing need
#   scripts/setup.sh --web    that, and what the web build needs (scripts/web.sh calls this)
#   scripts/setup.sh --tests  all that, and what the tests, the sanitizer and fuzzing builds,
#                             the benchmarks and the content tools need (scripts/test.sh)
# Idempotent and quiet: when everything is present it prints nothing.
set -euo pipefail

# (The game plays its clips through libvorbisfile; libsdl2-mixer-dev stays because
# scripts/web-deps.sh builds the web libraries at the versions of these -dev packages.)
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libpugixml-dev libunibreak-dev libthai-dev libfontconfig-dev libharfbuzz-dev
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
)

case "${1:-}" in
  "") ;;
  --web) PACKAGES+=("${WEB_PACKAGES[@]}") ;;
  --tests) PACKAGES+=("${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: scripts/setup.sh [--web|--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
