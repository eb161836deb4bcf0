// The general-form writers against the standard shortest form, in one run.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/text/number_text.h"

namespace {

template <class F>
std::vector<F> Values() {
    // A fixed seed gives the benchmarks of one type the same values.
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::vector<F> values(4096);
    // The cast drops the fraction of the exponent, so -3.7 scales by 10^-3 and a mantissa of 2.5
    // becomes 0.0025.
    for (auto& v : values) v = static_cast<F>(mantissa(rng) * std::pow(10.0, static_cast<int>(exponent(rng))));
    return values;
}

template <class F>
void BM_ToCharsShortest(benchmark::State& state) {
    const auto values = Values<F>();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        char buf[32];
        // The mask wraps the index without a division and needs the 4096 values that Values
        // returns; change both together.
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i++ & 4095]);
        // Copying into a string that outlives the loop keeps this comparable with the writers,
        // which append to one.
        out.assign(buf, r.ptr);
        benchmark::DoNotOptimize(out.data());
    }
}

// The standard conversion our writer builds on: fixed count of digits.
template <class F>
void BM_ToCharsPrecision(benchmark::State& state) {
    const auto values = Values<F>();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        char buf[32];
        // The precision counts digits after the point, so 6 and 14 give 7 and 15 significant
        // digits.
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i++ & 4095], std::chars_format::scientific,
                                     sizeof(F) == 4 ? 6 : 14);
        out.assign(buf, r.ptr);
        benchmark::DoNotOptimize(out.data());
    }
}

template <class F>
void BM_GeneralForm(benchmark::State& state) {
    const auto values = Values<F>();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        // The writers append, so without this the text would grow with each iteration.
        out.clear();
        if constexpr (sizeof(F) == 4)
            platform::text::AppendFloat(out, values[i++ & 4095]);
        else
            platform::text::AppendDouble(out, values[i++ & 4095]);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_ToCharsShortest<float>);
BENCHMARK(BM_ToCharsPrecision<float>);
BENCHMARK(BM_GeneralForm<float>);
BENCHMARK(BM_ToCharsShortest<double>);
BENCHMARK(BM_ToCharsPrecision<double>);
BENCHMARK(BM_GeneralForm<double>);

}  // namespace

BENCHMARK_MAIN();
