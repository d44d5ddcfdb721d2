#!/usr/bin/env bash
# Frames in a shown window against frames in a hidden one (as headless runs draw them), in one
# process on a private Xvfb display, so that their ratio is taken on the same machine load.
#   bench/window_frames.sh [BINARY] [-- extra benchmark options]
# e.g. bench/window_frames.sh build/bench/bench_window -- --benchmark_filter=BM_FixedFrame
set -euo pipefail
BIN=${1:-build/bench/bench_window}
shift $(( $# >= 1 ? 1 : 0 ))
[ "${1:-}" = "--" ] && shift
command -v Xvfb >/dev/null || { echo "window_frames: needs Xvfb (apt-get install xvfb)"; exit 2; }
DISPLAY_NUM=$(( 200 + RANDOM % 100 ))
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
BPID=
# The benchmark goes with the script, also when the script is stopped from outside (timeout).
# (Under set -e a failed kill of a benchmark already gone would end the trap before the server.)
cleanup() {
  if [ -n "$BPID" ]; then kill -9 "$BPID" 2>/dev/null || true; fi
  kill "$XPID" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 143' TERM INT
sleep 1
DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$BIN" --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" &
BPID=$!
wait "$BPID"
