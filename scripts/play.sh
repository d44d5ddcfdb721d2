#!/usr/bin/env bash
# Installs the dependencies, builds the game with its generated art and sound, and opens the
# game window (on the boot scene, or the demo room until the house has one). Extra arguments go
# to the game, e.g. `scripts/play.sh --size 1920x1080` or `--scene Demo`.
# CASITA_BUILD_DIR chooses the build folder (default build), CASITA_JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build="${CASITA_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The game reads its sprites and sounds from what the generators wrote into the build folder.
targets=(casita)
for content in art sound; do
  if [ -f "content/$content/CMakeLists.txt" ]; then targets+=("$content"); fi
done
cmake --build "$build" -j"${CASITA_JOBS:-$(nproc)}" --target "${targets[@]}"
exec "$build/casita" "$@"
