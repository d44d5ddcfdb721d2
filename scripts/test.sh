#!/usr/bin/env bash
# Installs the dependencies, builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The sanitizers would make leaks inside system libraries (fontconfig, Mesa, SDL) fatal, in the
# generators that run during the build as much as in the tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
cmake -S . -B build -DCASITA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
