#pragma once
// Scripted random draws for tests: installed for the calling thread while the
// object lives, it hands out the samples and integers it was given, in order,
// and records the integer ranges asked for. An unscripted draw throws; an
// integer outside the range asked for fails the test (for a range without
// values, any integer but its min).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/random/random_generator.h"

namespace test_kit::random {

class ScriptedDraws final : public common::random::RandomSource {
public:
    explicit ScriptedDraws(std::initializer_list<double> samples = {}, std::initializer_list<std::int64_t> ints = {})
        : samples_(samples), ints_(ints), scope_(*this) {}

    ScriptedDraws& Ints(std::initializer_list<std::int64_t> values) {
        ints_.insert(ints_.end(), values);
        return *this;
    }
    ScriptedDraws& Samples(std::initializer_list<double> values) {
        samples_.insert(samples_.end(), values);
        return *this;
    }
    // `count` samples of one value.
    ScriptedDraws& RepeatedSamples(std::size_t count, double value) {
        samples_.insert(samples_.end(), count, value);
        return *this;
    }
    const std::vector<std::pair<std::int64_t, std::int64_t>>& Ranges() const { return ranges_; }
    bool Exhausted() const { return ints_.empty() && samples_.empty(); }

    double NextSample() override {
        if (samples_.empty()) throw std::logic_error("unscripted real draw");
        const double u = samples_.front();
        samples_.pop_front();
        return u;
    }
    std::int64_t NextInRange(std::int64_t min, std::int64_t max) override {
        ranges_.emplace_back(min, max);
        if (ints_.empty()) throw std::logic_error("unscripted integer draw");
        const std::int64_t v = ints_.front();
        ints_.pop_front();
        // A range without values (min >= max) may only be answered with min.
        if (min < max ? (v < min || v >= max) : v != min) {
            ADD_FAILURE() << "draw " << v << " outside [" << min << ", " << max << ")";
        }
        return v;
    }

private:
    std::deque<double> samples_;
    std::deque<std::int64_t> ints_;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges_;
    common::random::ScopedRandomSource scope_;
};

}  // namespace test_kit::random
