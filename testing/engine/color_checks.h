#pragma once
// Comparing drawn colours in tests, channel by channel within a tolerance
// (mixed colours, as gradients give them, land a rounding step off).

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/color.h"

namespace test_kit::engine {

inline constexpr float COLOR_TOLERANCE = 1e-5F;
// An opaque mid grey.
inline constexpr ::engine::Color kGrey{0.5F, 0.5F, 0.5F, 1.0F};

inline void ExpectColorNear(const ::engine::Color& actual, const ::engine::Color& expected,
                            const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, COLOR_TOLERANCE) << what;
    EXPECT_NEAR(actual.g, expected.g, COLOR_TOLERANCE) << what;
    EXPECT_NEAR(actual.b, expected.b, COLOR_TOLERANCE) << what;
    EXPECT_NEAR(actual.a, expected.a, COLOR_TOLERANCE) << what;
}

inline void ExpectColorsNear(const std::vector<::engine::Color>& actual,
                             const std::vector<::engine::Color>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ExpectColorNear(actual[i], expected[i], what + " [" + std::to_string(i) + "]");
    }
}

}  // namespace test_kit::engine
