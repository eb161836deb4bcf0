#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test:
#  1. the whole tree under AddressSanitizer + UndefinedBehaviorSanitizer (tests, benchmarks built),
#     the window tests under a virtual X server;
#  2. the concurrency tests again under ThreadSanitizer, three times each (a
#     test that fails once fails the stage);
#  3. every libFuzzer target for a while (FUZZ_SECONDS, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-60}

tools/setup.sh

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" -LE 'engine_sdl_test|game_app_window_test|game_screens_guided_content_tutorial_window_test'
# The window tests on a virtual display, one at a time: windows of parallel
# tests would take the focus from one another.
xvfb-run -a ctest --preset asan -j 1 -L 'engine_sdl_test|game_app_window_test|game_screens_guided_content_tutorial_window_test'

cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target tsan_tests
ctest --preset tsan -j "$jobs" --repeat until-fail:3

if [ "$fuzz_seconds" -gt 0 ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  tools/run-fuzzers.sh build/fuzz/fuzzers "$fuzz_seconds"
fi
