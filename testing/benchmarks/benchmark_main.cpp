#include "testing/benchmarks/benchmark_main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace test_kit::benchmarks {

int RunInterleaved(int argc, char** argv) {
    constexpr std::string_view kFlag = "--benchmark_enable_random_interleaving";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const auto named = [&](const char* arg) { return arg != nullptr && std::string_view(arg).starts_with(kFlag); };
    if (std::none_of(args.begin(), args.end(), named))
        args.insert(args.begin() + (args.empty() ? 0 : 1), interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace test_kit::benchmarks
