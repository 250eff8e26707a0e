# cmake --install (prefix from CMAKE_INSTALL_PREFIX or --prefix): the window
# program, its desktop entry, its icons in the hicolor theme and its AppStream
# metainfo, where desktops and software centres look for them. The installed
# program opens the fonts of Debian's packages and keeps its records in SDL's
# per-user folder, as from the build tree. The Debian package (debian/) is
# this install with the program in games/.
include(GNUInstallDirs)
set(LS_APP_ID io.github.layersolitaire.LayerSolitaire)

# debian/rules passes the version of debian/changelog, which must be the game's.
if(DEFINED LS_PACKAGE_VERSION AND NOT LS_PACKAGE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog is at version ${LS_PACKAGE_VERSION} but the top-level "
                      "CMakeLists.txt at ${PROJECT_VERSION}: the two must name the same release")
endif()

# The metainfo carries the release and the licence of the top-level CMakeLists.txt.
set(metainfo ${CMAKE_BINARY_DIR}/data/${LS_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/data/${LS_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)

# The icons are drawn by the same committed tool as the browser build's. The
# program depends on them, so that the build ./play makes (the program alone)
# installs whole.
find_program(LS_ICON_PYTHON python3 REQUIRED)
set(icons ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icons_stamp ${CMAKE_BINARY_DIR}/icons/drawn.stamp)
add_custom_command(OUTPUT ${icons_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${icons}
  COMMAND ${LS_ICON_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py --hicolor ${icons} ${LS_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${icons_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${icons_stamp})
add_dependencies(layer_solitaire desktop_icons)

# Nothing is copied unless every file is there: a build tree that lacks one
# stops the install before its first file, never leaving half a prefix.
set(ls_icon_files)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND ls_icon_files ${icons}/${size}x${size}/apps/${LS_APP_ID}.png)
endforeach()
install(CODE "
  foreach(file \"$<TARGET_FILE:layer_solitaire>\" ${ls_icon_files})
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"Nothing installed: \${file} is missing. Build it first: \"
                          \"cmake --build ${CMAKE_BINARY_DIR}\")
    endif()
  endforeach()")

install(TARGETS layer_solitaire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${LS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The install check: from the build ./play makes, into a prefix of its own;
# the files validated by desktop-file-validate and appstreamcli, and the
# installed program started.
if(LS_TESTS)
  # Under the sanitizers, leaks are not checked in the started program: Mesa's
  # software driver leaves a few bytes behind at exit (as in tests/e2e).
  set(asan_options "")
  if(LS_SANITIZE)
    set(asan_options "detect_leaks=0:abort_on_error=1")
  endif()
  add_test(NAME install_check
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
            -DAPP_ID=${LS_APP_ID} -DVERSION=${PROJECT_VERSION} -DICONS=${icons} -DICONS_STAMP=${icons_stamp}
            -DSCRIPT=${CMAKE_SOURCE_DIR}/bench/first_frame.script
            -DASAN_OPTIONS=${asan_options} -P ${CMAKE_SOURCE_DIR}/cmake/install_check.cmake)
  set_tests_properties(install_check PROPERTIES RUN_SERIAL TRUE)
endif()
