#!/usr/bin/env bash
# CPU use of the program while idle, in three situations: online against the simulated
# instrument with the default settings, online with the status read every 2 s, and offline
# with a port that does not exist. Starts kt350 offscreen in a private working and temporary
# directory (so that no other running instance's single-instance lock can stop it at its
# "already running" message), waits until it is online (or, for the offline case, has given
# up the port), and reads the CPU time of all its threads (the scheduler's nanosecond count,
# /proc/<pid>/task/*/schedstat; the 10 ms ticks of /proc/<pid>/stat are far too coarse for
# fractions of a percent) and its context switches over a measuring window. The traffic log
# (Debug=1) proves the link state: the benchmark fails loudly when the program is not online
# for the whole window (or not offline, respectively).
# The window is read in slices of 10 s. Besides the mean over the window the benchmark prints
# the median and the range of the slices: on a virtual machine the same few milliseconds of
# work now and then take ten times as long (cold caches after the CPU slept), which makes the
# mean jump from run to run while the median stays put. To show how slow the machine was, a
# reference process (build/bench/bench_idle_reference: wakes twice a second and reads 1 MiB,
# the same work each time) runs beside the program and its figures are printed in the same way.
# Usage: bench/idle_cpu.sh [build-dir] [seconds, a multiple of 10] [situations: defaults,status,offline]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-60}"
situations="${3:-defaults,status,offline}"
exe="$build/src/kt350"
[ -x "$exe" ] || { echo "build the program first: $exe is missing" >&2; exit 1; }
reference="$build/bench/bench_idle_reference"
[ -x "$reference" ] || { echo "build the benchmarks first: $reference is missing" >&2; exit 1; }
[ "$seconds" -ge 10 ] && [ $((seconds % 10)) -eq 0 ] || { echo "idle_cpu: seconds must be a multiple of 10" >&2; exit 2; }
# One line per thread: id, CPU time (ns), times it was switched out. Threads come and go
# (start-up helpers end), so the window's figures are the sums of per-thread differences.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/schedstat" ] || continue
    echo "${t##*/} $(awk '{print $1}' "$t/schedstat" 2>/dev/null) $(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status" 2>/dev/null)"
  done
}
# CPU ns and switches between two snapshots; a thread born in between counts from 0.
between() {
  awk 'NR == FNR { cpu[$1] = $2; sw[$1] = $3; next }
       { d += $2 - cpu[$1]; w += $3 - sw[$1] }
       END { printf "%.0f %d\n", d, w }' "$1" "$2"
}
# Entries of the traffic log: telegrams sent ("PC") and lines received ("KT350:").
count() { cat "$1"/KT3_*.txt 2>/dev/null | grep -c "^$2"$'\t' || true; }

fail() {
  echo "idle_cpu: $1" >&2
  [ -n "${work:-}" ] && { echo "--- program output:" >&2; cat "$work/out.txt" >&2; echo "--- traffic log:" >&2; tail -n 20 "$work"/KT3_*.txt >&2 2>/dev/null || true; }
  [ -n "${pid:-}" ] && kill -TERM "$pid" 2>/dev/null
  [ -n "${refpid:-}" ] && kill "$refpid" 2>/dev/null
  exit 1
}

measure() {
  local label="$1" keys="$2" expect="$3"
  work=$(mktemp -d)
  # the keys given go first in [General]: the first of two equal keys counts
  { printf '[General]\r\nDebug=1\r\n%b' "$keys"; tail -n +2 "$root/scripts/kt350-sim.ini"; } > "$work/KT350.INI"
  ( cd "$work" && TMPDIR="$work" QT_QPA_PLATFORM=offscreen exec "$exe" -c "$work/KT350.INI" ) >"$work/out.txt" 2>&1 &
  pid=$!
  # start-up: online means a reply was received and nothing sent is left unanswered
  local waited=0
  while :; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early ($label)"
    if [ "$expect" = online ]; then
      [ "$(count "$work" KT350:)" -gt 1 ] && [ "$(count "$work" KT350:)" -ge "$(count "$work" PC)" ] && break
    else
      [ "$waited" -ge 30 ] && break # 3 s: the port was tried a few times
    fi
    [ "$waited" -lt 200 ] || fail "not $expect after 20 s ($label)"
    sleep 0.1; waited=$((waited + 1))
  done
  sleep 3 # the first status replies and window updates are done
  "$reference" 500 1024 &
  refpid=$!
  local sent0 recv0 sent1 recv1 d w rd rw slice=10 slices=() refslices=() i
  sent0=$(count "$work" PC); recv0=$(count "$work" KT350:)
  threads "$pid" > "$work/threads0"; threads "$refpid" > "$work/ref0"
  cp "$work/threads0" "$work/slice"; cp "$work/ref0" "$work/refslice"
  for ((i = 0; i < seconds / slice; i++)); do
    sleep "$slice"
    kill -0 "$pid" 2>/dev/null || fail "the program ended while measuring ($label)"
    threads "$pid" > "$work/slice.next"; threads "$refpid" > "$work/refslice.next"
    read -r d w < <(between "$work/slice" "$work/slice.next")
    read -r rd rw < <(between "$work/refslice" "$work/refslice.next")
    slices+=("$d"); refslices+=("$rd")
    mv "$work/slice.next" "$work/slice"; mv "$work/refslice.next" "$work/refslice"
  done
  threads "$pid" > "$work/threads1"; threads "$refpid" > "$work/ref1"
  read -r d w < <(between "$work/threads0" "$work/threads1")
  read -r rd rw < <(between "$work/ref0" "$work/ref1")
  kill "$refpid" 2>/dev/null; wait "$refpid" 2>/dev/null || true
  refpid=
  sent1=$(count "$work" PC); recv1=$(count "$work" KT350:)
  local sent=$((sent1 - sent0)) recv=$((recv1 - recv0))
  if [ "$expect" = online ]; then
    # offline, the program would probe with GID and get no answer
    [ "$recv" -ge "$sent" ] || fail "telegrams went unanswered while measuring: not online ($label: $sent sent, $recv received)"
  else
    [ "$recv1" -eq 0 ] || fail "the program received data: not offline ($label)"
  fi
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  pid=
  rm -rf "$work"; work=
  summary "$label" "$d" "$slice" "${slices[@]}"
  awk -v w="$w" -v s="$seconds" -v n="$sent" 'BEGIN { printf "  %.1f context switches/s, %d telegrams in %d s\n", w / s, n, s }'
  summary "  beside it: reference process" "$rd" "$slice" "${refslices[@]}"
}

# label, CPU ns of the whole window, slice length, CPU ns of each slice
summary() {
  local label="$1" total="$2" slice="$3"
  shift 3
  printf '%s\n' "$@" | sort -n | awk -v d="$total" -v l="$label" -v sl="$slice" \
    '{ v[NR] = 100 * $1 / (1e9 * sl) }
     END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
           printf "%-38s mean %6.3f %% of one core, median of %d s slices %6.3f %% (%.3f..%.3f)\n",
                  l, 100 * d / (1e9 * NR * sl), sl, m, v[1], v[NR] }'
}

for situation in ${situations//,/ }; do
  case "$situation" in
    defaults) measure "online, idle, default settings" 'AskTime=0\r\n' online ;;
    status) measure "online, idle, AskTime=1 TimeCycle=2" 'AskTime=1\r\nTimeCycle=2\r\n' online ;;
    offline) measure "offline, port missing" 'SerialPort=/dev/kt350-missing\r\n' offline ;;
    *) echo "idle_cpu: unknown situation $situation (defaults, status, offline)" >&2; exit 2 ;;
  esac
done
