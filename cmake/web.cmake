# The browser build, configured by emcmake (tools/web/play.sh, tests/web/run.sh):
# the game libraries, the window backend and the program; no tests, tools or
# SQLite. SDL2, SDL2_ttf and FreeType come from the static prefix that
# tools/web/build-deps.sh builds; only that prefix and Emscripten's sysroot are
# searched, or Emscripten's SDL2 port (which it would download) takes over.
set(LS_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Prefix of tools/web/build-deps.sh")
foreach(lib libsdl2 freetype libsdl2-ttf)
  if(NOT EXISTS "${LS_WEB_DEPS}/.built-${lib}")
    message(FATAL_ERROR "${lib} for the browser is missing in ${LS_WEB_DEPS}: run tools/web/build-deps.sh")
  endif()
endforeach()

set(LS_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(LS_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
set(LS_WINDOW ON CACHE BOOL "Build the SDL2 / OpenGL ES window backend and the game program" FORCE)

# pkg-config sees the prefix and the sysroot only, at every configure run
# (emcmake's environment is gone when a build re-runs CMake).
set(ENV{PKG_CONFIG_LIBDIR} "${LS_WEB_DEPS}/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The prefix as a root of its own, so that pkg-config's libraries resolve to
# its files rather than to the sysroot.
list(APPEND CMAKE_FIND_ROOT_PATH "${LS_WEB_DEPS}")

# glm is headers only; the prefix holds a copy of them.
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LS_WEB_DEPS}/include")

# Built lean: nothing of the game throws (GetComponent needs RTTI, which
# stays), link-time optimisation drops what is not called, and the link runs
# Binaryen's wasm-opt. -O3 rather than -Oz: -Oz saves 3% of the gzipped
# program (16 KiB) and costs the deal's frame rate in a side-by-side run, and
# -O3 starts about 5 ms sooner than -O2 (the browser compiles each function
# when it is first called, and -O3 leaves fewer to compile before the first
# frame) for 21 KiB more.
add_compile_options(-O3 -fno-exceptions -flto)
add_link_options(-O3 -flto)

# Where the page is put together: the program's .js, .wasm and .data, and web/.
set(LS_WEB_SITE "${CMAKE_BINARY_DIR}/site")
