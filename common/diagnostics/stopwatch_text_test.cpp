// The compact text form of a timing tree, its summary records and their readable text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/diagnostics/stopwatch_hierarchy_data_node.h"
#include "common/diagnostics/stopwatch_test_fixture.h"

namespace common::diagnostics {
namespace {

using platform::time::TimeSpan;
using DataNode = StopwatchHierarchyDataNode;

// A section is written as name, "!" and milliseconds. ":" opens its subsections, "," goes on to
// the next sibling and ";" closes the list, so the first ";" ends Read's subsections and the
// second ends Load's. The top level has no closing ";".
constexpr const char* kExample = "Load!12:Read!3:Parse!1;,Check!2;,Save!7";

using StopwatchTextTest = StopwatchTest;

TEST_F(StopwatchTextTest, WritesTheFinishedSections) {
    EXPECT_EQ(StopwatchHierarchy::Current()->Serialize(), "");

    const auto tree = StopwatchHierarchy::Setup(true);
    const auto running = tree->NewDisposable("Running");
    // Inside is finished, but its parent Running is not, and an unfinished section hides
    // everything below it.
    Section("Inside", 1);
    EXPECT_EQ(tree->Serialize(), "");  // nothing finished at the top level yet
}

TEST_F(StopwatchTextTest, WritesTheExample) {
    const auto tree = StopwatchHierarchy::Setup(true);
    // The own times are chosen so that the totals match kExample: Read is 2 + 1 = 3 and Load is 7
    // + 3 + 2 = 12.
    Section("Load", 7, [&] {
        Section("Read", 2, [&] { Section("Parse", 1); });
        Section("Check", 2);
    });
    Section("Save", 7);
    EXPECT_EQ(tree->Serialize(), kExample);
}

TEST_F(StopwatchTextTest, WritesMillisecondsRoundedHalvesToEven) {
    struct Case {
        double ms;
        const char* text;
    };
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. 2.5001 is past the half
    // and rounds up to 3.
    for (const Case c : {Case{2.5, "A!2"}, Case{3.5, "A!4"}, Case{0.4, "A!0"}, Case{0.5, "A!0"}, Case{1.5, "A!2"},
                         Case{2.5001, "A!3"}}) {
        // Each case needs a new tree, or Serialize would also list the sections of the cases
        // before it.
        const auto tree = StopwatchHierarchy::Setup(true);
        Section("A", c.ms);
        EXPECT_EQ(tree->Serialize(), c.text) << c.ms;
    }
}

TEST_F(StopwatchTextTest, ReadsTheExampleUnderTheCurrentSection) {
    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto x = tree->NewDisposable("X");
        // The sections read become finished children of X. Neither the clock nor the current node
        // moves, so X lasts only the 1 ms that After takes.
        tree->Deserialize(kExample);
        Section("After", 1);  // X is still current
    }
    EXPECT_EQ(tree->Serialize(), std::string("X!1:") + kExample + ",After!1;");
    // X shows 1 - (12 + 7 + 1) = -19 because the times read from text exceed its own. Load has 12
    // - (3 + 2) = 7 and Read has 3 - 1 = 2 outside their subsections.
    EXPECT_EQ(tree->Summarize("R").ToString(),
              "R  1  (+0)\n"
              "  X  1  (-19)\n"
              "    Load  12  (+7)\n"
              "      Read  3  (+2)\n"
              "        Parse  1\n"
              "      Check  2\n"
              "    Save  7\n"
              "    After  1");
}

struct ReadCase {
    const char* label;
    std::string input;
    std::string read;  // what the tree writes back afterwards
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }
};

class ReadTextTest : public StopwatchTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTextTest, StopsWhereTheTextDoes) {
    const auto tree = StopwatchHierarchy::Setup(true);
    // Bad input is not reported: reading just stops, and what was read before stays in the tree.
    // Writing the tree back shows which sections survived.
    tree->Deserialize(GetParam().input);
    EXPECT_EQ(tree->Serialize(), GetParam().read);
}

// A section without a valid time is dropped and ends the reading at every level: in
// "A!1:B!2,C!x;,D!4" the bad C also loses D, while A and B stay. A name runs up to "!", so
// "A,B:C!1" is one section. 4294967295 is the largest time accepted; one more fails. An unexpected
// character after a valid time keeps that section but ends the reading, as in "A!3x,B!4".
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadTextTest,
    testing::Values(
        ReadCase{"Siblings", "A!3,B!4", "A!3,B!4"}, ReadCase{"Single", "X!5", "X!5"},
        ReadCase{"Empty", "", ""}, ReadCase{"TopLevelEnd", "A!3;B!4", "A!3"},
        ReadCase{"EndThenSibling", "A!1;,B!2", "A!1"}, ReadCase{"LetterTime", "A!x", ""},
        ReadCase{"NoTime", "A!", ""}, ReadCase{"NoSeparator", "A", ""}, ReadCase{"TrailingComma", "A!1,", "A!1"},
        ReadCase{"OtherCharacterAfterTime", "A!3x,B!4", "A!3"}, ReadCase{"LeadingZeros", "A!007", "A!7"},
        ReadCase{"LargestTime", "A!4294967295", "A!2147483647"},  // written back at the signed maximum
        ReadCase{"TooLarge", "A!1,B!4294967296,C!2", "A!1"},
        ReadCase{"FailureEndsEveryLevel", "A!1:B!2,C!x;,D!4", "A!1:B!2;"},
        ReadCase{"FailureAfterSeparator", "A!1:B!,C!3", "A!1"}, ReadCase{"UnclosedChildren", "A!1:B!2", "A!1:B!2;"},
        ReadCase{"EmptyChildren", "A!1:", "A!1"}, ReadCase{"SeparatorsInAName", "A,B:C!1", "A,B:C!1"},
        ReadCase{"BlankName", " !5", "Unnamed!5"}, ReadCase{"EmptyName", "!5", "Unnamed!5"},
        ReadCase{"NameTrimmed", " A !5", "A!5"},
        ReadCase{"OtherScriptDigit", "A!\u0663", ""},  // ARABIC-INDIC DIGIT THREE
        ReadCase{"MixedDigits", "A!3\u0663,B!4", ""}, ReadCase{"FullWidthDigit", "A!\uff13", ""},
        ReadCase{"DigitOutsideTheBasicPlane", "A!3\U0001D7D8,B!4", "A!3"}),
    [](const auto& info) { return std::string(info.param.label); });

// Nested(3) gives "N!1:N!1:N!1;;", with one ";" fewer than levels because the top level is not
// closed. `levels` must be at least 1, or the count passed to std::string would wrap to a huge
// size.
std::string Nested(int levels) {
    std::string text = "N!1";
    for (int i = 1; i < levels; ++i) text += ":N!1";
    return text + std::string(levels - 1, ';');
}

TEST_F(StopwatchTextTest, ReadingIsDepthLimited) {
    const int max = StopwatchHierarchy::DESERIALIZE_MAX_DEPTH;
    auto tree = StopwatchHierarchy::Setup(true);
    tree->Deserialize(Nested(max));
    EXPECT_EQ(tree->Serialize(), Nested(max));

    // Deeper sections end the reading, keeping what came before them.
    tree = StopwatchHierarchy::Setup(true);
    // One level too many: the innermost N is dropped, and After is lost as well, since the failure
    // ends the reading at every level. What remains is exactly Nested(max).
    tree->Deserialize(Nested(max + 1) + ",After!1");
    EXPECT_EQ(tree->Serialize(), Nested(max));

    tree = StopwatchHierarchy::Setup(true);
    // All the colons stand before the first "!", so they belong to one long name and do not count
    // towards the depth.
    tree->Deserialize(std::string(100000, ':') + "A!1");  // a name, not nesting
    EXPECT_EQ(tree->TotalTimeElapsed(), Ms(1));
}

TEST_F(StopwatchTextTest, ReadsNothingWhenDisabledOrIgnored) {
    StopwatchHierarchy::Current()->Deserialize(kExample);
    EXPECT_EQ(StopwatchHierarchy::Current()->Serialize(), "");

    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto ignore = tree->IgnoreDisposable();
        tree->Deserialize(kExample);
    }
    EXPECT_FALSE(tree->HasContent());
}

TEST_F(StopwatchTextTest, SummaryKeepsFinishedSections) {
    const DataNode disabled = StopwatchHierarchy::Current()->Summarize("R");
    EXPECT_EQ(disabled.Name(), "R");
    EXPECT_EQ(disabled.TimeElapsed(), TimeSpan::Zero());
    // The array exists even for a disabled tree, so callers can loop over the children without a
    // null check.
    ASSERT_NE(disabled.Children(), nullptr);
    EXPECT_TRUE(disabled.Children()->empty());

    const auto tree = StopwatchHierarchy::Setup(true);
    // Captured before Running opens, so the root is current in this context and Done becomes
    // Running's sibling instead of its child.
    const auto root_flow = platform::async::FlowContext::Capture();
    const auto running = tree->NewDisposable("Running");
    {
        platform::async::FlowContextScope sibling{root_flow};
        Section("Done", 4, [&] { Section("Part", 1); });
    }
    const DataNode summary = tree->Summarize(std::nullopt);
    EXPECT_EQ(summary.Name(), std::nullopt);
    // Done is 4 + 1 = 5. Running is still open and adds neither time nor a child record.
    EXPECT_EQ(summary.TimeElapsed(), Ms(5));
    ASSERT_EQ(summary.Children()->size(), 1u);
    const DataNode& done = summary.Children()->front();
    EXPECT_EQ(done.Name(), "Done");
    EXPECT_EQ(done.TimeElapsed(), Ms(5));
    ASSERT_EQ(done.Children()->size(), 1u);
    EXPECT_EQ(done.Children()->front().Name(), "Part");
    EXPECT_TRUE(done.Children()->front().Children()->empty());
}

TEST_F(StopwatchTextTest, SummaryOfARequestPrintsItsSectionFirst) {
    const auto tree = StopwatchHierarchy::Setup(true);
    Section("GetTeam", 2, [&] {
        Section("SendAsync", 3, [&] { tree->Deserialize("Db!2"); });
    });
    // Named after the tree's first section, the record has the same name and time as its only
    // child, 5 ms, so printing collapses the two and GetTeam appears once. Its outside time is 5 -
    // 3 = 2.
    EXPECT_EQ(tree->Summarize(tree->Name()).ToString(),
              "GetTeam  5  (+2)\n"
              "  SendAsync  3  (+1)\n"
              "    Db  2");
}

DataNode Make(std::optional<std::string> name, double ms, std::initializer_list<DataNode> children = {}) {
    // Every call makes a new children array, so two results are never equal, even with the same
    // contents. The array may be empty but is never null; a record without one has to use the
    // constructor directly.
    return DataNode(std::move(name), TimeSpan(static_cast<std::int64_t>(ms * TimeSpan::kTicksPerMillisecond)),
                    std::make_shared<std::vector<DataNode>>(children));
}

TEST(StopwatchDataNodeText, ReadableText) {
    struct Case {
        const char* label;
        DataNode node;
        bool sorted;
        std::string text;
    };
    const DataNode two = Make("R", 30, {Make("A", 10, {Make("A2", 1), Make("A1", 4)}), Make("B", 20)});
    // An only child replaces its parent just when both name and time match, and this repeats down
    // a chain. Sorting applies at every level, so A1 with 4 also moves ahead of A2 with 1. The
    // outside time is rounded after subtracting: 3 - 1.5 = 1.5 prints as +2, where subtracting the
    // rounded times would give +1.
    const Case cases[] = {
        {"SingleChildCollapses",
         Make("R", 30, {Make("R", 30, {Make("A", 10, {Make("A1", 4)}), Make("B", 15)})}),
         false,
         "R  30  (+5)\n  A  10  (+6)\n    A1  4\n  B  15"},
        {"ChainCollapses", Make("R", 30, {Make("R", 30, {Make("R", 30, {Make("X", 1)})})}), false,
         "R  30  (+29)\n  X  1"},
        {"OtherTimeDoesNotCollapse", Make("R", 30, {Make("R", 20)}), false, "R  30  (+10)\n  R  20"},
        {"OtherNameDoesNotCollapse", Make("R", 30, {Make("r", 30)}), false, "R  30  (+0)\n  r  30"},
        {"TwoSections", two, false, "R  30  (+0)\n  A  10  (+5)\n    A2  1\n    A1  4\n  B  20"},
        {"Sorted", two, true, "R  30  (+0)\n  B  20\n  A  10  (+5)\n    A1  4\n    A2  1"},
        {"AbsentName", Make(std::nullopt, 5), false, "root  5"},
        {"EmptyName", Make("", 5), false, "root  5"},
        {"AbsentChildren", DataNode("Pending", TimeSpan::Zero(), nullptr), true, "Pending  0"},
        {"ChildrenOutlastTheSection", Make("R", 1, {Make("A", 3)}), false, "R  1  (-2)\n  A  3"},
        {"HalvesToEven", Make("R", 2.5, {Make("A", 1.5)}), false, "R  2  (+1)\n  A  2"},
        {"OutsideTimeRoundedOnce", Make("R", 3, {Make("A", 1.5)}), false, "R  3  (+2)\n  A  2"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.node.ToString(c.sorted, nullptr), c.text) << c.label;
    EXPECT_EQ(two.ToString(), two.ToString(false, nullptr));
}

TEST(StopwatchDataNodeText, CustomConversionReplacesNameAndTime) {
    const DataNode node = Make("R", 30, {Make("A", 10), Make("B", 20, {Make("C", 5)})});
    const auto custom = [](const DataNode& n) { return "<" + *n.Name() + ">"; };
    // Only the name and time are replaced. Indentation and outside times still come from ToString:
    // 30 - (10 + 20) = 0 and 20 - 5 = 15.
    EXPECT_EQ(node.ToString(false, custom), "<R>  (+0)\n  <A>\n  <B>  (+15)\n    <C>");
}

TEST(StopwatchDataNode, ChildrenSortedIsANewArray) {
    const DataNode node = Make("R", 10, {Make("A", 1), Make("B", 3), Make("C", 1), Make("D", 2)});
    const DataNode::ChildArray sorted = node.ChildrenSorted();
    ASSERT_NE(sorted, node.Children());
    std::vector<std::string> names;
    for (const DataNode& child : *sorted) names.push_back(*child.Name());
    // The times are B 3, D 2, A 1 and C 1; A stays ahead of C because equal times keep their
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "D", "A", "C"}));
    EXPECT_EQ(*node.Children()->front().Name(), "A");  // the record is unchanged

    const DataNode pending("Pending", TimeSpan::Zero(), nullptr);
    ASSERT_NE(pending.ChildrenSorted(), nullptr);
    EXPECT_TRUE(pending.ChildrenSorted()->empty());
}

TEST(StopwatchDataNode, EqualityIsByIdentityOfTheChildren) {
    const DataNode a = Make("A", 1, {Make("X", 1)});
    const DataNode copy = a;
    EXPECT_EQ(copy.Children(), a.Children());  // copies share the array
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(copy != a);
    // Equal records must hash alike, or unordered containers could not find a copy.
    EXPECT_EQ(std::hash<DataNode>{}(copy), std::hash<DataNode>{}(a));

    // Built from the same values but with its own array, so comparing the array pointers tells
    // them apart.
    const DataNode same_contents = Make("A", 1, {Make("X", 1)});
    EXPECT_FALSE(same_contents == a);
    EXPECT_TRUE(same_contents != a);

    // Shares the array and the name and differs only in time, as the next check differs only in
    // name: each field must count by itself.
    EXPECT_FALSE(DataNode("A", TimeSpan(2), a.Children()) == a);
    EXPECT_FALSE(DataNode("B", a.TimeElapsed(), a.Children()) == a);
    EXPECT_TRUE(DataNode(std::nullopt, TimeSpan(1), nullptr) == DataNode(std::nullopt, TimeSpan(1), nullptr));
    // An absent name and an empty one both print as "root", yet they are not equal.
    EXPECT_FALSE(DataNode(std::nullopt, TimeSpan(1), nullptr) == DataNode("", TimeSpan(1), nullptr));
}

}  // namespace
}  // namespace common::diagnostics
