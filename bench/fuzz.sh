#!/usr/bin/env bash
# Runs every fuzz target (fuzz/targets/*.cpp) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, each for the given number of seconds (default 60), one after the
# other, at the lowest priority. Installs clang and its runtime libraries with apt-get when they
# are missing (as root or with sudo) and builds the targets with clang in build-fuzz/ (the
# core library compiled with coverage instrumentation and the sanitizers).
# Each run starts from the target's seed corpus in fuzz/corpus/<target> and keeps what it
# finds new in build-fuzz/corpus/<target>; a crashing input is written to build-fuzz/crashes/
# and the script ends with 1 (copy the input into fuzz/corpus/<target> with the fix, so that
# the replay test of the normal build keeps it). Prints the executions of every target.
# Usage: bench/fuzz.sh [seconds] [target ...]      FUZZ_BUILD_ONLY=1 only builds;
#        FUZZ_RUNS=N ends each target after N executions (or the seconds, whichever comes first).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"

need=()
command -v clang++ >/dev/null || need+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}"
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=true
fi
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -Wno-unknown-warning-option"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DKT350_WERROR=OFF -DKT350_FUZZ=ON -DKT350_BUILD_TESTS=OFF -DKT350_BUILD_BENCHMARKS=OFF \
      "${launcher[@]}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/targets/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
nice -n 19 cmake --build "$build" --target "${targets[@]/#/fuzz_}"
[ -z "${FUZZ_BUILD_ONLY:-}" ] || exit 0

# No stack traces of allocations: recording them took half of the time of the file readers.
# Replay a crashing input through fuzz_replay_<target> of the sanitizer build (build-asan) or
# the target itself with the default options for the full report.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/crashes" "$build/logs"
failed=0
summary=()
# Inputs no longer than what the reader can meet: a reply fits a line of 124 characters, a
# request a datagram of 512 bytes; files and line traffic get more room.
max_len() {
  case "$1" in
    tmv|status|binding|stored_records) echo 256 ;;
    tftp) echo 600 ;;
    ini|ktc) echo 1024 ;;
    *) echo 2048 ;;
  esac
}
# The binding target keeps one window and its tables for all inputs; what an input leaves in
# them looks like a leak to libFuzzer, whose check after such an input scanned the heap and took
# two thirds of the run.
extra_flags() {
  case "$1" in
    binding) echo -detect_leaks=0 ;;
  esac
}
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  log="$build/logs/$t.log"
  echo "=== $t: $seconds s"
  runs=()
  [ -z "${FUZZ_RUNS:-}" ] || runs=(-runs="$FUZZ_RUNS")
  # shellcheck disable=SC2046
  if nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" "${runs[@]}" $(extra_flags "$t") -max_len="$(max_len "$t")" -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log and $build/crashes/)"
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  summary+=("$(printf '%-22s %12s executions %8s/s  %s' "$t" "${runs:-?}" "${speed:-?}" "$result")")
  echo "${summary[-1]}"
done
echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
exit $failed
