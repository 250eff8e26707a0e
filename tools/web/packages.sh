# The Debian packages of the browser build; sourced after tools/packages.sh.
# dpkg-dev unpacks the library sources that tools/web/build-deps.sh fetches;
# fonttools cuts the fonts down to the game's texts, brotli precompresses.
WEB_PACKAGES=(emscripten dpkg-dev xz-utils cmake ninja-build pkg-config python3 libglm-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei python3-fonttools python3-brotli)
# The browser test: Debian's Chromium driven by playwright-core from npm.
WEB_TEST_PACKAGES=(chromium)
# Debian's npm conflicts with a nodejs that brings its own npm, so npm is only
# asked for when there is no npm command.
if ! command -v npm >/dev/null 2>&1; then
  WEB_TEST_PACKAGES+=(nodejs npm)
fi
