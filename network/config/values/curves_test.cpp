// Curves and ranges: the kit's per-class contract, their rules and null
// repair, the evaluators, and range draws through the pair extensions.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/serializer.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "testing/messages/message_checks.h"
#include "testing/random/scripted_draws.h"

namespace Config {
namespace {

using common::json::SerializationArguments;
using common::json::Serializer;
using network::core::message::NetworkMessageContent;
using network::core::message_extensions::Clamp;
using network::core::message_extensions::RandomInRange;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::WithPair;
using test_kit::random::ScriptedDraws;
// An array here is a shared pointer to a vector, so an absent array (null) and an empty one are
// different states. Several tests below check both.
template <class T>
using Array = common::reflection::Array<T>;
using Segments = Array<std::shared_ptr<ConfigLinearSegment>>;
using Components = Array<std::shared_ptr<ConfigPolynomialComponent>>;

// The largest draw below 1.
const double kTop = std::nextafter(1.0, 0.0);

// Makes a new object per call, so no two segments in a list share state.
std::shared_ptr<ConfigLinearSegment> Segment(double dx, double dy) {
    auto s = std::make_shared<ConfigLinearSegment>();
    s->DeltaX = dx;
    s->DeltaY = dy;
    return s;
}

// Order is the exponent and Weight the factor: Component(2, 3) at x = 4 gives 3 * 4^2 = 48.
std::shared_ptr<ConfigPolynomialComponent> Component(double order, double weight) {
    auto c = std::make_shared<ConfigPolynomialComponent>();
    c->Order = order;
    c->Weight = weight;
    return c;
}

// The result is never null, even for {}, so a test that wants an absent array must assign nullptr
// instead. Elements may be null.
Segments SegmentList(std::vector<std::shared_ptr<ConfigLinearSegment>> v) {
    return std::make_shared<std::vector<std::shared_ptr<ConfigLinearSegment>>>(std::move(v));
}

Components ComponentList(std::vector<std::shared_ptr<ConfigPolynomialComponent>> v) {
    return std::make_shared<std::vector<std::shared_ptr<ConfigPolynomialComponent>>>(std::move(v));
}

// StartX 10, StartY 1, segments (5, 2) and (10, -1).
ConfigSegmentedLinear WorkedCurve() {
    // The curve rises from (10, 1) to (15, 3), then falls to (25, 2). Left of 10 it stays at 1 and
    // right of 25 at 2.
    ConfigSegmentedLinear f;
    f.StartX = 10;
    f.StartY = 1;
    f.Segments = SegmentList({Segment(5, 2), Segment(10, -1)});
    return f;
}

// RangeX (0, 10), components (2, 1) and (1, 3), Multiplier 2, StartY 5.
ConfigPolynomial WorkedPolynomial() {
    // The value is the weighted sum divided by the sum of weights, times Multiplier, plus StartY:
    // (x^2 + 3x) / 4 * 2 + 5. RangeX can be written through at once because a default polynomial
    // already has one.
    ConfigPolynomial p;
    p.RangeX->Min = 0;
    p.RangeX->Max = 10;
    p.Components = ComponentList({Component(2, 1), Component(1, 3)});
    p.Multiplier = 2;
    p.StartY = 5;
    return p;
}

// ---- the contract checks of the kit ----

std::vector<MessageRow> CurvesRows() {
    // Each row gives a class name, a function that fills an object, the JSON of a default object
    // and the JSON of the filled one. WithPair adds two member pointers with a value for each.
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<ConfigLinearSegment, double, double>(
        Row<ConfigLinearSegment, void>(
            "ConfigLinearSegment",
            [](auto& m) {
                m.DeltaX = 5;
                m.DeltaY = -0.5;
            },
            "{}", R"({"deltax":5,"deltay":-0.5})"),
        &ConfigLinearSegment::DeltaX, &ConfigLinearSegment::DeltaY, 1.0, 2.0));
    // StartY is left at its default and so is missing from the filled JSON, while the segments
    // array is written even when empty. A null element keeps its place as null.
    rows.push_back(Row<ConfigSegmentedLinear, void>(
        "ConfigSegmentedLinear",
        [](auto& m) {
            m.StartX = 10;
            m.Segments = SegmentList({Segment(5, 2), nullptr});
        },
        R"({"segments":[]})", R"({"startx":10,"segments":[{"deltax":5,"deltay":2},null]})"));
    rows.push_back(WithPair<ConfigPolynomialComponent, double, double>(
        Row<ConfigPolynomialComponent, void>(
            "ConfigPolynomialComponent",
            [](auto& m) {
                m.Order = 2;
                m.Weight = 0.1;
            },
            "{}", R"({"order":2,"weight":0.1})"),
        &ConfigPolynomialComponent::Order, &ConfigPolynomialComponent::Weight, 3.0, 4.0));
    // The nested range is written as {} when its own members are all defaults. Once Max is set, it
    // alone appears, since Min is still 0.
    rows.push_back(Row<ConfigPolynomial, void>(
        "ConfigPolynomial",
        [](auto& m) {
            m.RangeX->Max = 10;
            m.Multiplier = 2;
            m.Components = ComponentList({Component(1, 3)});
        },
        R"({"rangex":{},"components":[]})",
        R"({"rangex":{"max":10},"multiplier":2,"components":[{"order":1,"weight":3}]})"));
    rows.push_back(WithPair<ConfigMinMaxFloat, double, double>(
        Row<ConfigMinMaxFloat, void>(
            "ConfigMinMaxFloat",
            [](auto& m) {
                // These values pin the number format: 0.1 in its short form, and 1E+20 with a
                // capital E and a plus sign.
                m.Min = 0.1;
                m.Max = 1E+20;
            },
            "{}", R"({"min":0.1,"max":1E+20})"),
        &ConfigMinMaxFloat::Min, &ConfigMinMaxFloat::Max, -1.0, 1.0));
    rows.push_back(WithPair<ConfigMinMaxInt, std::int32_t, std::int32_t>(
        Row<ConfigMinMaxInt, void>(
            "ConfigMinMaxInt",
            [](auto& m) {
                m.Min = std::numeric_limits<std::int32_t>::min();
                m.Max = 6;
            },
            "{}", R"({"min":-2147483648,"max":6})"),
        &ConfigMinMaxInt::Min, &ConfigMinMaxInt::Max, 1, 2));
    rows.push_back(WithPair<ConfigMinMaxUInt, std::uint32_t, std::uint32_t>(
        Row<ConfigMinMaxUInt, void>(
            "ConfigMinMaxUInt",
            [](auto& m) {
                m.Min = 1;
                // 4294967295 does not fit a signed 32-bit integer, so this row fails if the value
                // is handled as one.
                m.Max = std::numeric_limits<std::uint32_t>::max();
            },
            "{}", R"({"min":1,"max":4294967295})"),
        &ConfigMinMaxUInt::Min, &ConfigMinMaxUInt::Max, 3u, 4u));
    return rows;
}

// Adds nothing to the base fixture; it gives these rows a suite name of their own.
class CurveRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(CurveRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, CurveRowTest, ::testing::ValuesIn(CurvesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- rules, null repair, writing ----

TEST(CurvesTest, RulesReportTheirTexts) {
    // The index is the literal letter i, not a number, so two null elements give the same text
    // twice.
    const std::string nullSegment = "ConfigSegmentedLinear: 'this.Segments[i]' is null";
    const std::string nullComponent = "ConfigPolynomial: 'this.Components[i]' is null";
    const std::string noComponents = "ConfigPolynomial: 'this.Components' is less than minimum of 1, or is null";
    // Wraps a change in a builder that applies it to a fresh worked curve, so cases cannot affect
    // each other. `change` is captured by copy because the parameter is gone by the time the
    // builder runs.
    auto curve = [](std::function<void(ConfigSegmentedLinear&)> change) {
        return [change]() -> std::shared_ptr<NetworkMessageContent> {
            auto f = std::make_shared<ConfigSegmentedLinear>(WorkedCurve());
            change(*f);
            return f;
        };
    };
    // The worked polynomial breaks no rule, as its first case shows, so a reported text comes from
    // the change alone.
    auto polynomial = [](std::function<void(ConfigPolynomial&)> change) {
        return [change]() -> std::shared_ptr<NetworkMessageContent> {
            auto p = std::make_shared<ConfigPolynomial>(WorkedPolynomial());
            change(*p);
            return p;
        };
    };
    // The two classes differ: a curve may have null or empty segments, while a polynomial needs at
    // least one component. A null component array gives one text, with no element texts after it.
    const std::vector<test_kit::messages::RuleCase> cases = {
        {"curve as given", curve([](auto&) {}), {}},
        {"curve without segments", curve([](auto& f) { f.Segments = nullptr; }), {}},
        {"curve with empty segments", curve([](auto& f) { f.Segments = SegmentList({}); }), {}},
        {"curve with two null segments", curve([](auto& f) { f.Segments = SegmentList({nullptr, Segment(1, 1), nullptr}); }),
         {nullSegment, nullSegment}},
        {"polynomial as given", polynomial([](auto&) {}), {}},
        {"default polynomial", [] { return std::make_shared<ConfigPolynomial>(); }, {noComponents}},
        {"polynomial with a null component", polynomial([](auto& p) { p.Components = ComponentList({Component(1, 1), nullptr}); }),
         {nullComponent}},
        {"polynomial with absent components ends there", polynomial([](auto& p) { p.Components = nullptr; }),
         {noComponents}},
        {"polynomial without range and components",
         polynomial([](auto& p) {
             // Both broken rules are reported in one pass, the range before the components.
             p.RangeX = nullptr;
             p.Components = ComponentList({});
         }),
         {"ConfigPolynomial: 'this.RangeX' is null", noComponents}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(CurvesTest, AssertNoNullMakesAbsentRangeAndArrays) {
    ConfigPolynomial p;
    p.RangeX = nullptr;
    p.Components = ComponentList({nullptr});
    // Despite its name, the call repairs rather than checks: a null range becomes a default one,
    // and a null array becomes an empty one.
    p.AssertNoNull();
    // ASSERT, not EXPECT, because the next lines dereference the range.
    ASSERT_TRUE(p.RangeX);
    EXPECT_EQ(p.RangeX->Min, 0);
    EXPECT_EQ(p.RangeX->Max, 0);
    EXPECT_FALSE((*p.Components)[0]) << "elements are not replaced";
    // The first call saw an array that was present, so the array repair needs a second round.
    p.Components = nullptr;
    p.AssertNoNull();
    EXPECT_TRUE(p.Components && p.Components->empty());

    ConfigSegmentedLinear f;
    f.Segments = nullptr;
    f.AssertNoNull();
    EXPECT_TRUE(f.Segments && f.Segments->empty());
}

TEST(CurvesTest, WritesSetMembersAndEveryMemberWhenAsked) {
    ConfigSegmentedLinear f;
    f.StartY = 2;
    EXPECT_EQ(Serializer::Serialize(f), R"({"starty":2,"segments":[]})");
    // With both arguments true, zeros are written as well, in the order startx, starty, segments.
    EXPECT_EQ(Serializer::Serialize(f, SerializationArguments{true, true}), R"({"startx":0,"starty":2,"segments":[]})");
    ConfigPolynomial p;
    // A null member is written as null in this mode, not left out.
    p.RangeX = nullptr;
    EXPECT_EQ(Serializer::Serialize(p, SerializationArguments{true, true}),
              R"({"rangex":null,"starty":0,"multiplier":0,"components":[]})");
}

// ---- evaluators ----

TEST(CurvesTest, SegmentedCurveWorkedExample) {
    const ConfigSegmentedLinear f = WorkedCurve();
    // At 12.5 half of the first segment is used: 1 + 2 * 0.5 = 2. At 20 the first is complete and
    // half of the second is used: 3 - 1 * 0.5 = 2.5.
    const std::pair<double, double> points[] = {{4, 1},   {10, 1}, {12.5, 2}, {15, 3},
                                                {20, 2.5}, {25, 2}, {1000, 2}};
    for (const auto& [x, y] : points)
        EXPECT_EQ(SharedExtensions::Evaluate(f, x), y) << "x = " << x;
}

TEST(CurvesTest, SegmentedCurveEdges) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ConfigLinearSegment>> segments;
        // Needed apart from `segments`, since a plain vector can be empty but cannot say that the
        // array is null.
        bool absent;
        double x;
        double y;
    };
    // A segment with DeltaX 0 is a vertical step, where dividing by the width would fail. At x =
    // 15 the value is still 3, from before the step; at 15.5 it is 3 + 4 = 7.
    const Case cases[] = {
        {"no segments, left", {}, false, -5, 1},
        {"no segments, right", {}, false, 50, 1},
        {"absent segments count as none", {}, true, 50, 1},
        {"a step reached with nothing left gives its start", {Segment(0, 4)}, false, 10, 1},
        {"a step passed adds its change in full", {Segment(0, 4)}, false, 10.5, 5},
        {"a step after a segment, at their meeting point", {Segment(5, 2), Segment(0, 4)}, false, 15, 3},
        {"a step after a segment, beyond it", {Segment(5, 2), Segment(0, 4)}, false, 15.5, 7},
        {"an absent segment adds nothing", {nullptr, Segment(5, 2)}, false, 12.5, 2},
    };
    for (const auto& c : cases) {
        ConfigSegmentedLinear f;
        f.StartX = 10;
        f.StartY = 1;
        f.Segments = c.absent ? nullptr : SegmentList(c.segments);
        EXPECT_EQ(SharedExtensions::Evaluate(f, c.x), c.y) << c.name;
    }
}

TEST(CurvesTest, FloatOverloadsEvaluateTheExactDoubleAndRound) {
    ConfigSegmentedLinear f;
    f.Segments = SegmentList({Segment(1, 1)});  // y = x on [0, 1]
    f.StartY = 0;
    ConfigSegmentedLinear scaled;
    scaled.Segments = SegmentList({Segment(3, 1)});  // y = x / 3
    const float tenth = 0.1f;
    EXPECT_EQ(SharedExtensions::Evaluate(f, tenth), tenth);
    // The division is done in double and rounded once at the end, which the expected value
    // repeats.
    EXPECT_EQ(SharedExtensions::Evaluate(scaled, tenth), static_cast<float>(static_cast<double>(tenth) / 3));
    EXPECT_NE(static_cast<double>(tenth), 0.1) << "the float input is not 0.1";

    ConfigPolynomial p;
    p.RangeX->Max = 1;
    p.Multiplier = 1;
    p.Components = ComponentList({Component(2, 1)});  // y = x^2
    EXPECT_EQ(SharedExtensions::Evaluate(p, tenth),
              static_cast<float>(std::pow(static_cast<double>(tenth), 2.0)));
    // The square of 0.1f, taken as a double, is about 0.010000000298 and rounds to the float just
    // above the one nearest 0.01, so the two inputs can be told apart.
    EXPECT_NE(SharedExtensions::Evaluate(p, tenth), static_cast<float>(0.1 * 0.1))
        << "evaluated at the float's value, not at 0.1";
    // EXPECT_EQ would also accept a double of equal value, so the return type is checked
    // separately.
    static_assert(std::is_same_v<decltype(SharedExtensions::Evaluate(p, tenth)), float>);
}

TEST(CurvesTest, EvaluateRandomDrawsAlongX) {
    const ConfigSegmentedLinear f = WorkedCurve();
    {
        // The segments span 15 along x, so u = 0.5 gives 10 + 7.5 = 17.5, a quarter into the
        // second segment: 3 - 0.25 = 2.75. Each call uses one draw, which leaves the script
        // exhausted after two.
        ScriptedDraws draws({0.0, 0.5});
        EXPECT_EQ(SharedExtensions::EvaluateRandom(f), 1) << "u = 0 draws StartX";
        EXPECT_EQ(SharedExtensions::EvaluateRandom(f), 2.75) << "u = 0.5 draws x = 17.5";
        EXPECT_TRUE(draws.Exhausted());
    }
    {
        ConfigSegmentedLinear unit;  // y = x on [0, 1]
        unit.Segments = SegmentList({Segment(1, 1)});
        ScriptedDraws draws({kTop});
        EXPECT_EQ(SharedExtensions::EvaluateRandom(unit), kTop) << "the upper end is not reached";
    }
    ConfigSegmentedLinear flat;
    flat.StartX = 3;
    flat.StartY = 7;
    // With no segments the span is 0, so even the largest draw stays at StartX and gives StartY.
    for (const bool absent : {false, true}) {
        flat.Segments = absent ? nullptr : SegmentList({});
        ScriptedDraws draws({kTop});
        EXPECT_EQ(SharedExtensions::EvaluateRandom(flat), 7) << (absent ? "absent segments" : "no segments");
    }
}

TEST(CurvesTest, PolynomialWorkedExampleAndEdges) {
    const ConfigPolynomial p = WorkedPolynomial();
    EXPECT_EQ(SharedExtensions::Evaluate(p, 2.0), 10);
    EXPECT_EQ(SharedExtensions::Evaluate(p, -3.0), 5) << "clamped to 0";
    // x is clamped before the powers are taken: (100 + 30) / 4 * 2 + 5 = 70.
    EXPECT_EQ(SharedExtensions::Evaluate(p, 20.0), 70) << "clamped to 10";
    // A single component is evaluated without dividing by its weight; the division belongs to the
    // whole polynomial.
    EXPECT_EQ(SharedExtensions::Evaluate(*Component(2, 3), 4.0), 48);

    ConfigPolynomial zero = WorkedPolynomial();
    // The weights 1 and -1 sum to 0, so the division is skipped and the plain sum is used: 6 * 2 +
    // 5 = 17.
    zero.Components = ComponentList({Component(2, 1), Component(1, -1)});
    EXPECT_EQ(SharedExtensions::Evaluate(zero, 3.0), (9 - 3) * 2 + 5) << "weights summing to 0 divide nothing";

    ConfigPolynomial inverted = WorkedPolynomial();
    // With Min above Max, the result is as if x were raised to 5 first and then lowered to 2, so
    // each input is evaluated at 2 and gives 10.
    inverted.RangeX->Min = 5;
    inverted.RangeX->Max = 2;
    for (const double x : {-1.0, 3.0, 100.0})
        EXPECT_EQ(SharedExtensions::Evaluate(inverted, x), (4 + 6) / 4.0 * 2 + 5) << "x = " << x << " ends as Max";

    ConfigPolynomial open = WorkedPolynomial();
    // Without a range, 20 is used as it stands and gives 235 instead of the clamped 70.
    open.RangeX = nullptr;
    EXPECT_EQ(SharedExtensions::Evaluate(open, 20.0), (400 + 60) / 4.0 * 2 + 5) << "no range clamps nothing";

    ConfigPolynomial none = WorkedPolynomial();
    none.Components = ComponentList({});
    EXPECT_EQ(SharedExtensions::Evaluate(none, 2.0), 5);
    none.Components = nullptr;
    EXPECT_EQ(SharedExtensions::Evaluate(none, 2.0), 5) << "absent components count as none";
    // The null entry adds neither a term nor a weight: 2 * 2 / 2 is 2, times Multiplier 2, plus 5
    // gives 9.
    none.Components = ComponentList({nullptr, Component(1, 2)});
    EXPECT_EQ(SharedExtensions::Evaluate(none, 2.0), 2 * 2 + 5) << "an absent component adds nothing";
}

// ---- ranges through the pair extensions ----

TEST(CurvesTest, RangeDrawsIncludeIntegerEndsAndExcludeTheFloatTop) {
    ConfigMinMaxInt dice;
    dice.Min = 1;
    dice.Max = 6;
    ConfigMinMaxUInt slots;
    slots.Min = 2;
    slots.Max = 4;
    {
        // The first list scripts the fractional draws and the second the integer ones, here each
        // range's lowest and highest value.
        ScriptedDraws draws({}, {1, 6, 2, 4});
        EXPECT_EQ(RandomInRange(dice), 1);
        EXPECT_EQ(RandomInRange(dice), 6);
        EXPECT_EQ(RandomInRange(slots), 2u);
        EXPECT_EQ(RandomInRange(slots), 4u);
        // The generator is asked for a range with an exclusive upper end, so Max + 1 is passed: 1
        // to 6 becomes {1, 7}, and 2 to 4 becomes {2, 5}.
        const std::vector<std::pair<std::int64_t, std::int64_t>> asked{{1, 7}, {1, 7}, {2, 5}, {2, 5}};
        EXPECT_EQ(draws.Ranges(), asked) << "both ends belong to the range";
    }
    ConfigMinMaxInt three;
    // Equal ends still leave one value to draw, because Max is included.
    three.Min = three.Max = 3;
    {
        ScriptedDraws draws({}, {3});
        EXPECT_EQ(RandomInRange(three), 3);
    }

    ConfigMinMaxFloat range;
    range.Min = 0;
    range.Max = 1;
    ConfigMinMaxFloat point;
    point.Min = point.Max = 1;
    {
        // The third draw goes to `point`, whose width is 0, so even the largest draw gives exactly
        // 1.
        ScriptedDraws draws({0.0, kTop, kTop});
        EXPECT_EQ(RandomInRange(range), 0);
        EXPECT_EQ(RandomInRange(range), kTop) << "the upper end is excluded";
        EXPECT_EQ(RandomInRange(point), 1);
    }
    // Clamping can return Max itself, unlike a float draw over a range with width: 7 becomes 1
    // here.
    EXPECT_EQ(Clamp(range, 7.0), 1);
    EXPECT_EQ(Clamp(dice, -4), 1);
}

}  // namespace
}  // namespace Config
