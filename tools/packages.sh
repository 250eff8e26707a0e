# The Debian packages the project builds with; sourced by ./play and ./test.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libgles-dev libegl-dev
  libsqlite3-dev libglm-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei)
# fonttools: the browser fonts' check; desktop-file-utils and appstream: the install check;
# x11-utils (xwininfo): the full-screen window test.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xvfb xauth clang-format python3-fonttools desktop-file-utils appstream
  x11-utils)
