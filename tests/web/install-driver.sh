#!/usr/bin/env bash
# install-driver.sh BUILD_DIR: playwright-core from the committed lock file,
# into BUILD_DIR/npm, once (again when the lock file changes). It downloads no
# browser: the tests drive Debian's Chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
npm_dir=$(realpath -m "$1")/npm
if ! cmp -s "$here/package-lock.json" "$npm_dir/package-lock.json" ||
   [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp "$here/package.json" "$here/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
