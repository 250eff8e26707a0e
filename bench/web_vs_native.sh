#!/usr/bin/env bash
# The browser build against the native one, side by side in one run, at the
# same drawable (1170 x 2532, a 390 x 844 phone at pixel ratio 3): start to
# first frame (a native start before each of the browser's visits, so that a
# shared machine's load falls on both alike), frames per second over the first 3 s of level 1's deal (the
# browser's also through a framebuffer object and with every frame drawn
# whole), the size of what each ships and of what loads before the first frame. Both draw in software here: Chromium through
# SwiftShader, the native program through Mesa under SDL's offscreen driver.
#   bench/web_vs_native.sh        (builds build/web, build/web/test-hooks and build/web/native)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/web
runs=${LS_BENCH_RUNS:-9}
source "$root/tools/packages.sh"
source "$root/tools/web/packages.sh"
"$root/tools/ensure-packages" "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# The player's build, and its test build, whose hooks drive the page.
test_site=$("$root/tests/web/build-test-site.sh" "$build" 2>/dev/null | tail -1)
"$root/tests/web/install-driver.sh" "$build"
[ -f "$build/native/build.ninja" ] ||
  cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_BENCH=ON -DLS_TESTS=OFF >/dev/null
cmake --build "$build/native" --target layer_solitaire >/dev/null
game=$build/native/src/app/layer_solitaire

export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | head -1; }

# Native: the deal's frames per second. (Its start to first frame is measured
# by bench/web_vs_native.js, one start before each of the browser's visits.)
out=$("$game" --size 1170x2532 --seed 7 --script "$root/bench/web_deal.script" 2>/dev/null)
d0=$(echo "$out" | grep 'LS_CPU deal_begin' | field drawn)
d1=$(echo "$out" | grep 'LS_CPU deal_end' | field drawn)
w0=$(echo "$out" | grep 'LS_CPU deal_begin' | field wall)
w1=$(echo "$out" | grep 'LS_CPU deal_end' | field wall)
native_fps=$(awk "BEGIN{printf \"%.1f\", ($d1 - $d0) / ($w1 - $w0)}")

# The browser, and the native program's start to first frame (process start
# to the first drawn frame), a start before each visit: median of $runs each.
web=$(NODE_PATH=$build/npm/node_modules LS_BENCH_RUNS=$runs LS_NATIVE_GAME=$game \
      LS_NATIVE_ARGS="[\"--size\", \"1170x2532\", \"--report\", \"--script\", \"$root/bench/first_frame.script\"]" \
      node "$root/bench/web_vs_native.js" "$test_site")
web_ff=$(echo "$web" | sed -n 's/.*"firstFrameMs":\([0-9.]*\).*/\1/p')
native_ff=$(echo "$web" | sed -n 's/.*"nativeFirstFrameMs":\([0-9.]*\).*/\1/p')
range() { echo "$web" | sed -n "s/.*\"$1\":\[\([0-9]*\),\([0-9]*\)\].*/\1-\2/p"; }
web_shown=$(echo "$web" | sed -n 's/.*"firstFrameShownMs":\([0-9.]*\).*/\1/p')
web_fps=$(echo "$web" | sed -n 's/.*"dealFps":\([0-9.]*\).*/\1/p')
web_fbo_fps=$(echo "$web" | sed -n 's/.*"fboFps":\([0-9.]*\).*/\1/p')
web_full_fps=$(echo "$web" | sed -n 's/.*"fullRedrawFps":\([0-9.]*\).*/\1/p')

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
kb() { awk "BEGIN{printf \"%.0f\", $1 / 1024}"; }
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"-\" }"; }
strip -o "$data/native" "$game"
site=$build/site
echo "Layer Solitaire, browser against native, 1170 x 2532 drawable, software GL on both"
printf '%-40s %12s %12s %8s\n' "figure" "browser" "native" "ratio"
printf '%-40s %12s %12s %8s\n' "start to first frame (ms, median of $runs)" "$(printf %.0f "$web_ff")" \
  "$(printf %.0f "$native_ff")" "$(ratio "$web_ff" "$native_ff")"
printf '%-40s %12s %12s %8s\n' "  the same, lowest-highest" "$(range firstFrameSpread)" "$(range nativeFirstFrameSpread)" "-"
printf '%-40s %12s %12s %8s\n' "  the same, to the browser's next frame" "$(printf %.0f "$web_shown")" \
  "$(printf %.0f "$native_ff")" "$(ratio "$web_shown" "$native_ff")"
printf '%-40s %12s %12s %8s\n' "frames per second, level 1's deal" "$(printf %.1f "$web_fps")" "$native_fps" \
  "$(ratio "$web_fps" "$native_fps")"
printf '%-40s %12s %12s %8s\n' "  the same, drawn through an FBO" "$(printf %.1f "$web_fbo_fps")" "$native_fps" \
  "$(ratio "$web_fbo_fps" "$native_fps")"
printf '%-40s %12s %12s %8s\n' "  the same, every frame drawn whole" "$(printf %.1f "$web_full_fps")" "$native_fps" \
  "$(ratio "$web_full_fps" "$native_fps")"
printf '%-40s %12s %12s %8s\n' "program (KiB raw; wasm / stripped ELF)" "$(kb "$(size "$site/layer_solitaire.wasm")")" \
  "$(kb "$(size "$data/native")")" "$(ratio "$(size "$site/layer_solitaire.wasm")" "$(size "$data/native")")"
printf '%-40s %12s %12s %8s\n' "program (KiB gzip -9)" "$(kb "$(gz "$site/layer_solitaire.wasm")")" \
  "$(kb "$(gz "$data/native")")" "$(ratio "$(gz "$site/layer_solitaire.wasm")" "$(gz "$data/native")")"
printf '%-40s %12s %12s %8s\n' "fonts, .data file (KiB raw)" "$(kb "$(size "$site/layer_solitaire.data")")" "-" "-"
printf '%-40s %12s %12s %8s\n' "fonts, .data file (KiB gzip -9)" "$(kb "$(gz "$site/layer_solitaire.data")")" "-" "-"
printf '%-40s %12s %12s %8s\n' "page script .js (KiB raw / gzip -9)" \
  "$(kb "$(size "$site/layer_solitaire.js")")/$(kb "$(gz "$site/layer_solitaire.js")")" "-" "-"
# What a first visit loads before its first frame, as served: the
# precompressed copy where the build wrote one (gzip; Chromium asks for brotli
# only over HTTPS).
first=(index.html layer_solitaire.js layer_solitaire.wasm layer_solitaire.data manifest.webmanifest icon-192.png)
raw=0 served=0
for f in "${first[@]}"; do
  raw=$((raw + $(size "$site/$f")))
  if [ -f "$site/$f.gz" ]; then served=$((served + $(size "$site/$f.gz"))); else served=$((served + $(size "$site/$f"))); fi
done
printf '%-40s %12s %12s %8s\n' "before the first frame (KiB raw / gzip)" "$(kb $raw)/$(kb $served)" "-" "-"
# Where the browser's start goes: the page's timeline, medians in ms from the
# start of the page load.
echo "the browser's start (ms from the page load, median): $(echo "$web" |
  sed -n 's/.*"timeline":\[\(.*\)\].*/\1/p' | sed 's/\],\[/, /g; s/[][]//g; s/"//g; s/,\([0-9]\)/ \1/g')"
