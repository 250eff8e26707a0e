#!/usr/bin/env bash
# run.sh [BUILD_DIR]: the browser test. Builds the browser version (default
# build/web), installs playwright-core from the committed lock file into
# BUILD_DIR/npm, and runs phone_test.js in Debian's Chromium. No browser is
# downloaded: playwright-core drives /usr/bin/chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/web}")
source "$root/tools/packages.sh"
source "$root/tools/web/packages.sh"
"$root/tools/ensure-packages" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
"$root/tools/web/build.sh" "$build"

npm_dir=$build/npm
if ! cmp -s "$root/tests/web/package-lock.json" "$npm_dir/package-lock.json" ||
   [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

export LS_WEB_SITE=$build/site LS_WEB_OUT=$build/test-output LS_CHROMIUM=/usr/bin/chromium
export NODE_PATH=$npm_dir/node_modules
cd "$root/tests/web"
exec node --test --test-reporter=spec phone_test.js
