#!/usr/bin/env bash
# The falling-items workload in Casita and in LÖVE, side by side on one private Xvfb display
# and in one run, round after round, so that the ratios are taken under the same machine load:
#   bench/peers/compare_love.sh [BUILD_DIR] [ROUNDS]
# Casita: BM_FallingFrame of bench_window (a shown 1920x1080 window) and the per-item loops of
# bench_falling_items; LÖVE: bench/peers/love (needs `love`, Debian's package of LÖVE 11.4).
# Prints one line per measurement and, at the end, the medians over the rounds in ms.
set -euo pipefail
BUILD=${1:-build}
ROUNDS=${2:-3}
HERE=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "compare_love: needs Xvfb"; exit 2; }
command -v love >/dev/null || { echo "compare_love: needs love (apt-get install love)"; exit 2; }
DISPLAY_NUM=$(( 300 + RANDOM % 100 ))
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
CPID=
cleanup() {
  if [ -n "$CPID" ]; then kill -9 "$CPID" 2>/dev/null || true; fi
  kill "$XPID" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 143' TERM INT
sleep 1
export DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
OUT=$(mktemp)
run() { "$@" & CPID=$!; wait "$CPID"; CPID=; }
for round in $(seq "$ROUNDS"); do
  for n in 100 1000 5000; do
    # LÖVE runs with vsync off (conf.lua): so does Casita here (the game asks SDL for vsync; SDL
    # lets the environment decide). Xvfb paces a vsync'ed swap at 60 Hz.
    SDL_RENDER_VSYNC=0 run "$BUILD/bench/bench_window" "--benchmark_filter=BM_FallingFrame/shown:1/N:$n\$" --benchmark_min_time=2 \
      --benchmark_format=csv 2>/dev/null | awk -F, -v n="$n" '/BM_FallingFrame/ {printf "casita_frame N=%s %.3f\n", n, $3}' | tee -a "$OUT"
    run love "$HERE/love" "$n" 300 | awk '{for (i = 1; i <= NF; i++) {split($i, kv, "="); v[kv[1]] = kv[2]}
      printf "love_frame N=%s %s\nlove_loop N=%s %s\n", v["N"], v["frame_median_ms"], v["N"], v["loop_median_ms"]}' | tee -a "$OUT"
  done
  # Its own repetitions; the median of each (ms).
  run "$BUILD/bench/bench_falling_items" '--benchmark_filter=BM_FallingItems(Plain|PlainMotionOnly)/(1000|5000)/' \
    --benchmark_format=csv 2>/dev/null | awk -F, '/_median"/ && !/over_median/ {gsub(/"/, "", $1); split($1, p, "/");
      printf "casita_%s N=%s %.4f\n", p[1] == "BM_FallingItemsPlain" ? "plain_loop" : "motion_loop", p[2], $3}' | tee -a "$OUT"
done
echo "medians over $ROUNDS rounds (ms per frame):"
sort "$OUT" | awk '{k = $1 " " $2; v[k] = v[k] " " $3} END {for (k in v) print k, v[k]}' | sort | while read -r name n values; do
  median=$(echo "$values" | tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
  echo "$name $n $median"
done
rm -f "$OUT"
