/*
 * Pins the exact integers and formats that the converter gives, mostly in tables whose rows hold
 * an input and one expected result per method. The cases concentrate on halves, on products that
 * differ between double and single precision, on the ends of the 32-bit range and on non-finite
 * input. Later tests repeat the rules for pairs with a status, for decimal places and for the
 * display formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "client_data/values/value_converter.h"

namespace client_data::values {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using FVT = Enum::Shared::FormattingValueType;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// Serves as input only; as an expected value it would fail, since not-a-number never equals
// itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each value through the double and the float forms.
TEST(ValueConverterTest, Range100) {
    // One value per row, with a separate expectation for each precision because the products can
    // differ. For 0.29 the double product falls just short of 29 and truncates to 28, while the
    // float product is 29. Rounding hides that gap and gives 29 in both.
    const struct {
        double value;
        std::int32_t roundDouble, roundFloat, floorDouble, floorFloat;
    } cases[] = {
        {0.0, 0, 0, 0, 0},
        {0.125, 12, 12, 12, 12},    // 12.5 to the even 12
        {0.135, 14, 14, 13, 13},    // 13.5 to the even 14
        {0.145, 14, 14, 14, 14},    // double 14.499999999999998; float 14.5 to the even 14
        {0.155, 16, 16, 15, 15},
        {0.025, 2, 2, 2, 2},
        {-0.125, -12, -12, -12, -12},
        {-0.015, -2, -2, -1, -1},   // truncation toward zero, not the floor -2
        {0.29, 29, 29, 28, 29},     // double 28.999999999999996; float exactly 29
        {0.999, 100, 100, 99, 99},
        {1e12, kMax, kMax, kMax, kMax},
        {-1e12, kMin, kMin, kMin, kMin},
        {kInf, kMax, kMax, kMax, kMax},
        {-kInf, kMin, kMin, kMin, kMin},
        {kNaN, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Narrowed once here so that overload resolution picks the float forms; passing c.value
        // would test the double forms twice.
        const auto f = static_cast<float>(c.value);
        EXPECT_EQ(ValueConverter::ToIntRange100Round(c.value), c.roundDouble);
        EXPECT_EQ(ValueConverter::ToIntRange100Round(f), c.roundFloat);
        EXPECT_EQ(ValueConverter::ToIntRange100Floor(c.value), c.floorDouble);
        EXPECT_EQ(ValueConverter::ToIntRange100Floor(f), c.floorFloat);
    }
}

// The limits are 2147483647 and -2147483648, so a value reaches them at about 21474836.47 and
// -21474836.48.
TEST(ValueConverterTest, RangeEndsSaturate) {
    // Just inside and just outside the 32-bit range after scaling.
    EXPECT_EQ(ValueConverter::ToIntRange100Round(21474836.46), kMax - 1);
    EXPECT_EQ(ValueConverter::ToIntRange100Round(21474836.47), kMax);
    // The lower end is one further from zero than the upper, so this value still fits without
    // being cut.
    EXPECT_EQ(ValueConverter::ToIntRange100Floor(-21474836.48), kMin);
    // Scales to 2147483650, three above the upper end, and must stop there instead of wrapping to
    // a negative number.
    EXPECT_EQ(ValueConverter::ToIntRange100Floor(21474836.5), kMax);
    EXPECT_EQ(ValueConverter::ToIntRange100Round(-21474836.5), kMin);
    EXPECT_EQ(ValueConverter::ToIntRange100Floor(10000000.0), 1000000000);
}

// The pair forms keep the status and apply the float rule.
TEST(ValueConverterTest, PairForms) {
    // A status other than success shows that the number is converted all the same and the status
    // comes back with it.
    const RequestStatus failed(RequestStatusCode::NotFound);
    // The last two columns take the value unscaled, so 0.145 gives 0 there but 14 as a percentage.
    // 2.5 and 3.5 round to 2 and 4, both to the even neighbour. -2.7 separates the two rules:
    // rounding gives -3, truncation toward zero -2.
    const struct {
        RequestStatus status;
        float value;
        std::int32_t range100Round, range100Floor, round, floor;
    } cases[] = {
        {RequestStatus::SUCCESS, 0.145f, 14, 14, 0, 0},
        {failed, 0.29f, 29, 29, 0, 0},
        {RequestStatus::SUCCESS, 2.5f, 250, 250, 2, 2},
        {RequestStatus::SUCCESS, 3.5f, 350, 350, 4, 3},
        {RequestStatus::SUCCESS, -2.5f, -250, -250, -2, -2},
        {failed, -2.7f, -270, -270, -3, -2},
        {RequestStatus::SUCCESS, 1e12f, kMax, kMax, kMax, kMax},
        {failed, -1e12f, kMin, kMin, kMin, kMin},
        {RequestStatus::SUCCESS, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ValueConverter::StatusValue in(c.status, c.value);
        // Checks both halves of the pair, so a method that lost the status would fail even with
        // the right number.
        const auto check = [&](const ValueConverter::StatusInt& out, std::int32_t expected) {
            EXPECT_EQ(out.first.Code(), c.status.Code());
            EXPECT_EQ(out.second, expected);
        };
        check(ValueConverter::ToIntRange100Round(in), c.range100Round);
        check(ValueConverter::ToIntRange100Floor(in), c.range100Floor);
        check(ValueConverter::ToIntRound(in), c.round);
        check(ValueConverter::ToIntFloor(in), c.floor);
    }
}

// Halves to even on the scaled product; the digits decide the place.
TEST(ValueConverterTest, RoundHalfEven) {
    // 63.478 to two places scales to 6347.8, rounds to 6348 and comes back as 63.48. With 0 digits
    // the scale is 1, so 2.5 and 3.5 are themselves the halves.
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {7.25, 1, 7.2},        // 72.5 to the even 72
        {7.75, 1, 7.8},        // 77.5 to the even 78
        {6.25, 1, 6.2},
        {-7.25, 1, -7.2},
        {54.9996, 3, 55.0},
        {54.9994, 3, 54.999},
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {63.478, 2, 63.48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " to " << c.digits);
        // This comparison allows a few units in the last place, so the division that undoes the
        // scaling needn't match the literal bit for bit.
        EXPECT_DOUBLE_EQ(ValueConverter::RoundHalfEven(c.value, c.digits), c.expected);
    }
    // Needs isnan, as an equality check could not succeed. Infinity passes through the
    // multiplication and the division unchanged.
    EXPECT_TRUE(std::isnan(ValueConverter::RoundHalfEven(kNaN, 1)));
    EXPECT_EQ(ValueConverter::RoundHalfEven(kInf, 3), kInf);
}

TEST(DisplayFormatTest, EveryCell) {
    // A number that matches none of the converter's cases, to reach the default branch of both
    // methods.
    const FVT other = static_cast<FVT>(7);
    // type_only is the format chosen from the type alone, type_of_value the one returned along
    // with the number. They differ for MULTIPLIER: NONE against PERCENTAGE. The 1.1 row leaves
    // slightly more than 0.1 after the subtraction in single precision, and rounding brings it
    // back to 10.
    const struct {
        FVT type;
        float value;
        DisplayFormatType type_only, type_of_value;
        float shown;
    } cases[] = {
        {FVT::MULTIPLIER, 1.1f, DisplayFormatType::NONE, DisplayFormatType::PERCENTAGE, 10.0f},
        {FVT::MULTIPLIER, 1.25f, DisplayFormatType::NONE, DisplayFormatType::PERCENTAGE, 25.0f},
        {FVT::MULTIPLIER, 0.5f, DisplayFormatType::NONE, DisplayFormatType::PERCENTAGE, -50.0f},
        {FVT::FRACTION, 0.25f, DisplayFormatType::PERCENTAGE, DisplayFormatType::PERCENTAGE, 25.0f},
        {FVT::FRACTION, 0.145f, DisplayFormatType::PERCENTAGE, DisplayFormatType::PERCENTAGE, 14.0f},
        {FVT::FIXED, 3.0f, DisplayFormatType::STAR, DisplayFormatType::STAR, 3.0f},
        {FVT::FIXED, 2.75f, DisplayFormatType::STAR, DisplayFormatType::STAR, 2.75f},
        {other, 2.5f, DisplayFormatType::NONE, DisplayFormatType::NONE, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.value);
        EXPECT_EQ(DisplayFormat::ToDisplayFormatType(c.type), c.type_only);
        const auto [type, shown] = DisplayFormat::ToDisplayFormatTypeValue(c.type, c.value);
        EXPECT_EQ(type, c.type_of_value);
        // Exact equality holds because a percentage is a whole number stored as a float, and other
        // values come back unchanged.
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace client_data::values
