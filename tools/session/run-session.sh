#!/usr/bin/env bash
# run-session.sh [script] [length] [speed]: the long-session runner, not a
# test. Builds the optimised client and the engine's frame benchmark, prints
# the machine's load and the benchmark's flat-array reference, then plays the
# session script (default: every_screen.txt) against the local service in a
# new world for `length` of session time (default 8h) on a clock `speed`
# times as fast as the wall clock (default 60). The client prints the
# resident memory at every session hour and the frame times by screen.
# Its exit code is the client's (8: a session step failed).
set -euo pipefail
cd "$(dirname "$0")/../.."

script=${1:-tools/session/scripts/every_screen.txt}
length=${2:-8h}
speed=${3:-60}

. tools/jobs.sh
tools/setup.sh
if [ ! -f build/default/build.ninja ]; then
  cmake --preset default >/dev/null
fi
jobs=$(kld_jobs 1536)
if ! built=$(cmake --build build/default -j "$jobs" --target kld_client engine_input_bench 2>&1); then
  printf '%s\n' "$built" >&2
  exit 1
fi

echo "Load: $(uptime)"
# The flat-array reference of the engine's frame, beside which the screens' frames read.
build/default/engine/input/engine_input_bench --benchmark_filter='Reference' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'Reference' || true

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
build/default/game/app/kld_client --headless --new-account --data-dir "$data" --session "$script" \
  --session-length "$length" --virtual-speed "$speed" || status=$?
echo "Load: $(uptime)"
exit "$status"
