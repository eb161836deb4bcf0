#include "common/extensions/time_span_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/errors/errors.h"

namespace common::extensions {
namespace {

using platform::time::TimeSpan;

TEST(TimeSpanExtensions, WholeFactors) {
    struct Case {
        std::int64_t ticks;
        std::int64_t factor;
        std::int64_t product;
        std::int64_t quotient;
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : {
             Case{10, 0, 0, 0},       // division by 0 gives the zero span
             Case{10, -3, -30, -3},   // truncated toward zero
             Case{-10, 3, -30, -3},
             Case{7, 2, 14, 3},
             Case{kMin, -1, kMin, kMin},                       // wraps both ways
             Case{std::int64_t{1} << 62, 4, 0, std::int64_t{1} << 60},  // product wraps
         }) {
        EXPECT_EQ(Multiply(TimeSpan(c.ticks), c.factor).Ticks(), c.product) << c.ticks << " * " << c.factor;
        EXPECT_EQ(Divide(TimeSpan(c.ticks), c.factor).Ticks(), c.quotient) << c.ticks << " / " << c.factor;
    }
}

TEST(TimeSpanExtensions, RealFactorsRoundHalvesToEven) {
    struct Case {
        std::int64_t ticks;
        double factor;
        std::int64_t product;
    };
    for (const Case& c : {Case{3, 0.5, 2}, Case{5, 0.5, 2}, Case{7, 0.5, 4}, Case{-5, 0.5, -2}, Case{10, 0.26, 3},
                          Case{10, -1.5, -15}}) {
        EXPECT_EQ(Multiply(TimeSpan(c.ticks), c.factor).Ticks(), c.product) << c.ticks << " * " << c.factor;
    }
    EXPECT_EQ(Divide(TimeSpan(5), 2.0).Ticks(), 2);
    EXPECT_EQ(Divide(TimeSpan(7), 2.0).Ticks(), 4);
    EXPECT_EQ(Divide(TimeSpan(10), 4.0).Ticks(), 2);
    EXPECT_EQ(Divide(TimeSpan(10), -0.5).Ticks(), -20);
}

TEST(TimeSpanExtensions, RealResultsOutOfRangeRaise) {
    using platform::errors::ArgumentOutOfRangeError;
    EXPECT_THROW(Multiply(TimeSpan::MaxValue(), 2.0), ArgumentOutOfRangeError);
    EXPECT_THROW(Multiply(TimeSpan(1), std::nan("")), ArgumentOutOfRangeError);
    EXPECT_THROW(Divide(TimeSpan(1), 0.0), ArgumentOutOfRangeError);
    EXPECT_THROW(Divide(TimeSpan(0), 0.0), ArgumentOutOfRangeError);
    EXPECT_THROW(Divide(TimeSpan::MinValue(), 0.5), ArgumentOutOfRangeError);
    EXPECT_EQ(Multiply(TimeSpan::MinValue(), 1.0).Ticks(), TimeSpan::MinValue().Ticks());
}

TEST(TimeSpanExtensions, CheckedSumsRaiseOutsideTheRange) {
    using platform::errors::ArgumentOutOfRangeError;
    EXPECT_EQ(CheckedAdd(TimeSpan::MaxValue(), TimeSpan(-1)).Ticks(), TimeSpan::MaxValue().Ticks() - 1);
    EXPECT_EQ(CheckedAdd(TimeSpan::MinValue(), TimeSpan::MaxValue()).Ticks(), -1);
    EXPECT_THROW(CheckedAdd(TimeSpan::MaxValue(), TimeSpan(1)), ArgumentOutOfRangeError);
    EXPECT_THROW(CheckedAdd(TimeSpan::MinValue(), TimeSpan(-1)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace common::extensions
