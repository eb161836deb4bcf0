/*
 * Checks that Count tests elements in turn, totals those that pass and reports failures through
 * its task. Completed tasks let a count run straight through, while a TaskCompletionSource holds
 * it suspended until the test supplies the answer.
 */
#include "common/extensions/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/async/task.h"

namespace common::extensions {
namespace {

using platform::async::Task;
using platform::async::TaskCompletionSource;

TEST(CountAsync, EmptySequenceNeverCallsTheEvaluator) {
    int calls = 0;
    const Task<std::int32_t> count = Count(std::vector<int>{}, [&](int) {
        ++calls;
        return Task<bool>::FromResult(true);
    });
    EXPECT_EQ(count.Get(), 0);
    EXPECT_EQ(calls, 0);
}

TEST(CountAsync, CountsTheElementsThatPass) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    const auto even = [](int n) { return Task<bool>::FromResult(n % 2 == 0); };
    EXPECT_EQ(Count(numbers, even).Get(), 3);
    // The view refers to numbers without copying it, so numbers has to outlive the count.
    EXPECT_EQ(Count(std::views::all(numbers), even).Get(), 3);
}

TEST(CountAsync, TestsOneElementAtATime) {
    std::vector<TaskCompletionSource<bool>> pending;
    pending.reserve(3);  // sources stay put while their continuations run
    const Task<std::int32_t> count = Count(std::vector<int>{10, 20, 30}, [&](int) {
        pending.emplace_back();
        return pending.back().GetTask();
    });
    // Count starts running when called and stops at the first unfinished test, so one source
    // exists already.
    ASSERT_EQ(pending.size(), 1u);  // the second waits for the first
    // The count resumes inside SetResult, so the evaluator has added the next source by the time
    // the call returns.
    pending[0].SetResult(true);
    ASSERT_EQ(pending.size(), 2u);
    pending[1].SetResult(false);
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_FALSE(count.IsCompleted());
    pending[2].SetResult(true);
    ASSERT_TRUE(count.IsCompleted());
    EXPECT_EQ(count.Get(), 2);
}

TEST(CountAsync, EvaluatorErrorsFailTheCountAndReleaseTheSequence) {
    auto element = std::make_shared<int>(1);
    // The return type must be written out: a body that only throws would deduce void and fail
    // Count's constraint.
    const auto throwing = [](const std::shared_ptr<int>&) -> Task<bool> { throw std::runtime_error("thrown"); };
    const auto faulting = [](const std::shared_ptr<int>&) {
        return Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("faulted")));
    };
    for (int i = 0; i < 2; ++i) {
        const Task<std::int32_t> count = i == 0 ? Count(std::vector{element, element}, throwing)
                                                : Count(std::vector{element, element}, faulting);
        ASSERT_TRUE(count.IsFaulted());
        EXPECT_THROW(count.Get(), std::runtime_error);
        // The task is still alive here, so the elements were released when the operation ended,
        // not when its task was destroyed.
        EXPECT_EQ(element.use_count(), 1);  // the operation's copy is gone
    }

    TaskCompletionSource<bool> later;
    const Task<std::int32_t> count = Count(std::vector{element}, [&](const auto&) { return later.GetTask(); });
    // One reference is the local variable, the other the vector kept by the suspended operation.
    EXPECT_EQ(element.use_count(), 2);
    later.SetException(std::make_exception_ptr(std::logic_error("late")));
    EXPECT_THROW(count.Get(), std::logic_error);
    EXPECT_EQ(element.use_count(), 1);
}

}  // namespace
}  // namespace common::extensions
