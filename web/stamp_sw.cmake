# cmake -DSITE=dir -DIN=sw.js.in -P stamp_sw.cmake: writes SITE/sw.js with a
# digest of the files it keeps, so that each build's copy has its own name.
set(digests "")
foreach(file index.html manifest.webmanifest layer_solitaire.js layer_solitaire.wasm
             layer_solitaire.data icon-192.png icon-512.png icon-maskable-512.png)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 LS_WEB_DIGEST "${digests}")
string(SUBSTRING ${LS_WEB_DIGEST} 0 16 LS_WEB_DIGEST)
configure_file(${IN} ${SITE}/sw.js @ONLY)
