# cmake -DSITE=dir -DIN=sw.js.in [-DVERSION=x.y.z] -P stamp_sw.cmake: writes
# SITE/sw.js with the game's version and a digest of the files it keeps, so
# that each build's copy has its own name. Without VERSION (a page put
# together by hand) the version is read from the top-level project().
if(NOT VERSION)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt project_line REGEX "^project\\(LayerSolitaire VERSION ")
  string(REGEX REPLACE "^project\\(LayerSolitaire VERSION ([0-9.]+).*" "\\1" VERSION "${project_line}")
  if(NOT VERSION MATCHES "^[0-9.]+$")
    message(FATAL_ERROR "stamp_sw: no version in the top-level CMakeLists.txt's project()")
  endif()
endif()
set(LS_VERSION ${VERSION})
set(digests "")
foreach(file index.html manifest.webmanifest layer_solitaire.js layer_solitaire.wasm
             layer_solitaire.data icon-192.png icon-512.png icon-maskable-512.png)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 LS_WEB_DIGEST "${digests}")
string(SUBSTRING ${LS_WEB_DIGEST} 0 16 LS_WEB_DIGEST)
configure_file(${IN} ${SITE}/sw.js @ONLY)
