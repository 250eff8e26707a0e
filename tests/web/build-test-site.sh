#!/usr/bin/env bash
# build-test-site.sh [BUILD_DIR]: the browser build players get, in BUILD_DIR
# (default build/web, as ./play web builds it), and the test build beside it
# in BUILD_DIR/test-hooks: the same program with the read-only hooks that
# the browser test and the browser benchmark read (LS_WEB_TEST_HOOKS), built
# with the same libraries (BUILD_DIR/deps). Prints the test build's site on
# its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/web}")
"$root/tools/web/build.sh" "$build" >&2
hooks=$build/test-hooks
# Emscripten's link runs node, which needs Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs
[ -f "$hooks/build.ninja" ] ||
  emcmake cmake -S "$root" -B "$hooks" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_WEB_DEPS="$build/deps" \
    -DLS_WEB_TEST_HOOKS=ON >&2
cmake --build "$hooks" -j "$(nproc)" >&2
echo "$hooks/site"
