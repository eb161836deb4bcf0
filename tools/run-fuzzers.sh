#!/usr/bin/env bash
# Runs every fuzzer in a folder in parallel for a number of seconds; fails when any finds a fault.
# Each starts from its committed seed corpus (fuzz/corpus/<target>/, copied, so the run's
# findings stay out of the tree) and uses its dictionary (fuzz/dict/<target>.dict) when
# there is one; every seed is run first, so a seed that fails fails the run.
set -euo pipefail
dir=$1
seconds=$2
fuzz_sources=$(cd "$(dirname "$0")/../fuzz" && pwd)
shopt -s nullglob
fuzzers=("$dir"/*)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzzers"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  if [ -d "$fuzz_sources/corpus/$name" ]; then
    cp -R "$fuzz_sources/corpus/$name/." "$work/$name/corpus/"
  else
    echo "fuzzer $name: no seed corpus in fuzz/corpus/$name"
  fi
  options=()
  if [ -f "$fuzz_sources/dict/$name.dict" ]; then options+=("-dict=$fuzz_sources/dict/$name.dict"); fi
  "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${options[@]}" -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" >"$work/$name.log" 2>&1 &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  name=${entry#*:}
  if wait "$pid"; then
    echo "fuzzer $name: ok ($(grep -m1 'stat::number_of_executed_units' "$work/$name.log" || true))"
  else
    echo "fuzzer $name: FAILED"
    tail -n 60 "$work/$name.log"
    failed=1
  fi
done
exit $failed
