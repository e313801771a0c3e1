#!/usr/bin/env bash
# Builds the GUI definition fuzzer with clang, libFuzzer and the address and
# undefined-behaviour sanitizers in its own folder (build-fuzz, or
# $TARVEX_FUZZ_BUILD_DIR) and runs it for a bounded time ($TARVEX_FUZZ_SECONDS,
# default 60) on a copy of the fixture corpus. Exits non-zero when clang is
# missing or the fuzzer finds a fault; a crashing input is left in the build folder.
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
cmake --build "$build" --target gui_definition_fuzzer --parallel "$(nproc)"

corpus="$build/fuzz-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp tests/data/gui/*.gui.json "$corpus"/

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "fuzz: running gui_definition_fuzzer for ${seconds}s"
"$build/bin/gui_definition_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=4096 -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
echo "fuzz: no fault found"
