#!/usr/bin/env bash
# Builds everything and runs every test (GUI tests run offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${ORVALEN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ORVALEN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
