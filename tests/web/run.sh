#!/usr/bin/env bash
# run.sh [BUILD_DIR]: the browser test. Builds the browser version (default
# build/web) and its test build (build-test-site.sh), installs playwright-core
# from the committed lock file into BUILD_DIR/npm, and runs phone_test.js in
# Debian's Chromium. No browser is downloaded: playwright-core drives
# /usr/bin/chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/web}")
source "$root/tools/packages.sh"
source "$root/tools/web/packages.sh"
"$root/tools/ensure-packages" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# The test plays the test build (the player's build with the read-only hooks)
# and checks that the player's build has none of them.
test_site=$("$root/tests/web/build-test-site.sh" "$build" | tail -1)

"$root/tests/web/install-driver.sh" "$build"

export LS_WEB_SITE=$test_site LS_WEB_PLAYER_SITE=$build/site LS_WEB_OUT=$build/test-output
export LS_CHROMIUM=/usr/bin/chromium
export NODE_PATH=$build/npm/node_modules
cd "$root/tests/web"
exec node --test --test-reporter=tap phone_test.js
