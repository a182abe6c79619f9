#!/usr/bin/env bash
# CPU use of the program while online and idle: starts kt350 offscreen against the simulated
# instrument, lets it go online, then reads the process's CPU time from /proc/<pid>/stat over
# a measuring window. Prints one line per configuration.
# Usage: bench/idle_cpu.sh [build-dir] [seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-60}"
exe="$build/src/kt350"
[ -x "$exe" ] || { echo "build the program first: $exe is missing" >&2; exit 1; }
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
  local label="$1" keys="$2"
  local work; work=$(mktemp -d)
  # the keys given go first in [General]: the first of two equal keys counts
  { printf '[General]\r\n%b' "$keys"; tail -n +2 "$root/scripts/kt350-sim.ini"; } > "$work/KT350.INI"
  ( cd "$work" && QT_QPA_PLATFORM=offscreen exec "$exe" -c "$work/KT350.INI" ) >"$work/out.txt" 2>&1 &
  local pid=$!
  sleep 5 # start-up and going online
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early:" >&2; cat "$work/out.txt" >&2; exit 1; }
  local t0; t0=$(cpu_ticks "$pid")
  sleep "$seconds"
  local t1; t1=$(cpu_ticks "$pid")
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$work"
  awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-40s %6.2f %% of one core (%d ticks in %d s)\n", l, 100 * d / (hz * s), d, s }'
}

measure "online, idle, default settings" ""
measure "online, idle, AskTime=1 TimeCycle=2" 'AskTime=1\r\nTimeCycle=2\r\n'
