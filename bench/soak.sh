#!/usr/bin/env bash
# The fault soak: the program with its main window (offscreen) for the given minutes (default 60)
# against kt350-sim --drop 0.1 --corrupt 0.05 --message-every 2 --baud 115200 on a
# pseudo-terminal, with the status read every second, the live display open, an interval
# campaign with a data interval of 2 s running, and every 5 minutes the stored file of 120
# records exported to text and saved. The program is built and driven by
# build/bench/bench_soak_driver (see its head for what it does and checks); this script makes
# the working folder, the settings file and the simulated instrument, and adds the check that
# nothing crashed. Prints the memory every 5 minutes, then one line per check; exits with 1 when
# a check fails. Usage: bench/soak.sh [minutes] [build-dir]   (SOAK_KEEP=1 keeps the folder)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-60}"
build="$(cd "${2:-$root/build}" && pwd)"
driver="$build/bench/bench_soak_driver"
sim="$build/src/kt350-sim"
for f in "$driver" "$sim"; do
  [[ -x $f ]] || { echo "soak: not built: $f" >&2; exit 2; }
done

work="$(mktemp -d)"
sim_pid=
cleanup() {
  [[ -n $sim_pid ]] && { kill -TERM "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; }
  if [[ -n ${SOAK_KEEP:-} ]]; then echo "soak: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A moment as the program keeps it: days since 30.12.1899 in local time.
day_count() { awk -v t="$1" -v z="$(date -d "@$1" +%z)" 'BEGIN {
  s = substr(z, 1, 1) == "-" ? -1 : 1; off = s * (substr(z, 2, 2) * 3600 + substr(z, 4, 2) * 60)
  printf "%.10f", (t + off) / 86400 + 25569 }'; }
hms() { printf '%02d:%02d:%02d' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60)); }

"$sim" --link "$work/kt350" --warmup 0 --drop 0.1 --corrupt 0.05 --message-every 2 --baud 115200 >"$work/sim.out" 2>&1 &
sim_pid=$!
for ((i = 0; i < 80; ++i)); do grep -q '^/dev/' "$work/sim.out" 2>/dev/null && break; sleep 0.25; done
grep -q '^/dev/' "$work/sim.out" || { echo "soak: kt350-sim did not start" >&2; cat "$work/sim.out" >&2; exit 2; }

# The settings: the simulated instrument's file with the port, the traffic log, the status read
# every second, no question at the end, the live display (window 5) open, and a campaign that
# was started 2 s from now: 10 s zero adjustment, then measuring for longer than the soak
# with a data line every 2 s.
zero=10
measure=$((minutes * 60 + 600))
start=$(($(date +%s) + 2))
stop=$((start + zero + measure + 60))
sed -e "s|^SerialPort=.*|SerialPort=$work/kt350|" -e "s|^ConfirmClose=.*|ConfirmClose=0|" \
    -e "s|^Debug=.*|Debug=1|" -e "s|^AskTime=.*|AskTime=1|" -e "s|^TimeCycle=.*|TimeCycle=1|" \
    -e "s|^\(MeasuresPath\|DebugPath\)=.*|\1=$work|" \
    -e '/^\[CLIENT_5\]/,/^\[/s/^Open=.*/Open=1/' \
    -e '/^\[Intermittend\]/,$d' "$root/scripts/kt350-sim.ini" >"$work/KT350.INI"
cat >>"$work/KT350.INI" <<EOF
[Intermittend]
StartDate=$(date -d "@$start" +%d.%m.%Y)
StartTime=$(date -d "@$start" +%H:%M:%S)
StopDate=$(date -d "@$stop" +%d.%m.%Y)
StopTime=$(date -d "@$stop" +%H:%M:%S)
MInterval=$(hms "$measure")
StInterval=00:01:00
DInterval=00:00:02
DDelay=2
ZeroAdjust=1
DurationFixed=1
ZeroAdjustBefore=$zero
FileName=Soak
LogFileName=$work/Soak.txt
MeasureFileName=$work/Soak.CSV
Active=1
RealStart=$(day_count $((start + zero)))
RealMeasureTime=$(awk -v m="$measure" 'BEGIN { printf "%.10f", m / 86400 }')
RealNextData=$(day_count $((start + zero + 2)))
RealStandBy=$(day_count $((start + zero + measure)))
RealStandByTime=$(awk 'BEGIN { printf "%.10f", 60 / 86400 }')
RealZeroAdjust=$(day_count "$start")
InterStatus=0
EOF

echo "soak: $minutes min in $work; kt350-sim --drop 0.1 --corrupt 0.05 --message-every 2 --baud 115200"
status=0
(cd "$work" && TMPDIR="$work" QT_QPA_PLATFORM=offscreen exec "$driver" -c "$work/KT350.INI" --minutes "$minutes" \
   --out "$work") 2>"$work/driver.err" || status=$?
if ((status == 0 || status == 1)); then
  crash="CHECK ok     no crash: the program ran $minutes min and ended normally"
elif ((status == 2)); then
  crash="CHECK FAILED no crash: the run could not be set up (exit 2)"
else
  crash="CHECK FAILED no crash: the program ended with status $status"
fi
kill -0 "$sim_pid" 2>/dev/null || crash="$crash; kt350-sim ended early"
echo "$crash"
if [[ $crash == *FAILED* || -s $work/driver.err ]]; then
  echo "--- the program's standard error (last lines):"
  tail -n 20 "$work/driver.err"
fi
[[ $crash != *FAILED* && $status -eq 0 ]]
