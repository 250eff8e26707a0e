#!/usr/bin/env bash
# The benchmark: the game program against a bare SDL window that only clears,
# both at 1080 x 1920 on Mesa's software GL, side by side in one run.
# Set up once with these two commands, then run it:
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_BENCH=ON -DLS_TESTS=OFF
#   cmake --build build/bench --target layer_solitaire bench_bare_window
#   bench/run_bench.sh [build/bench]
# Each run first installs its Debian packages as ./play does (tools/packages.sh:
# BUILD_PACKAGES and BENCH_PACKAGES, which hold Google Benchmark and GNU time),
# or prints the apt-get command; on a fresh machine run it once before the two
# commands, and it says them again when it finds no build. Without a display
# it runs itself under xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/packages.sh"
"$here/../tools/ensure-packages" "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build=$(realpath -m "${1:-$here/../build/bench}")
if [ ! -x "$build/src/app/layer_solitaire" ] || [ ! -x "$build/bench/bench_bare_window" ]; then
  echo "No benchmark build in $build. Set it up with:" >&2
  echo "  cmake -S $(realpath "$here/..") -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_BENCH=ON -DLS_TESTS=OFF" >&2
  echo "  cmake --build $build --target layer_solitaire bench_bare_window" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${LS_BENCH_IN_XVFB:-}" ]; then
  export LS_BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$build"
fi
game=$build/src/app/layer_solitaire
bare=$build/bench/bench_bare_window
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data XDG_CACHE_HOME=$data/cache
runs=${LS_BENCH_RUNS:-5}
starts=${LS_BENCH_STARTS:-3}

# The played game at one size (section 6), run in an X server of that size.
played_at() {  # size: the bare window's mean, then the phases of both runs
  local size=$1
  "$bare" --size "$size" --redraw 300 2>&1 | sed -n 's/^LS_FRAMES.*mean_ms=\([0-9.]*\).*/\1/p'
  "$game" --size "$size" --scene E2EAutoPlay --seed 3 --script "$here/played_game.script" 2>/dev/null |
    grep LS_FRAMES | sed 's/^/partial /'
  LS_FULL_REDRAW=1 "$game" --size "$size" --scene E2EAutoPlay --seed 3 \
    --script "$here/played_game.script" 2>/dev/null | grep LS_FRAMES | sed 's/^/whole /'
}
if [ -n "${LS_BENCH_PLAYED_AT:-}" ]; then
  played_at "$LS_BENCH_PLAYED_AT"
  exit 0
fi

# 0. A first start with an empty picture cache: the CPU of its first 10 s
# (the whole process, as for the bare window below). Every later start reads
# the pictures it kept.
# cpu_of prints the CPU seconds and the peak resident memory (kB) of a run.
cpu_of() { /usr/bin/time -f 'LS_TIME %U %S %M' "$@" 2>&1 >/dev/null | awk '/^LS_TIME/{printf "%.3f %d\n", $2 + $3, $4}'; }
median() { sort -n | sed -n "$(( ($1 + 1) / 2 ))p"; }
read -r first_start first_start_peak < <(cpu_of "$game" --size 1080x1920 --script "$here/start10.script")

now_ns() { date +%s%N; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | head -1; }

# 1. Process start to the first drawn frame (median of $runs), and its peak memory.
first_frame() {
  local times=() mems=()
  for _ in $(seq "$runs"); do
    local t0 out
    t0=$(now_ns)
    out=$("$@" 2>/dev/null)
    local t1
    t1=$(echo "$out" | sed -n 's/LS_FIRST_FRAME_NS //p')
    times+=($(( (t1 - t0) / 1000 )))
    mems+=($(echo "$out" | sed -n 's/LS_MEM[[:space:]]*\([0-9]*\).*/\1/p'))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
  printf '%s\n' "${mems[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}
read -r bare_ff bare_ff_mem < <(first_frame "$bare" --first-frame | tr '\n' ' '; echo)
read -r game_ff game_ff_mem < <(first_frame "$game" --size 1080x1920 --report --script "$here/first_frame.script" | tr '\n' ' '; echo)

# 2. The bare window: 10 s idle, then 300 full-screen redraws at 60 Hz; peak memory.
bare_out=$(/usr/bin/time -f 'LS_PEAK %M' "$bare" --idle 10 --redraw 300 2>&1)
bare_idle=$(echo "$bare_out" | field cpu)
bare_mean=$(echo "$bare_out" | grep LS_FRAMES | field mean_ms)
bare_p99=$(echo "$bare_out" | grep LS_FRAMES | field p99_ms)
bare_peak=$(echo "$bare_out" | sed -n 's/LS_PEAK //p')
# The same with one textured full-screen quad: what any shaded draw costs on this GL.
tex_out=$(/usr/bin/time -f 'LS_PEAK %M' "$bare" --textured --redraw 300 2>&1)
tex_mean=$(echo "$tex_out" | grep LS_FRAMES | field mean_ms)
tex_peak=$(echo "$tex_out" | sed -n 's/LS_PEAK //p')

# 3. The game screen on level 1: the deal's frames, 10 s still, peak memory.
game_out=$(/usr/bin/time -f 'LS_PEAK %M' "$game" --size 1080x1920 --scene MainGame --seed 7 \
             --script "$here/game.script" 2>&1)
game_mean=$(echo "$game_out" | grep LS_FRAMES | field mean_ms)
game_p99=$(echo "$game_out" | grep LS_FRAMES | field p99_ms)
game_frames=$(echo "$game_out" | grep LS_FRAMES | field n)
i0=$(echo "$game_out" | grep 'LS_CPU idle_begin' | field cpu)
i1=$(echo "$game_out" | grep 'LS_CPU idle_end' | field cpu)
w0=$(echo "$game_out" | grep 'LS_CPU idle_begin' | field wall)
w1=$(echo "$game_out" | grep 'LS_CPU idle_end' | field wall)
d0=$(echo "$game_out" | grep 'LS_CPU idle_begin' | field drawn)
d1=$(echo "$game_out" | grep 'LS_CPU idle_end' | field drawn)
game_idle=$(awk "BEGIN{printf \"%.4f\", $i1 - $i0}")
game_peak=$(echo "$game_out" | sed -n 's/LS_PEAK //p')

ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"-\" }"; }
echo "Layer Solitaire benchmark, 1080 x 1920, $(glxinfo -B 2>/dev/null | sed -n 's/.*renderer string: //p' | head -1)"
printf '%-44s %12s %12s %8s\n' "figure" "game" "bare window" "ratio"
printf '%-44s %12s %12s %8s\n' "start to first drawn frame (ms, median)" "$((game_ff / 1000)).$(( game_ff % 1000 / 100 ))" "$((bare_ff / 1000)).$(( bare_ff % 1000 / 100 ))" "$(ratio "$game_ff" "$bare_ff")"
printf '%-44s %12s %12s %8s\n' "peak RSS at the first frame (MB)" "$((game_ff_mem / 1024))" "$((bare_ff_mem / 1024))" "$(ratio "$game_ff_mem" "$bare_ff_mem")"
printf '%-44s %12s %12s %8s\n' "peak RSS over the whole run (MB)" "$((game_peak / 1024))" "$((bare_peak / 1024))" "$(ratio "$game_peak" "$bare_peak")"
printf '%-44s %12s %12s %8s\n' "CPU over 10 s still (s)" "$game_idle" "$bare_idle" "-"
printf '%-44s %12s %12s %8s\n' "CPU per frame, deal vs full redraw (ms, mean)" "$game_mean" "$bare_mean" "$(ratio "$game_mean" "$bare_mean")"
printf '%-44s %12s %12s %8s\n' "CPU per frame, 99th percentile (ms)" "$game_p99" "$bare_p99" "$(ratio "$game_p99" "$bare_p99")"
echo "game: $game_frames deal frames; still phase $(awk "BEGIN{printf \"%.1f\", $w1 - $w0}") s wall, $((d1 - d0)) frames drawn"
echo "bare window with one textured full-screen quad: $tex_mean ms CPU per frame, peak RSS $((tex_peak / 1024)) MB"
# How the game paced its frames: the display's vsync, or a sleep where vsync
# does not wait (as under Xvfb); the last "Pacing:" line is the one in force.
echo "game pacing: $(echo "$game_out" | sed -n 's/^Pacing: //p' | tr '\n' '|' | sed 's/|$//; s/|/, then /g')"

# 4. Starts again (the pictures read back) and the bare window, each over its
# first 10 s: CPU of the whole process, median of $starts.
# The bare window's starts interleave with the game's: a busy spell on the
# machine falls on both.
game_starts=() bare_starts=()
for _ in $(seq "$starts"); do
  game_starts+=("$(cpu_of "$game" --size 1080x1920 --script "$here/start10.script")")
  bare_starts+=("$(cpu_of "$bare" --idle 10)")
done
second_start=$(printf '%s\n' "${game_starts[@]}" | cut -d' ' -f1 | median "$starts")
second_start_peak=$(printf '%s\n' "${game_starts[@]}" | cut -d' ' -f2 | median "$starts")
bare_start=$(printf '%s\n' "${bare_starts[@]}" | cut -d' ' -f1 | median "$starts")
bare_start_peak=$(printf '%s\n' "${bare_starts[@]}" | cut -d' ' -f2 | median "$starts")
printf '%-44s %12s %12s %8s\n' "CPU in the first 10 s, second start (s)" "$second_start" "$bare_start" "$(ratio "$second_start" "$bare_start")"
printf '%-44s %12s %12s %8s\n' "CPU in the first 10 s, first start (s)" "$first_start" "$bare_start" "$(ratio "$first_start" "$bare_start")"
echo "  each run (s): game $(printf '%s\n' "${game_starts[@]}" | cut -d' ' -f1 | tr '\n' ' ')| bare $(printf '%s\n' "${bare_starts[@]}" | cut -d' ' -f1 | tr '\n' ' ')"
printf '%-44s %12s %12s %8s\n' "peak RSS in the first 10 s, second start (MB)" "$((second_start_peak / 1024))" "$((bare_start_peak / 1024))" "$(ratio "$second_start_peak" "$bare_start_peak")"
printf '%-44s %12s %12s %8s\n' "peak RSS in the first 10 s, first start (MB)" "$((first_start_peak / 1024))" "$((bare_start_peak / 1024))" "$(ratio "$first_start_peak" "$bare_start_peak")"

# Where a second start's memory goes, taken 1.5 s in (past its peak), by
# kind of mapping, against the bare window and the bare window that draws
# one textured quad (the GL driver's own cost of a shaded draw: LLVM's code
# and the compiled shader). "heap and anonymous" holds the driver's buffers
# and textures as well as the program's heap.
maps_of() {
  awk '/^[0-9a-f]+-[0-9a-f]+ /{ name = $6; next }
       /^Rss:/{ k = "other"
         if (name ~ /libLLVM/) k = "llvm"; else if (name ~ /_dri\.so/) k = "driver"
         else if (name ~ /layer_solitaire|bench_bare_window/) k = "program"
         else if (name ~ /\.so/) k = "libs"
         else if (name == "" || name == "[heap]") k = "anon"
         kb[k] += $2; kb["total"] += $2 }
       END { printf "%d %d %d %d %d %d %d\n", kb["total"], kb["llvm"], kb["driver"], kb["libs"], kb["program"], kb["anon"], kb["other"] }' "/proc/$1/smaps"
}
maps_at() {  # a line it prints, then the command: its maps once it printed that line
  local trigger=$1 out pid
  shift
  out=$(mktemp)
  "$@" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 400); do grep -q "^$trigger" "$out" && break; sleep 0.025; done
  maps_of "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$out"
}
read -ra gm < <(maps_at LS_MEM "$game" --size 1080x1920 --script "$here/start_mem.script")
read -ra bm < <(maps_at LS_DRAWN "$bare" --idle 3)
read -ra tm < <(maps_at LS_DRAWN "$bare" --textured --idle 3)
echo "resident memory of a second start, 1.5 s in, by mapping (MB):   game  bare window  textured quad"
labels=("total" "LLVM (the shader compiler)" "the GL driver's code" "other shared libraries" "the program" "heap and anonymous" "the rest")
for i in "${!labels[@]}"; do
  printf '  %-42s %12.1f %12.1f %8.1f\n' "${labels[$i]}" "$(awk "BEGIN{print ${gm[$i]} / 1024}")" \
    "$(awk "BEGIN{print ${bm[$i]} / 1024}")" "$(awk "BEGIN{print ${tm[$i]} / 1024}")"
done

# 5. Every screen at rest: once nothing has been drawn for a second, the CPU
# and the frames drawn over 10 s; and a hidden window over 10 s.
screens_out=$("$game" --size 1080x1920 --seed 7 --script "$here/screens.script" 2>/dev/null)
won_out=$("$game" --size 1080x1920 --seed 7 --scene E2EWon --script "$here/result_won.script" 2>/dev/null)
lost_out=$("$game" --size 1080x1920 --seed 7 --scene E2ELost --script "$here/result_lost.script" 2>/dev/null)
mark() { echo "$1" | grep "LS_CPU $2 " | field "$3"; }
still_row() {  # label, output, first mark, last mark
  local c f
  c=$(awk "BEGIN{printf \"%.4f\", $(mark "$2" "$4" cpu) - $(mark "$2" "$3" cpu)}")
  f=$(( $(mark "$2" "$4" drawn) - $(mark "$2" "$3" drawn) ))
  printf '%-44s %12s %12s %8s\n' "$1 (s CPU / frames)" "$c / $f" "$bare_idle / 0" "$(ratio "$c" "$bare_idle")"
}
echo "at rest, per 10 s after the motion settled:"
still_row "  menu" "$screens_out" menu_begin menu_end
still_row "  help" "$screens_out" help_begin help_end
still_row "  level select, classic" "$screens_out" level_classic_begin level_classic_end
still_row "  level select, paged" "$screens_out" level_sc_begin level_sc_end
still_row "  level select, camera preview" "$screens_out" level_preview_begin level_preview_end
printf '%-44s %12s %12s %8s\n' "  still board (s CPU / frames)" "$game_idle / $((d1 - d0))" "$bare_idle / 0" "$(ratio "$game_idle" "$bare_idle")"
still_row "  board, the hint blinking" "$game_out" blink_begin blink_end
still_row "  result dialog, won" "$won_out" result_begin result_end
still_row "  result dialog, lost" "$lost_out" result_begin result_end
still_row "hidden window, 10 s wall" "$screens_out" hidden_begin hidden_end
echo "hint blinking: $(( $(mark "$game_out" blink_end drawn) - $(mark "$game_out" blink_begin drawn) )) frames drawn ($(( $(mark "$game_out" blink_end put) - $(mark "$game_out" blink_begin put) )) of them put from the boxes kept of a picture shown before), $(( $(mark "$game_out" blink_end run) - $(mark "$game_out" blink_begin run) )) engine frames run in $(( $(mark "$game_out" blink_end passes) - $(mark "$game_out" blink_begin passes) )) passes, $(awk "BEGIN{printf \"%.1f\", $(mark "$game_out" blink_end wall) - $(mark "$game_out" blink_begin wall)}") s wall"
echo "hidden window: $(( $(mark "$screens_out" hidden_end run) - $(mark "$screens_out" hidden_begin run) )) engine frames run"

# 6. A played game: level 1 won by the test scene's player (--scene
# E2EAutoPlay --seed 3), the CPU of each engine pass over the start of play,
# its middle, its end and the win's celebration, against the bare window's
# full redraw at the same size, and against the same game drawn whole each
# frame (LS_FULL_REDRAW=1), the floor the partial redraw starts from. At
# 1080 x 1920, or at each size of LS_BENCH_PLAYED_SIZES (say "720x1280
# 1080x1920 2160x3840"); a size other than the screen's runs in an X server
# of its own.
for size in ${LS_BENCH_PLAYED_SIZES:-1080x1920}; do
  if [ "$size" = 1080x1920 ]; then
    played_out=$(played_at "$size")
  else
    played_out=$(LS_BENCH_PLAYED_AT=$size xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$build")
  fi
  size_bare=$(echo "$played_out" | head -1)
  echo "a played game of level 1 at ${size/x/ x }, CPU per engine pass (ms, mean / 99th percentile) against the bare full redraw's mean ($size_bare ms) and the game drawn whole:"
  for phase in start middle end won; do
    line=$(echo "$played_out" | grep "^partial LS_FRAMES name=$phase ")
    whole=$(echo "$played_out" | grep "^whole LS_FRAMES name=$phase ")
    pm=$(echo "$line" | field mean_ms)
    pp=$(echo "$line" | field p99_ms)
    wm=$(echo "$whole" | field mean_ms)
    wp=$(echo "$whole" | field p99_ms)
    printf '%-44s %12s %12s %8s   drawn whole %s / %s, partial to whole %s / %s\n' \
      "  $phase ($(echo "$line" | field n) passes)" "$pm / $pp" "$size_bare" \
      "$(ratio "$pm" "$size_bare") / $(ratio "$pp" "$size_bare")" "$wm" "$wp" \
      "$(ratio "$pm" "$wm")" "$(ratio "$pp" "$wp")"
  done
done
for s in level_classic level_sc level_preview; do
  echo "$s: opening until still $(awk "BEGIN{printf \"%.1f\", $(mark "$screens_out" ${s}_begin wall) - $(mark "$screens_out" ${s}_open wall)}") s wall, $(awk "BEGIN{printf \"%.2f\", $(mark "$screens_out" ${s}_begin cpu) - $(mark "$screens_out" ${s}_open cpu)}") s CPU, $(( $(mark "$screens_out" ${s}_begin drawn) - $(mark "$screens_out" ${s}_open drawn) )) frames"
done
