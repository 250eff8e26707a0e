# cmake --install (prefix from CMAKE_INSTALL_PREFIX or --prefix): the window
# program, its desktop entry, its icons in the hicolor theme and its AppStream
# metainfo, where desktops and software centres look for them. The installed
# program opens the fonts of Debian's packages and keeps its records in SDL's
# per-user folder, as from the build tree.
include(GNUInstallDirs)
set(LS_APP_ID io.github.layersolitaire.LayerSolitaire)

install(TARGETS layer_solitaire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${LS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${LS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the same committed tool as the browser build's.
find_program(LS_ICON_PYTHON python3 REQUIRED)
set(icons ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icons_stamp ${CMAKE_BINARY_DIR}/icons/drawn.stamp)
add_custom_command(OUTPUT ${icons_stamp}
  COMMAND ${LS_ICON_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py --hicolor ${icons} ${LS_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${icons_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py
  COMMENT "Drawing the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${icons_stamp})
install(DIRECTORY ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The install check: into a prefix of its own, the files validated by
# desktop-file-validate and appstreamcli, and the installed program started.
if(LS_TESTS)
  # Under the sanitizers, leaks are not checked in the started program: Mesa's
  # software driver leaves a few bytes behind at exit (as in tests/e2e).
  set(asan_options "")
  if(LS_SANITIZE)
    set(asan_options "detect_leaks=0:abort_on_error=1")
  endif()
  add_test(NAME install_check
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
            -DAPP_ID=${LS_APP_ID} -DSCRIPT=${CMAKE_SOURCE_DIR}/bench/first_frame.script
            -DASAN_OPTIONS=${asan_options} -P ${CMAKE_SOURCE_DIR}/cmake/install_check.cmake)
  set_tests_properties(install_check PROPERTIES RUN_SERIAL TRUE)
endif()
