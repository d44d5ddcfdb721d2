#!/usr/bin/env bash
# Builds the benchmarks in a Release tree without the sanitizers (build-bench/) and runs them:
#   scripts/bench.sh              every program in bench/
#   scripts/bench.sh spine core   bench_spine and bench_core only
# Further Google Benchmark options go through BENCH_ARGS (e.g. BENCH_ARGS=--benchmark_filter=Title).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCASITA_TESTS=OFF -DCASITA_BENCH=ON
# The benchmarks start the game, which reads the generated art and sound.
cmake --build "$build" -j"${CASITA_JOBS:-$(nproc)}"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in bench/*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
for name in "${names[@]}"; do
  program="$build/bench/bench_$name"
  if [ ! -x "$program" ]; then
    echo "no benchmark program bench/$name.cpp" >&2
    exit 2
  fi
  echo "== bench_$name"
  # shellcheck disable=SC2086
  "$program" ${BENCH_ARGS:-}
done
