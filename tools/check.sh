#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
#  1. the whole tree under AddressSanitizer + UndefinedBehaviorSanitizer (tests, benchmarks built);
#  2. the concurrency tests again under ThreadSanitizer;
#  3. every libFuzzer target for a while (FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-60}

tools/setup.sh

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target tsan_tests
ctest --preset tsan -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  tools/run-fuzzers.sh build/fuzz/fuzzers "$fuzz_seconds"
fi
