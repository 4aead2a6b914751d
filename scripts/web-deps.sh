#!/usr/bin/env bash
# Builds every C library the web build links, from Debian's source packages of the versions the
# desktop build uses, with Debian's emscripten (emscripten's own ports download their sources,
# which this build never does). The result lands in a cache outside the checkout, keyed by the
# package versions, the compiler and the flags, so later builds and CI on the same machine reuse
# it and a new machine builds it once.
#
#   scripts/web-deps.sh            build what is missing, print the prefix on the last line
#   scripts/web-deps.sh --prefix   only print the prefix this tree would use
#
# LITTLECELL_WEB_CACHE moves the cache (default ~/.cache/littlecell-web).
set -euo pipefail
cd "$(dirname "$0")/.."

export NODE_PATH=/usr/share/nodejs  # emscripten's JS optimizer needs Debian's acorn
CACHE_ROOT="${LITTLECELL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/littlecell-web}"
JOBS="${WEB_DEPS_JOBS:-8}"
CFLAGS_WEB="-O2"

# Source package, the -dev package whose version the desktop build links, in build order.
LIBS=(
  libogg:libogg-dev
  libvorbis:libvorbis-dev
  freetype:libfreetype-dev
  harfbuzz:libharfbuzz-dev
  libsdl2:libsdl2-dev
  libsdl2-image:libsdl2-image-dev
  libsdl2-ttf:libsdl2-ttf-dev
  libsdl2-mixer:libsdl2-mixer-dev
  pugixml:libpugixml-dev
  libdatrie:libdatrie-dev
  libthai:libthai-dev
  libunibreak:libunibreak-dev
  qrencode:libqrencode-dev
)

source_version() {  # the source version behind an installed -dev package
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true
}

declare -A VER
manifest=""
for entry in "${LIBS[@]}"; do
  src="${entry%%:*}"; dev="${entry##*:}"
  v="$(source_version "$dev")"
  if [ -z "$v" ]; then
    echo "web-deps: $dev is not installed (run scripts/setup.sh)" >&2
    exit 1
  fi
  VER[$src]="$v"
  manifest+="$src=$v"$'\n'
done
# (sed reads all of it: with head, emcc could die of SIGPIPE under load, and pipefail would end
# this script there without a word.)
emcc_version="$(NODE_PATH=$NODE_PATH emcc --version 2>/dev/null | sed -n 1p)"
# Bump RECIPES when a build recipe below changes, so that the cache is built anew.
RECIPES=2
key="$(printf '%s\n%s\n%s\n%s\n' "$manifest" "$emcc_version" "$CFLAGS_WEB" "$RECIPES" | sha256sum | cut -c1-16)"
PREFIX="$CACHE_ROOT/$key"

if [ "${1:-}" = "--prefix" ]; then
  echo "$PREFIX"
  exit 0
fi
if [ -f "$PREFIX/.complete" ]; then
  echo "web-deps: cached in $PREFIX" >&2
  echo "$PREFIX"
  exit 0
fi

mkdir -p "$PREFIX" "$CACHE_ROOT/src" "$CACHE_ROOT/dl" "$CACHE_ROOT/apt/lists/partial"
printf '%s' "$manifest" > "$PREFIX/versions.txt"

# A private deb-src list for the machine's own suites; the system's sources stay untouched.
APT_DIR="$CACHE_ROOT/apt"
APT_OPTS=(-o "Dir::Etc::sourceparts=$APT_DIR" -o "Dir::Etc::sourcelist=/dev/null"
  -o "Dir::State::Lists=$APT_DIR/lists" -o "APT::Sandbox::User=root")
make_apt_sources() {
  : > "$APT_DIR/deb-src.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >> "$APT_DIR/deb-src.sources"
    echo >> "$APT_DIR/deb-src.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$APT_DIR/deb-src.list" || true
  fi
  apt-get "${APT_OPTS[@]}" update -qq
}

# Unpacks SRC at version V into $CACHE_ROOT/src and prints the folder. Debian's packaging is
# applied when the archive serves it; an archive that serves only the upstream tarball of that
# version gives the plain upstream source.
fetch_source() {
  local src="$1" v="$2" upv dir
  upv="${v#*:}"; upv="${upv%-*}"
  dir="$CACHE_ROOT/src/${src}_${v#*:}"
  if [ -f "$dir/.unpacked" ]; then echo "$dir"; return 0; fi
  [ -f "$APT_DIR/lists/.updated" ] || { make_apt_sources >&2; touch "$APT_DIR/lists/.updated"; }
  (cd "$CACHE_ROOT/dl" && apt-get "${APT_OPTS[@]}" source --download-only -qq "$src=$v" >&2) ||
    echo "web-deps: the archive did not serve every file of $src $v" >&2
  rm -rf "$dir"
  local dsc="$CACHE_ROOT/dl/${src}_${v#*:}.dsc"
  if [ -f "$dsc" ] && dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1; then
    :
  else
    local orig
    orig="$(ls "$CACHE_ROOT/dl/${src}_${upv}.orig.tar."* 2>/dev/null | grep -v '\.asc$' | head -1 || true)"
    if [ -z "$orig" ]; then
      echo "web-deps: no source of $src $v to be had" >&2
      return 1
    fi
    echo "web-deps: $src: upstream source $(basename "$orig") without Debian's packaging" >&2
    mkdir -p "$dir"
    tar -xf "$orig" -C "$dir" --strip-components=1
  fi
  touch "$dir/.unpacked"
  echo "$dir"
}

COMMON_CMAKE=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_INSTALL_PREFIX=$PREFIX" "-DCMAKE_PREFIX_PATH=$PREFIX" "-DCMAKE_FIND_ROOT_PATH=$PREFIX"
  "-DCMAKE_C_FLAGS=$CFLAGS_WEB" "-DCMAKE_CXX_FLAGS=$CFLAGS_WEB"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)
export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig"
export EM_PKG_CONFIG_PATH="$PKG_CONFIG_PATH"

cmake_lib() {  # SRCDIR NAME [cmake options...]
  local dir="$1" name="$2"; shift 2
  local b="$CACHE_ROOT/build/$key/$name"
  rm -rf "$b"; mkdir -p "$b"
  emcmake cmake -S "$dir" -B "$b" "${COMMON_CMAKE[@]}" "$@" > "$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; return 1; }
  { cmake --build "$b" -j"$JOBS" && cmake --install "$b"; } >> "$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; return 1; }
}

autotools_lib() {  # SRCDIR NAME [configure options...]
  local dir="$1" name="$2"; shift 2
  local b="$CACHE_ROOT/build/$key/$name"
  rm -rf "$b"; mkdir -p "$b"
  # Older autotools scripts do not know emscripten; Debian refreshes them the same way.
  for f in config.sub config.guess; do
    for old in "$dir/$f" "$dir/build-aux/$f"; do [ -f "$old" ] && cp "/usr/share/misc/$f" "$old"; done
  done
  (cd "$b" && CFLAGS="$CFLAGS_WEB" emconfigure "$dir/configure" --host=wasm32-unknown-emscripten \
    --prefix="$PREFIX" --disable-shared --enable-static "$@") > "$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; return 1; }
  (cd "$b" && emmake make -j"$JOBS" && emmake make install) >> "$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; return 1; }
}

build_one() {
  local src="$1" dir="$2"
  case "$src" in
    # Their CMake size checks fail under emscripten; their configure scripts work.
    libogg) autotools_lib "$dir" "$src" ;;
    libvorbis) autotools_lib "$dir" "$src" --with-ogg="$PREFIX" --disable-docs --disable-examples \
      --disable-oggtest ;;
    freetype) cmake_lib "$dir" "$src" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
      -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE ;;
    harfbuzz) cmake_lib "$dir" "$src" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
      -DHB_HAVE_ICU=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF ;;
    libsdl2) cmake_lib "$dir" "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    libsdl2-image) cmake_lib "$dir" "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
      -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON ;;
    libsdl2-ttf) cmake_lib "$dir" "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-mixer) cmake_lib "$dir" "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
      -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF ;;
    pugixml) cmake_lib "$dir" "$src" -DPUGIXML_BUILD_TESTS=OFF ;;
    libdatrie) autotools_lib "$dir" "$src" --disable-doxygen-doc ;;
    libthai) autotools_lib "$dir" "$src" --disable-doxygen-doc --disable-dict ;;
    libunibreak) autotools_lib "$dir" "$src" ;;
    # The library alone: its command-line tool wants libpng.
    qrencode) cmake_lib "$dir" "$src" -DWITH_TOOLS=NO -DWITH_TESTS=NO ;;
  esac
}

# Libraries the web build can do without: the game then uses its own form of the service.
OPTIONAL=" libunibreak "

failed=()
for entry in "${LIBS[@]}"; do
  src="${entry%%:*}"
  stamp="$PREFIX/.done-$src"
  [ -f "$stamp" ] && continue
  start=$SECONDS
  echo "web-deps: $src ${VER[$src]}" >&2
  if dir="$(fetch_source "$src" "${VER[$src]}")" && build_one "$src" "$dir"; then
    touch "$stamp"
    echo "web-deps: $src built in $((SECONDS - start)) s" >&2
  elif [[ "$OPTIONAL" == *" $src "* ]]; then
    touch "$PREFIX/.missing-$src"
    echo "web-deps: $src not built; the web build uses its own form of it" >&2
  else
    failed+=("$src")
    echo "web-deps: $src FAILED (log: $CACHE_ROOT/build/$key/$src.log)" >&2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "web-deps: not built: ${failed[*]}" >&2
  exit 1
fi
touch "$PREFIX/.complete"
echo "$PREFIX"
