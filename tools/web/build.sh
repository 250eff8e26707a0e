#!/usr/bin/env bash
# build.sh [BUILD_DIR]: builds the browser version of the game into
# BUILD_DIR/site (default build/web): the libraries once (build-deps.sh), then
# the project configured by emcmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/web}")
"$root/tools/web/build-deps.sh" "$build"
# Emscripten's link runs node, which needs Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs
[ -f "$build/build.ninja" ] ||
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_WEB_DEPS="$build/deps" >/dev/null
cmake --build "$build" -j "$(nproc)"
