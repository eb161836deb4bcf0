/*
 * Checks how WhenAll combines the outcomes of its tasks. Each test completes its
 * TaskCompletionSources by hand in a chosen order and reads the combined task straight afterwards,
 * with no threads involved, so it relies on that task being complete as soon as its last input is.
 * The parameterised test sends each row of a table through the list overload and through the
 * variadic one, and both must agree.
 */
#include "platform/async/when_all.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors/errors.h"

namespace platform::async {
namespace {

TEST(WhenAllTest, WaitsForAllAndKeepsArgumentOrder) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.GetTask());
    Task<std::vector<int>> all = WhenAll(tasks);

    // The last source completes first, yet its value must come last. Index 1 is still open after
    // the next line, so the combined task must be too.
    sources[2].SetResult(30);
    sources[0].SetResult(10);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].SetResult(20);
    EXPECT_EQ(all.Get(), (std::vector<int>{10, 20, 30}));
}

TEST(WhenAllTest, EmptyListCompletesAtOnceAndAnEmptyHandleIsAnArgumentError) {
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Get().empty());
    // Without arguments, only the variadic overload fits, with an empty pack.
    EXPECT_TRUE(WhenAll().IsCompletedSuccessfully());
    // The handles are checked before any coroutine starts, so the error leaves the call itself and
    // the returned task plays no part.
    try {
        (void)WhenAll(std::vector<Task<>>{Task<>::CompletedTask(), Task<>()});
        ADD_FAILURE() << "no error";
    } catch (const errors::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("tasks"), std::string::npos);
    }
}

// Each case lists the outcome of every argument ('S' value, 'F' error, 'C'
// cancelled) and the order in which they complete; the combined outcome never
// depends on that order.
struct Combination {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* outcomes;
    // Holds each index of outcomes once; an index left out would leave the combined task open.
    std::vector<int> completion_order;
    char expected;            // 'S', 'F' or 'C'
    int expected_error_from;  // index of the argument whose error is raised
};

// GoogleTest finds this by argument-dependent lookup and shows a case as, say, "SFF" in its
// messages.
void PrintTo(const Combination& c, std::ostream* os) { *os << c.outcomes; }

class WhenAllOutcomeTest : public testing::TestWithParam<Combination> {};

TEST_P(WhenAllOutcomeTest, FirstErrorInArgumentOrderElseCancelled) {
    const Combination& c = GetParam();
    const std::string outcomes = c.outcomes;
    std::vector<TaskCompletionSource<int>> sources(outcomes.size());
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.GetTask());
    Task<std::vector<int>> all = WhenAll(tasks);
    // Passes the same tasks as one single task and a nested WhenAll over the rest, so the first
    // error in argument order must also survive nesting. It needs at least one outcome in the row.
    Task<> mixed = WhenAll(tasks[0], WhenAll(std::vector<Task<int>>(tasks.begin() + 1, tasks.end())));

    for (int i : c.completion_order) {
        // Checked before every completion: a failure or cancellation must not end the combined
        // task early. In "FF" with order 1, 0, it is still open after task 1 has failed.
        EXPECT_FALSE(all.IsCompleted());
        switch (outcomes[static_cast<std::size_t>(i)]) {
            case 'S':
                sources[static_cast<std::size_t>(i)].SetResult(i);
                break;
            case 'F':
                // The message is the argument's index, so the check below can tell whose error
                // came through.
                sources[static_cast<std::size_t>(i)].SetException(
                    std::make_exception_ptr(std::runtime_error(std::to_string(i))));
                break;
            default:
                sources[static_cast<std::size_t>(i)].SetCanceled();
                break;
        }
    }

    ASSERT_TRUE(all.IsCompleted());
    ASSERT_TRUE(mixed.IsCompleted());
    switch (c.expected) {
        case 'S':
            EXPECT_TRUE(all.IsCompletedSuccessfully());
            EXPECT_TRUE(mixed.IsCompletedSuccessfully());
            break;
        case 'C':
            EXPECT_TRUE(all.IsCanceled());
            EXPECT_TRUE(mixed.IsCanceled());
            EXPECT_THROW(all.Get(), errors::OperationCanceledError);
            break;
        case 'F':
            EXPECT_TRUE(all.IsFaulted());
            EXPECT_TRUE(mixed.IsFaulted());
            for (const std::exception_ptr& e : {all.Exception(), mixed.Exception()}) {
                try {
                    std::rethrow_exception(e);
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(error.what(), std::to_string(c.expected_error_from));
                }
            }
            break;
    }
}

// In "TwoErrorsAfterAValue", task 2 fails first, but task 1 stands earlier in the list, so its
// error "1" is expected. An expected index of -1 marks rows without an error, where it is not
// read.
INSTANTIATE_TEST_SUITE_P(Combinations, WhenAllOutcomeTest,
                         testing::Values(Combination{"AllValues", "SSS", {2, 1, 0}, 'S', -1},
                                         Combination{"LaterErrorFirst", "FF", {1, 0}, 'F', 0},
                                         Combination{"TwoErrorsAfterAValue", "SFF", {2, 0, 1}, 'F', 1},
                                         Combination{"ErrorOutranksEarlierCancel", "CF", {1, 0}, 'F', 1},
                                         Combination{"ErrorBeforeCancel", "FC", {1, 0}, 'F', 0},
                                         Combination{"CancelAmongValues", "SCS", {0, 1, 2}, 'C', -1},
                                         Combination{"TwoCancels", "CSC", {2, 1, 0}, 'C', -1}),
                         [](const testing::TestParamInfo<Combination>& info) { return info.param.name; });

TEST(WhenAllTest, MixesResultTypes) {
    TaskCompletionSource<std::string> text;
    TaskCompletionSource<> done;
    // The string and int tasks are wrapped to drop their values, while the void task goes into the
    // list as it is. The int is complete from the start.
    Task<> all = WhenAll(text.GetTask(), Task<int>::FromResult(1), done.GetTask());
    text.SetResult("x");
    EXPECT_FALSE(all.IsCompleted());
    done.SetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace platform::async
