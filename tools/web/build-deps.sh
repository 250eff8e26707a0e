#!/usr/bin/env bash
# build-deps.sh [BUILD_DIR]: the toolchain and libraries of the browser build.
#
# Installs the Debian packages it needs (tools/ensure-packages), makes sure apt
# knows the sources of this release's suites, fetches the Debian sources of
# SDL2, FreeType and SDL2_ttf into BUILD_DIR/deps-src and builds each once with
# Emscripten as static libraries into BUILD_DIR/deps. Emscripten's own SDL2
# port would be downloaded, which this machine cannot do. A second run finds
# the stamps and does nothing.
#
# BUILD_DIR defaults to build/web. Prints the prefix on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/web}")
prefix=$build/deps
sources=$build/deps-src
# Emscripten's link runs node, which needs Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs

source "$root/tools/packages.sh"
source "$root/tools/web/packages.sh"
"$root/tools/ensure-packages" "${WEB_PACKAGES[@]}"

jobs=$(nproc)
libs=(libsdl2 freetype libsdl2-ttf)

all_built() {
  for lib in "${libs[@]}"; do [ -f "$prefix/.built-$lib" ] || return 1; done
  [ -f "$prefix/lib/pkgconfig/SDL2_ttf.pc" ] && [ -d "$prefix/include/glm" ]
}
if all_built; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs deb-src entries; Debian's images ship only deb ones.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  list=/etc/apt/sources.list.d/layer-solitaire-deb-src.sources
  if [ "$(id -u)" = 0 ]; then
    echo "Adding the Debian source entries: $list"
    python3 "$root/tools/web/deb_src_entries.py" >"$list.tmp"
    mv "$list.tmp" "$list"
    apt-get update -qq
  else
    echo "apt knows no Debian sources. Run:"
    echo "  python3 $root/tools/web/deb_src_entries.py | sudo tee $list && sudo apt-get update"
    exit 1
  fi
fi

mkdir -p "$sources" "$prefix"
# The source folder of a Debian source package, fetched when missing.
source_dir() {
  local lib=$1 dir
  dir=$(find "$sources" -maxdepth 1 -type d -name "$lib-[0-9]*" | sort | tail -n 1)
  if [ -z "$dir" ]; then
    (cd "$sources" && apt-get source -q "$lib" >&2)
    dir=$(find "$sources" -maxdepth 1 -type d -name "$lib-[0-9]*" | sort | tail -n 1)
  fi
  [ -n "$dir" ] || { echo "build-deps: no source of $lib in $sources" >&2; exit 1; }
  echo "$dir"
}

# emcmake cmake of one library, built and installed into the prefix.
build_lib() {
  local lib=$1; shift
  [ -f "$prefix/.built-$lib" ] && return 0
  local src
  src=$(source_dir "$lib")
  echo "Building $lib for the browser from $src"
  rm -rf "$build/deps-build/$lib"
  emcmake cmake -S "$src" -B "$build/deps-build/$lib" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build/deps-build-$lib.log" 2>&1 ||
    { tail -n 40 "$build/deps-build-$lib.log"; exit 1; }
  { cmake --build "$build/deps-build/$lib" -j "$jobs" && cmake --install "$build/deps-build/$lib"; } \
    >>"$build/deps-build-$lib.log" 2>&1 || { tail -n 40 "$build/deps-build-$lib.log"; exit 1; }
  touch "$prefix/.built-$lib"
}

# Threads stay off: a threaded build needs cross-origin isolation headers that
# a plain static file server does not send.
build_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Found by explicit paths: Emscripten's sysroot carries an SDL2 config of its
# port that would otherwise be taken.
build_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DCMAKE_FIND_ROOT_PATH="$prefix"

# SDL2_ttf's CMake installs no pkg-config file for this target. The one written
# here names FreeType in Libs, since every library of this prefix is static.
ttf_version=$(basename "$(source_dir libsdl2-ttf)")
ttf_version=${ttf_version#libsdl2-ttf-}
cat >"$prefix/lib/pkgconfig/SDL2_ttf.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType font rendering for SDL2 (static, for the browser)
Version: ${ttf_version%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_ttf -lfreetype
Cflags: -I\${includedir}/SDL2
EOF

# glm is headers only, but its Debian config points at /usr/include, whose C
# library headers must not reach the Emscripten compiler: a copy lives here.
if [ ! -d "$prefix/include/glm" ]; then
  cp -r /usr/include/glm "$prefix/include/glm.tmp"
  mv "$prefix/include/glm.tmp" "$prefix/include/glm"
fi

echo "$prefix"
