# The Debian packages the project builds with; sourced by ./play and ./test.
# python3 draws the desktop icons (tools/web/make_icons.py).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config python3 libsdl2-dev libsdl2-ttf-dev libgles-dev libegl-dev
  libsqlite3-dev libglm-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei)
# fonttools: the browser fonts' check; desktop-file-utils and appstream: the install check;
# x11-utils (xwininfo): the full-screen window test.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xvfb xauth clang-format python3-fonttools desktop-file-utils appstream
  x11-utils)
# The Debian package of the game and its check (tests/package/run.sh): dpkg-buildpackage, debhelper, lintian.
PACKAGE_PACKAGES=(dpkg-dev debhelper lintian)
# The benchmark (bench/run_bench.sh): Google Benchmark, GNU time, a virtual X server without a
# display, and glxinfo for the renderer's name in its report.
BENCH_PACKAGES=(libbenchmark-dev time xvfb xauth mesa-utils)
