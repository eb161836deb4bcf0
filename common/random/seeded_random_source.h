#pragma once
// SeededRandomSource: a RandomSource made from an explicit 32-bit seed, for
// results that must come out the same on every machine, library version and
// run (a board drawn from a stored seed).
//
// The algorithm is fixed here and never changes: SplitMix64 over a 64-bit
// state that starts at the seed's 32-bit pattern. Each draw advances the
// state by one step and takes that step's 64-bit output x:
// - NextSample: the top 53 bits of x scaled to [0, 1).
// - NextInRange(min, max): min + floor(x * (max - min) / 2^64), our own
//   multiply-shift reduction (no standard-library distribution). A range
//   with min >= max yields min and still consumes its step, so every draw
//   is one step whatever its bounds.
//
// An object is not synchronised: one owner draws from it, on whichever
// thread it runs.

#include <cstdint>

#include "common/random/random_generator.h"

namespace common::random {

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::int32_t seed) : state_(static_cast<std::uint32_t>(seed)) {}

    double NextSample() override { return static_cast<double>(Step() >> 11) * 0x1.0p-53; }

    std::int64_t NextInRange(std::int64_t min, std::int64_t max) override {
        const std::uint64_t x = Step();
        if (min >= max)
            return min;
        const std::uint64_t span =
            static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
        const auto offset =
            static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * span) >> 64);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
    }

private:
    std::uint64_t Step() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace common::random
