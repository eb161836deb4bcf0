#pragma once
// A benchmark program's main: Google Benchmark's own flags, with the
// repetitions of all benchmarks interleaved in random order unless the
// command line sets "--benchmark_enable_random_interleaving" itself. On a
// shared host a slow second or two then falls on every benchmark of the run
// alike, not on one benchmark's repetitions, where it would pass for that
// benchmark's own variation and move its ratio to the reference.

namespace test_kit::benchmarks {

// Runs the benchmarks the command line selects; the process's exit status.
int RunInterleaved(int argc, char** argv);

}  // namespace test_kit::benchmarks
