# cmake -DBUILD=dir -DPREFIX=dir -DAPP_ID=id -DVERSION=x.y.z -DICONS=dir
#   -DICONS_STAMP=file -DSCRIPT=file [-DASAN_OPTIONS=...] -P install_check.cmake:
# takes BUILD back to what ./play leaves (the program built, nothing else),
# installs it into PREFIX, checks that every file is where desktops look,
# validates the desktop entry and the metainfo, and starts the installed
# program once (offscreen), which must find its fonts and make its records
# file in the per-user data folder. Before that, an install from a tree that
# lacks its icons must fail and copy nothing.
function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "install check: ${text}")
endfunction()

function(install_into prefix rc_var out_var)
  file(REMOVE_RECURSE ${prefix})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The icons undrawn, as in a tree where only the program was ever built.
file(REMOVE_RECURSE ${ICONS})
file(REMOVE ${ICONS_STAMP})
install_into(${PREFIX} rc out)
if(rc EQUAL 0)
  fail("cmake --install succeeded from a tree without its icons: ${out}")
endif()
file(GLOB_RECURSE copied LIST_DIRECTORIES false ${PREFIX}/*)
if(copied)
  fail("an install that stopped left files behind: ${copied}")
endif()
if(NOT out MATCHES "Nothing installed:[ \n]+[^ ]+[ \n]+is missing")
  fail("an install from a tree without its icons said: ${out}")
endif()

# ./play's build: the program's target alone.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target layer_solitaire
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --build ${BUILD} --target layer_solitaire failed: ${out}")
endif()
install_into(${PREFIX} rc out)
if(NOT rc EQUAL 0)
  fail("cmake --install after building the program failed: ${out}")
endif()

set(expected bin/layer_solitaire share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    fail("${file} is not installed")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  fail("needs desktop-file-validate and appstreamcli (Debian's desktop-file-utils and appstream)")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  fail("desktop-file-validate: ${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("appstreamcli validate: ${out}")
endif()
file(READ ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  fail("the metainfo does not name release ${VERSION}")
endif()

# The installed program, started in a home of its own.
set(home ${PREFIX}/home)
set(sanitizer_env "")
if(ASAN_OPTIONS)
  set(sanitizer_env ASAN_OPTIONS=${ASAN_OPTIONS})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${home} SDL_VIDEODRIVER=offscreen
                        SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ${sanitizer_env}
                        ${PREFIX}/bin/layer_solitaire --size 360x640 --script ${SCRIPT}
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 60)
if(NOT rc EQUAL 0)
  fail("the installed program ended with ${rc}: ${out}")
endif()
if(out MATCHES "Text: ")
  fail("the installed program misses a font: ${out}")
endif()
if(NOT EXISTS ${home}/LayerSolitaire/LayerSolitaire/prefs.sqlite)
  fail("the installed program kept no records in ${home}/LayerSolitaire/LayerSolitaire: ${out}")
endif()
