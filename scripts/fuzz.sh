#!/usr/bin/env bash
# Builds the two GUI definition fuzzers with clang, libFuzzer and the address
# and undefined-behaviour sanitizers in their own folder (build-fuzz, or
# $TARVEX_FUZZ_BUILD_DIR) and runs each for a bounded time
# ($TARVEX_FUZZ_SECONDS each, default 60) on a copy of the seed corpus (the
# fixtures and the hostile seeds):
#   gui_definition_fuzzer  reading and writing never crash;
#   gui_resave_fuzzer      a re-save of a re-save equals the re-save, re-saved
#                          bytes read, and generated code holds no action text
#                          that isn't "g." and a method name.
# Exits non-zero when clang is missing or a fuzzer finds a fault; a failing
# input is left in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TARVEX_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${TARVEX_FUZZ_SECONDS:-60}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; scripts/setup.sh installs clang and libclang-rt-14-dev" >&2
  exit 1
fi

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVEX_FUZZ=ON -DTARVEX_BUILD_TESTS=ON -DTARVEX_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target gui_definition_fuzzer gui_resave_fuzzer --parallel "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in gui_definition gui_resave; do
  corpus="$build/fuzz-corpus-$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp tests/data/gui/*.gui.json tests/data/fuzz/*.gui.json "$corpus"/
  echo "fuzz: running ${target}_fuzzer for ${seconds}s"
  "$build/bin/${target}_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$build/$target-" -print_final_stats=1 "$corpus"
done
echo "fuzz: no fault found"
