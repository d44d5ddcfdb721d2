#!/usr/bin/env bash
# CPU an idle window costs: starts the game in a window on a private Xvfb display, lets it
# settle, then reads the process's CPU time over a stretch of idle play.
#   bench/idle_cpu.sh [BINARY] [SECONDS] [-- extra game options]
# Prints the share of one core used while idle (100 % = one core busy the whole time).
set -euo pipefail
BIN=${1:-build/casita}
SECS=${2:-30}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
command -v Xvfb >/dev/null || { echo "idle_cpu: needs Xvfb (apt-get install xvfb)"; exit 2; }
DISPLAY_NUM=$(( 90 + RANDOM % 100 ))
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
PREFS=$(mktemp -d)
cleanup() { kill "$GPID" 2>/dev/null || true; kill "$XPID" 2>/dev/null || true; rm -rf "$PREFS"; }
trap cleanup EXIT
sleep 1
DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy "$BIN" --size 1920x1080 --prefs "$PREFS/prefs" "$@" >/dev/null 2>&1 &
GPID=$!
sleep 5  # start-up and the fade to the title
ticks() { awk '{print $14 + $15}' "/proc/$GPID/stat"; }
t0=$(ticks)
sleep "$SECS"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECS" 'BEGIN { printf "idle CPU: %.1f %% of one core over %d s\n", 100 * (b - a) / hz / s, s }'
