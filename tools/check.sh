#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
#  1. the whole tree under AddressSanitizer + UndefinedBehaviorSanitizer (tests, benchmarks built),
#     a session of the client for an hour of its time under LeakSanitizer,
#     the window tests under a virtual X server;
#  2. the concurrency tests again under ThreadSanitizer, three times each (a
#     test that fails once fails the stage);
#  3. every libFuzzer target for a while (FUZZ_SECONDS, 60 by default).
# The ThreadSanitizer tree and then the fuzz tree are built while the first
# stage's tests run: those leave most of the cores idle (they wait on loopback
# peers and timers). They build at a lower priority, so the tests still get a
# core when they need one.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=${FUZZ_SECONDS:-60}
. tools/jobs.sh
# The tests run beside the ThreadSanitizer and fuzz builds, which leave them
# this much memory. They mostly wait on loopback peers and timers, so two a
# compile job pay off, as far as that memory holds them (about 400 MB a test):
# the memory available when they start does not count, since the builds beside
# them take it up soon after.
tests_kept_mb=6144

# stage <what>: one line on standard error with the time since the start, so a
# slow run shows where its time went.
stage() { echo "== $(( SECONDS / 60 ))m$(( SECONDS % 60 ))s: $1" >&2; }

tools/setup.sh
stage "set-up done"

# Most units (batches of six sources) take under 1.1 GB; the heavy ones (up to about 2.5 GB) have a pool of
# their own, sized so that the whole build fits in the memory available.
jobs=$(kld_jobs 1100)
heavy=$(kld_heavy_jobs "$jobs" 1100 2500)
test_jobs=$(kld_test_jobs "$jobs" "$tests_kept_mb" 400)

cmake --preset asan -DKLD_HEAVY_COMPILE_JOBS="$heavy"
kld_describe_jobs "$jobs" "AddressSanitizer build" "$heavy"
cmake --build --preset asan -j "$jobs"
stage "AddressSanitizer build done"

# The tests running beside them keep their memory. Most of the ThreadSanitizer
# tree's units are heavy, and the light ones take under 700 MB there. The fuzz
# build starts once the ThreadSanitizer one has ended (the tests wait only for
# that one), so the two never share the memory.
tsan_heavy=$(kld_heavy_jobs "$jobs" 700 2500 "$tests_kept_mb")
cmake --preset tsan -DKLD_HEAVY_COMPILE_JOBS="$tsan_heavy"
kld_describe_jobs "$jobs" "ThreadSanitizer build (beside the tests)" "$tsan_heavy"
tsan_log=build/tsan/build.log
nice -n 10 cmake --build --preset tsan -j "$jobs" --target tsan_tests >"$tsan_log" 2>&1 &
tsan_build=$!
fuzz_build=
if [ "$fuzz_seconds" -gt 0 ]; then
  fuzz_heavy=$(kld_heavy_jobs "$jobs" 1100 2500 "$tests_kept_mb")
  cmake --preset fuzz -DKLD_HEAVY_COMPILE_JOBS="$fuzz_heavy"
  kld_describe_jobs "$jobs" "Fuzz build (after the ThreadSanitizer one)" "$fuzz_heavy"
  fuzz_log=build/fuzz/build.log
  (
    while kill -0 "$tsan_build" 2>/dev/null; do sleep 2; done
    exec nice -n 10 cmake --build --preset fuzz -j "$jobs" --target fuzzers
  ) >"$fuzz_log" 2>&1 &
  fuzz_build=$!
fi
trap 'kill $tsan_build $fuzz_build 2>/dev/null || true' EXIT

echo "Tests: $test_jobs at once" >&2
ctest --preset asan -j "$test_jobs" -LE '^window:'
stage "AddressSanitizer tests done"
# One hour of session time over the core screens on a clock 60 times as fast,
# under LeakSanitizer (on in this tree): a leak or a failed step fails it.
session_data=$(mktemp -d)
build/asan/game/app/kld_client --headless --new-account --data-dir "$session_data" \
  --session tools/session/scripts/leak_check.txt --session-length 1h --virtual-speed 60
rm -rf "$session_data"
stage "session leak check done"
# The window tests on a virtual display, one at a time: windows of parallel
# tests would take the focus from one another.
xvfb-run -a ctest --preset asan -j 1 -L '^window:'
stage "window tests done"

# wait_build <pid> <log> <what>: the background build's log, and its failure.
wait_build() {
  local status=0
  wait "$1" || status=$?
  cat "$2"
  if [ "$status" -ne 0 ]; then
    echo "$3 failed" >&2
    exit "$status"
  fi
  stage "$3 done"
}
wait_build "$tsan_build" "$tsan_log" "ThreadSanitizer build"
trap 'kill $fuzz_build 2>/dev/null || true' EXIT

ctest --preset tsan -j "$test_jobs" --repeat until-fail:3
stage "ThreadSanitizer tests done"

if [ "$fuzz_seconds" -gt 0 ]; then
  wait_build "$fuzz_build" "$fuzz_log" "Fuzz build"
  trap - EXIT
  tools/run-fuzzers.sh build/fuzz/fuzzers "$fuzz_seconds"
  stage "fuzzers done"
fi
