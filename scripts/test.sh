#!/usr/bin/env bash
# Builds Tarvex with warnings as errors and runs the whole test suite.
# Exits non-zero on any build error or failing test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TARVEX_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
# Tests that run the Go toolchain work offline.
export GOPROXY=off GOFLAGS=-mod=mod GOTOOLCHAIN=local
scripts/build.sh -DTARVEX_WERROR=ON -DTARVEX_BUILD_TESTS=ON "$@"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900
if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi
