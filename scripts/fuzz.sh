#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and libFuzzer in build-fuzz/ and runs each for the
# given number of seconds (default 60) on a copy of its seed corpus, with AddressSanitizer and
# UndefinedBehaviorSanitizer. New inputs stay in build-fuzz/corpus/<name>; a crash leaves its
# input in build-fuzz/findings/<name>/ and ends the script with a failure.
#   scripts/fuzz.sh [SECONDS] [NAME...]     e.g. scripts/fuzz.sh 300 texts script
# Needs clang and its runtime (Debian: clang, libclang-rt-14-dev); CASITA_JOBS sets the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCASITA_SANITIZE=ON -DCASITA_FUZZ=ON -DCASITA_TESTS=OFF -DCASITA_BENCH=OFF >/dev/null
names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  for src in fuzz/Fuzz*.cpp; do
    n="$(basename "$src" .cpp)"
    n="${n#Fuzz}"
    names+=("${n,,}")
  done
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" -j"${CASITA_JOBS:-8}" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0
for n in "${names[@]}"; do
  corpus="$build/corpus/$n"
  findings="$build/findings/$n"
  mkdir -p "$corpus" "$findings"
  cp -n fuzz/corpus/"$n"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz: $n for ${seconds}s"
  if "$build/fuzz/fuzz_$n" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$build/fuzz_$n.log" 2>&1; then
    echo "fuzz: $n ran clean for ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$n.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $n FAILED, see $build/fuzz_$n.log and $findings/"
    failed=1
  fi
done
exit "$failed"
