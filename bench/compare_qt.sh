#!/bin/sh
# Runs the side-by-side comparison with Qt's QUiLoader and uic on generated
# equivalent forms of 1,000 and 10,000 objects (or the sizes given) and
# prints medians and ratios (our time / Qt's). Builds what it needs first.
#
#   bench/compare_qt.sh [OBJECTS...]
#
# TARVEX_BUILD_DIR: build folder (default build); RUNS: runs per median (default 5);
# BASELINE_GUIDEF: another build's guidef (an earlier commit's), whose
# `guidef gen` is timed beside ours (row save/base: ours / its).
set -eu
cd "$(dirname "$0")/.."
build=${TARVEX_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} -DTARVEX_BUILD_TESTS=ON
fi
ninja -C "$build" tarvex-qt-compare guidef
uic=$(command -v uic || echo /usr/lib/qt5/bin/uic)
[ "$#" -gt 0 ] || set -- 1000 10000
export QT_QPA_PLATFORM=offscreen
set -- --uic "$uic" --runs "${RUNS:-5}" "$@"
if [ -n "${BASELINE_GUIDEF:-}" ]; then set -- --baseline-guidef "$BASELINE_GUIDEF" "$@"; fi
exec "$build/bin/tarvex-qt-compare" --guidef "$build/bin/guidef" "$@"
