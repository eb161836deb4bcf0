// The conversions between the stopwatch's timing tree and its message form.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/json/serializer.h"
#include "network/messages/config/diagnostics_test_nodes.h"
#include "network/messages/config/diagnostics_time_interval_node.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Config {
namespace {

using common::diagnostics::StopwatchHierarchyDataNode;
using common::json::Serializer;
using platform::time::TimeSpan;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;
using Nodes = common::reflection::Array<std::shared_ptr<DiagnosticsTimeIntervalNode>>;
using test_support::Node;

constexpr std::int64_t kMs = TimeSpan::kTicksPerMillisecond;
// Small enough for a double to hold exactly, with neighbours 0.125 apart, so the cases that add
// 0.5 or subtract 0.4 really do leave the limit.
constexpr double kMaxMs = 922337203685477.0;  // INT64_MAX ticks, in whole milliseconds

// absentChildren wins over the list: it gives a null array and drops children. Without it an empty
// list gives an array that is present but empty.
StopwatchHierarchyDataNode Watch(Text name, std::int64_t ticks, std::vector<StopwatchHierarchyDataNode> children = {},
                                 bool absentChildren = false) {
    return StopwatchHierarchyDataNode(
        std::move(name), TimeSpan::FromTicks(ticks),
        absentChildren ? nullptr : std::make_shared<const std::vector<StopwatchHierarchyDataNode>>(std::move(children)));
}

Nodes Children(std::vector<std::shared_ptr<DiagnosticsTimeIntervalNode>> nodes) {
    return Vec<std::shared_ptr<DiagnosticsTimeIntervalNode>>(std::move(nodes));
}

// The names and times of a tree, depth first, with its shape in brackets.
std::string Shape(const StopwatchHierarchyDataNode& node) {
    // The division cuts toward zero, so it shows the exact time just when the ticks are whole
    // milliseconds, as they are after ToStopwatchHierarchy.
    std::string text = node.Name().value_or("-") + "=" + std::to_string(node.TimeElapsed().Ticks() / kMs);
    // An absent array reads (null) and an empty one (), which lets the tests tell the two apart.
    if (!node.Children()) return text + "(null)";
    text += "(";
    // Each child is followed by a space, the last one too, so expected texts have a space before a
    // closing bracket.
    for (const auto& child : *node.Children()) text += Shape(child) + " ";
    return text + ")";
}

TEST(DiagnosticsTimeIntervalNodeTest, AStopwatchNodeWithFractions) {
    const auto node = DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(Watch("load", 12345678));
    // There are 10000 ticks to the millisecond, so 12345678 ticks keep their fraction in the
    // message and lose it on the way back, where 1234.5678 rounds to 1235.
    EXPECT_EQ(node->TimeElapsedMilliseconds, 1234.5678);
    EXPECT_EQ(node->Children, nullptr) << "a childless node has no children array";
    EXPECT_EQ(Serializer::Serialize(*node), R"({"n":"load","t":1234.5678})");
    const auto back = DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*node);
    EXPECT_EQ(back.Name(), Text("load"));
    EXPECT_EQ(back.TimeElapsed().Ticks(), 1235 * kMs);
    ASSERT_NE(back.Children(), nullptr);
    EXPECT_TRUE(back.Children()->empty()) << "coming back, a childless node has an empty array";

    // Absent children and an empty array both give no Children.
    EXPECT_EQ(DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(Watch("x", 0, {}, true))->Children, nullptr);
}

TEST(DiagnosticsTimeIntervalNodeTest, ZeroTimeAndAbsentNameAreLeftOut) {
    EXPECT_EQ(Serializer::Serialize(*DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(Watch(std::nullopt, 0))), "{}");
    // -15000 ticks are -1.5 milliseconds; a negative time is written and not cut to zero.
    EXPECT_EQ(Serializer::Serialize(*DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(Watch(std::nullopt, -15000))),
              R"({"t":-1.5})");
}

TEST(DiagnosticsTimeIntervalNodeTest, FromStopwatchLimitsToTheRange) {
    struct Case {
        std::int64_t ticks;
        double ms;
    };
    // Both ends of the tick range lie about 0.58 milliseconds past the last whole one and are cut
    // to it. A single tick stays 0.0001, since this direction does not round.
    const Case cases[] = {
        {INT64_MAX, kMaxMs},
        {INT64_MIN, -kMaxMs},
        {-25000, -2.5},
        {1, 0.0001},
    };
    for (const auto& c : cases) {
        const auto node = DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(Watch("n", c.ticks));
        EXPECT_EQ(node->TimeElapsedMilliseconds, c.ms) << c.ticks;
        // The limit comes back without an overflow.
        EXPECT_NO_THROW(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*node)) << c.ticks;
    }
}

TEST(DiagnosticsTimeIntervalNodeTest, ToStopwatchRoundsHalvesAwayFromZero) {
    struct Case {
        double ms;
        std::int64_t whole;
    };
    // The last case lies below the limit but rounds back onto it, so it must pass: the range is
    // checked on the rounded value. -0.4 gives zero ticks.
    const Case cases[] = {
        {1.4999, 1}, {2.5, 3}, {-2.5, -3}, {-1.4999, -1}, {0.5, 1}, {-0.4, 0}, {0, 0}, {kMaxMs, 922337203685477},
        {-kMaxMs - 0.4, -922337203685477},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*Node("n", c.ms)).TimeElapsed().Ticks(),
                  c.whole * kMs)
            << c.ms;
    }
}

TEST(DiagnosticsTimeIntervalNodeTest, ToStopwatchFailsOutsideTheRangeWithoutAPartialTree) {
    struct Case {
        const char* name;
        double ms;
        bool overflow;
    };
    // kMaxMs + 0.5 must fail although it is less than a millisecond too high, because halves round
    // away from zero. NaN alone expects ArgumentError.
    const Case cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"huge", 1e300, true},
        {"just beyond", kMaxMs + 1, true},
        {"rounds beyond", kMaxMs + 0.5, true},
        {"below", -kMaxMs - 1, true},
        {"infinity", std::numeric_limits<double>::infinity(), true},
        {"minus infinity", -std::numeric_limits<double>::infinity(), true},
    };
    for (const auto& c : cases) {
        // The bad time sits in a grandchild: the whole conversion fails.
        const auto tree = Node("root", 1, Children({Node("a", 2), Node("b", 3, Children({Node("bad", c.ms)}))}));
        if (c.overflow) {
            EXPECT_THROW(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*tree), platform::errors::OverflowError)
                << c.name;
        } else {
            EXPECT_THROW(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*tree), platform::errors::ArgumentError)
                << c.name;
        }
    }
}

TEST(DiagnosticsTimeIntervalNodeTest, ARoundTripKeepsNamesOrderAndShape) {
    // Times are rounded node by node: 10.5 becomes 11, 2.0001 becomes 2, 0.5 becomes 1 and 4.4999
    // becomes 4. A parent's time is not recomputed from its children.
    const auto watch = Watch("root", 105000,
                             {Watch("first", 20001, {Watch("deep", 5000), Watch(std::nullopt, 0)}),
                              Watch("second", 30000), Watch("third", 44999, {}, true)});
    const auto message = DiagnosticsTimeIntervalNode::FromStopwatchHierarchy(watch);
    // The node without name or time still takes its place in the array as {}, and "third" with
    // absent children has no c key, just like a node with an empty array.
    EXPECT_EQ(Serializer::Serialize(*message),
              R"({"n":"root","t":10.5,"c":[{"n":"first","t":2.0001,"c":[{"n":"deep","t":0.5},{}]},)"
              R"({"n":"second","t":3},{"n":"third","t":4.4999}]})");
    const auto back = DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*message);
    // Here "third" comes back as () and not (null): the difference between absent and empty
    // children does not survive the round trip.
    EXPECT_EQ(Shape(back), "root=11(first=2(deep=1() -=0() ) second=3() third=4() )");
}

// One empty slot in a report does not lose the tree: the others keep their order.
TEST(DiagnosticsTimeIntervalNodeTest, AnAbsentChildIsSkipped) {
    const auto tree = Node("root", 1, Children({nullptr, Node("a", 2), nullptr, Node("b", 3)}));
    EXPECT_EQ(Shape(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*tree)), "root=1(a=2() b=3() )");
    // With nothing but a null slot the result has an empty children array, the same as for a
    // childless node.
    const auto onlyAbsent = Node("root", 1, Children({nullptr}));
    EXPECT_EQ(Shape(DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*onlyAbsent)), "root=1()");
}

}  // namespace
}  // namespace Message::Services::Config
