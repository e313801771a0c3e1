#!/usr/bin/env bash
# Configures and builds Tarvex into ./build (or $TARVEX_BUILD_DIR).
# Extra arguments are passed to cmake at configure time (e.g. -DTARVEX_TOOLKIT_MODULE=...).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TARVEX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build" --parallel "$(nproc)"
