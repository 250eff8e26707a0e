#!/usr/bin/env bash
# run.sh [OUT_DIR]: the Debian package's check (default build/package). Builds
# layer-solitaire_<version>_<arch>.deb with dpkg-buildpackage from a clean copy
# of the sources (the files git knows, as they are in the working tree), then,
# without installing it: its file list against the one expected, its fields,
# lintian's verdict (no error), and the program unpacked with dpkg -x and
# started headless, then for a few seconds in an offscreen window. Leaves the
# package, the build's log, its file list and lintian's output in OUT_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build/package}")
source "$root/tools/packages.sh"
"$root/tools/ensure-packages" "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

fail() {
  echo "package check: $*" >&2
  exit 1
}

# The one version, and the one licence, of the top-level CMakeLists.txt.
version=$(sed -n 's/^project(LayerSolitaire VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
license=$(sed -n 's/^set(LS_LICENSE \(.*\))$/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] && [ -n "$license" ] || fail "no version or licence in $root/CMakeLists.txt"
arch=$(dpkg --print-architecture)
app=io.github.layersolitaire.LayerSolitaire

# A clean copy: nothing of a build tree reaches the package's build.
# OUT_DIR is emptied first, but only a folder this check made (or an empty one).
src=$out/layer-solitaire-$version
mark=$out/.layer-solitaire-package-check
if [ -d "$out" ] && [ ! -f "$mark" ] && [ -n "$(ls -A "$out")" ]; then
  fail "$out is not empty and was not made by this check; give another folder"
fi
rm -rf "$out"
mkdir -p "$src"
touch "$mark"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$src"
else
  tar -C "$root" --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi

echo "Building the Debian package (log in $out/build.log)"
start=$(date +%s)
if ! (cd "$src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log" >&2
  fail "dpkg-buildpackage failed (log in $out/build.log)"
fi
echo "Built in $(($(date +%s) - start)) s"
deb=$out/layer-solitaire_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb") (built: $(cd "$out" && ls ./*.deb 2>/dev/null))"

# Every file the package holds, and nothing else: the fonts are dependencies,
# the level and store tools are not shipped.
expected=(
  ./usr/games/layer_solitaire
  ./usr/share/applications/$app.desktop
  ./usr/share/doc/layer-solitaire/changelog.gz
  ./usr/share/doc/layer-solitaire/copyright
  ./usr/share/man/man6/layer_solitaire.6.gz
  ./usr/share/metainfo/$app.metainfo.xml
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
dpkg-deb --contents "$deb" >"$out/contents.txt"
actual=$(awk '$1 !~ /^d/ { print $6 }' "$out/contents.txt" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  diff <(echo "$wanted") <(echo "$actual") | sed 's/^</missing:/; s/^>/unexpected:/' | grep -E '^(missing|unexpected)' >&2 || true
  fail "the package's files differ from the expected list (all in $out/contents.txt)"
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), the game's $version"
for dep in fonts-dejavu-core fonts-wqy-microhei; do
  field Depends | tr ',' '\n' | grep -qE "^ *$dep( |$)" || fail "the package does not depend on $dep: $(field Depends)"
done

echo "lintian (output in $out/lintian.txt)"
lintian_rc=0
lintian --fail-on error "$deb" >"$out/lintian.txt" 2>&1 || lintian_rc=$?
cat "$out/lintian.txt"
[ "$lintian_rc" = 0 ] || fail "lintian reports an error"

# Unpacked, not installed: the metainfo's release and licence, the copyright's
# licence, and the program started headless in a home of its own.
unpacked=$out/unpacked
dpkg -x "$deb" "$unpacked"
metainfo=$unpacked/usr/share/metainfo/$app.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not name release $version"
grep -q "<project_license>$license</project_license>" "$metainfo" ||
  fail "the metainfo's licence is not $license"
grep -qx "License: $license" "$unpacked/usr/share/doc/layer-solitaire/copyright" ||
  fail "debian/copyright does not give the licence $license"

home=$out/home
mkdir -p "$home"
if ! log=$(XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache timeout 60 \
  "$unpacked/usr/games/layer_solitaire" --headless 2>&1); then
  fail "the unpacked program did not run headless: $log"
fi
grep -q "running the first scene headless" <<<"$log" || fail "the unpacked program did not start its first scene: $log"
"$unpacked/usr/games/layer_solitaire" --version | grep -qF "$version" || fail "--version does not say $version"

# In a window (SDL's offscreen driver) for a few seconds: the fonts are found at
# the paths of Debian's font packages, and the records are kept in the home's
# data folder. The program runs until it is stopped.
rc=0
log=$(XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  LIBGL_ALWAYS_SOFTWARE=1 timeout 8 "$unpacked/usr/games/layer_solitaire" 2>&1) || rc=$?
[ "$rc" = 0 ] || [ "$rc" = 124 ] || fail "the unpacked program ended with $rc in a window: $log"
! grep -q "^Text: " <<<"$log" || fail "the unpacked program misses a font: $log"
[ -f "$home/data/LayerSolitaire/LayerSolitaire/prefs.sqlite" ] ||
  fail "the unpacked program kept no records in $home/data/LayerSolitaire/LayerSolitaire: $log"
echo "package check: $(basename "$deb") passed"
