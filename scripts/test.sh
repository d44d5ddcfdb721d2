#!/usr/bin/env bash
# Installs the dependencies, builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCASITA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
# The sanitizers make leaks in system drivers (Mesa, SDL) fatal otherwise.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
