#!/usr/bin/env bash
# run-session.sh [script] [length] [speed]: the long-session runner, not a
# test. Builds the optimised client, the local service and the engine's frame
# benchmark, prints the machine's load and the benchmark's flat-array
# reference, then plays the session script (default: every_screen.txt)
# against the local service in a new world for `length` of session time
# (default 8h) on a clock `speed` times as fast as the wall clock (default
# 60). The service runs in a process of its own, on the same faster clock
# from the same origin, so that the client's figures are the client's: it
# prints the resident memory at every session hour and the frame times by
# screen; the service's resident memory follows at the end.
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
if ! built=$(cmake --build build/default -j "$jobs" --target kld_client kld_local_service engine_input_bench 2>&1); then
  printf '%s\n' "$built" >&2
  exit 1
fi

echo "Load: $(uptime)"
# The flat-array reference of the engine's frame, beside which the screens' frames read.
build/default/engine/input/engine_input_bench --benchmark_filter='Reference' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'Reference' || true

data=$(mktemp -d)
service=
stop_service() {
  if [ -n "$service" ]; then
    kill "$service" 2>/dev/null || true
    wait "$service" 2>/dev/null || true
  fi
  rm -rf "$data"
}
trap stop_service EXIT
# Milliseconds since the epoch: both clocks run faster from this instant.
origin=$(date +%s%3N)
build/default/tools/local_service/kld_local_service --data-dir "$data/service" --virtual-speed "$speed" \
  --virtual-origin "$origin" > "$data/service.out" 2> "$data/service.err" &
service=$!
for _ in $(seq 300); do
  if [ "$(wc -l < "$data/service.out")" -ge 2 ] || ! kill -0 "$service" 2>/dev/null; then break; fi
  sleep 0.1
done
url=$(sed -n 's/^Local service double listening on //p' "$data/service.out")
push=$(sed -n 's/^Local push server listening on //p' "$data/service.out")
if [ -z "$url" ] || [ -z "$push" ]; then
  echo "run-session.sh: the local service did not start" >&2
  cat "$data/service.err" >&2
  exit 1
fi
status=0
build/default/game/app/kld_client --headless --new-account --data-dir "$data/client" --service "$url" --push "$push" \
  --session "$script" --session-length "$length" --virtual-speed "$speed" --virtual-origin "$origin" || status=$?
echo "Local service (its own process): resident $(awk '/^VmRSS/ { printf "%.1f MiB", $2 / 1024 }' "/proc/$service/status")"
echo "Load: $(uptime)"
exit "$status"
