#!/usr/bin/env bash
# run_fuzz.sh [SECONDS]: builds the store's libFuzzer target with clang in
# build/fuzz and runs it for SECONDS (600 by default) on a copy of the
# committed seeds. Findings land in build/fuzz/findings.
# run_fuzz.sh --self-test: runs the target once on each committed seed, which
# must pass, then with each fault its checks exist for planted, which must be
# caught.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
self_test=0
[ "$seconds" = --self-test ] && self_test=1
tools/ensure-packages clang libclang-rt-14-dev libsqlite3-dev cmake ninja-build
[ -f build/fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLS_FUZZ=ON -DLS_WINDOW=OFF -DLS_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build/fuzz -j8 --target store_open_fuzz
fuzz=build/fuzz/tools/store/store_open_fuzz
if [ $self_test = 1 ]; then
  "$fuzz" tools/store/fuzz_seeds/* >/dev/null 2>&1 || { echo "self-test: a seed fails" >&2; exit 1; }
  for case in lost-value:store_clean:"was not read" sound-set-aside:store_clean:"was set aside" \
              aside-changed:index_page_zeroed:"lost its bytes"; do
    IFS=: read -r plant seed message <<<"$case"
    out=$(STORE_FUZZ_PLANT=$plant "$fuzz" "tools/store/fuzz_seeds/$seed" 2>&1 || true)
    if grep -q "$message" <<<"$out"; then
      echo "self-test: $plant caught"
    else
      echo "self-test: $plant on $seed was not caught" >&2
      exit 1
    fi
  done
  exit 0
fi
mkdir -p build/fuzz/corpus build/fuzz/findings
cp -n tools/store/fuzz_seeds/* build/fuzz/corpus/ 2>/dev/null || true
"$fuzz" build/fuzz/corpus -max_total_time="$seconds" \
  -max_len=65536 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/
