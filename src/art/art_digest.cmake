# Writes OUT, a header with the digest of the files that paint the pictures
# (FILES, separated by '|', relative to ROOT), so that pictures kept in the
# cache by a build of other art are painted again.
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(all "")
foreach(f ${files})
  file(SHA256 "${ROOT}/${f}" h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 digest "${all}")
set(text "#pragma once\n// Made by the build from the art's sources: do not edit.\nconstexpr const char* kArtDigest = \"${digest}\";\n")
file(WRITE "${OUT}" "${text}")
