#!/usr/bin/env bash
# run_fuzz.sh [SECONDS]: builds the store's libFuzzer target with clang in
# build/fuzz and runs it for SECONDS (600 by default) on a copy of the
# committed seeds. Findings land in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
tools/ensure-packages clang libclang-rt-14-dev libsqlite3-dev cmake ninja-build
[ -f build/fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLS_FUZZ=ON -DLS_WINDOW=OFF -DLS_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build/fuzz -j8 --target store_open_fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
cp -n tools/store/fuzz_seeds/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/tools/store/store_open_fuzz build/fuzz/corpus -max_total_time="$seconds" \
  -max_len=65536 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/
