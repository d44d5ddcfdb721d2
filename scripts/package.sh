#!/usr/bin/env bash
# Builds the Debian package of a release: a Release tree without the sanitizers, the tests or the
# benchmarks (build-package/), installed under /usr, then `cmake --build ... --target package`.
#   scripts/package.sh && sudo apt-get install ./build-package/casita_*.deb
# CASITA_JOBS chooses the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCASITA_TESTS=OFF -DCASITA_BENCH=OFF
cmake --build "$build" -j"${CASITA_JOBS:-$(nproc)}" --target package
ls "$build"/casita_*.deb
