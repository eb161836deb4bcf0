/*
 * Checks how a group waits for its operations, combines their statuses and times them. The tests
 * hold the operations open with completion sources, so they decide the order of completion and can
 * look at the group halfway. Where timing matters, a tree is set up before the group, since the
 * group opens its parallel section on the tree current at its creation. Time moves only through
 * the fixture's Advance and Section, which makes the serialized trees exact. The last test uses
 * pool threads instead and compares only names.
 */
#include "network/core/status_tasks/request_status_task_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_test_fixture.h"
#include "platform/async/executor.h"
#include "platform/async/run.h"

namespace network::core::status_tasks {
namespace {

using common::diagnostics::StopwatchHierarchy;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::async::TaskCompletionSource;

// Gives each status one key of its own, so a test can tell whose values reached the combined
// result.
RequestStatus Status(int code, const char* key, int value) {
    RequestStatus status(static_cast<RequestStatusCode>(code));
    status.SetValue(key, value);
    return status;
}

// An operation that times itself as `name` until `answer` arrives.
template <class R>
Task<R> Operation(std::string name, Task<R> answer) {
    // Opened before the wait, so it hangs under the node current at the call. It lives in the
    // coroutine and closes when `answer` arrives, with a result, an error or a cancellation.
    auto section = StopwatchHierarchy::Current()->NewDisposable(name);
    co_return co_await answer;
}

using RequestStatusTaskGroupTest = common::diagnostics::StopwatchTest;

// With nothing to wait for, SendAsync is complete on return and combining no statuses gives OK.
// The open section counts as content until SendAsync ends it; being empty, it then leaves nothing
// behind.
TEST_F(RequestStatusTaskGroupTest, NoOperationsSucceedAndLeaveNoSection) {
    const auto tree = StopwatchHierarchy::Setup(true);
    RequestStatusTaskGroup group;
    EXPECT_TRUE(tree->HasContent());  // the open parallel section
    const Task<RequestStatus> sent = group.SendAsync();
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_EQ(sent.Get().Code(), RequestStatusCode::OK);
    EXPECT_FALSE(sent.Get().HasValues());
    EXPECT_FALSE(tree->HasContent());
}

TEST_F(RequestStatusTaskGroupTest, FirstFailureInOrderOfAdditionDecides) {
    TaskCompletionSource<RequestStatus> ok, not_found, server_error;
    // The group is a temporary and is gone after this statement. `sent` can still finish because
    // SendAll takes the entries and the handle by value.
    const Task<RequestStatus> sent = RequestStatusTaskGroup::Create()
                                         .Add(ok.GetTask())
                                         .Add(not_found.GetTask())
                                         .Add(server_error.GetTask())
                                         .SendAsync();
    // Completion order is not addition order.
    server_error.SetResult(Status(500, "c", 3));
    not_found.SetResult(Status(404, "b", 2));
    // Two of three are done, both with failures, yet the group still waits for the first.
    EXPECT_FALSE(sent.IsCompleted());
    ok.SetResult(Status(200, "a", 1));

    const RequestStatus result = sent.Get();
    // 404 wins over 500 because it was added earlier, although it completed later. The values of
    // all three statuses are merged, including those of the success.
    EXPECT_EQ(result.Code(), RequestStatusCode::HttpNotFound);
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(result.TryGetValue("a", a));
    EXPECT_TRUE(result.TryGetValue("b", b));
    EXPECT_TRUE(result.TryGetValue("c", c));
    EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 2, 3));
}

TEST_F(RequestStatusTaskGroupTest, OutputSlotsKeepTheOperations) {
    TaskCompletionSource<RequestStatus> plain;
    TaskCompletionSource<std::pair<RequestStatus, std::string>> pair;
    TaskCompletionSource<std::tuple<RequestStatus, int, std::vector<int>>> triple;
    Task<RequestStatus> plain_out;
    Task<std::pair<RequestStatus, std::string>> pair_out;
    Task<std::tuple<RequestStatus, int, std::vector<int>>> triple_out;

    RequestStatusTaskGroup group;
    group.Add(plain.GetTask(), plain_out)
        .Add(pair.GetTask(), pair_out)
        .Add(triple.GetTask(), triple_out);
    // The slot refers to the same operation as the group does, so it can be read later without
    // running anything twice.
    EXPECT_EQ(plain_out, plain.GetTask());
    EXPECT_EQ(pair_out, pair.GetTask());
    EXPECT_EQ(triple_out, triple.GetTask());

    const Task<RequestStatus> sent = group.SendAsync();
    plain.SetResult(RequestStatus::SUCCESS);
    pair.SetResult(std::make_pair(RequestStatus(RequestStatusCode::NoChange), std::string("team")));
    triple.SetResult(std::make_tuple(RequestStatus::SUCCESS, 7, std::vector<int>{1, 2}));
    // The pair brings NoChange, which counts as a success, so the combined code is still OK. The
    // statuses are taken from the first item of the pair and of the triple.
    EXPECT_EQ(sent.Get().Code(), RequestStatusCode::OK);
    EXPECT_EQ(pair_out.Get().second, "team");
    EXPECT_EQ(std::get<1>(triple_out.Get()), 7);

    // Sending again waits for the same operations and combines them again.
    EXPECT_EQ(group.SendAsync().Get().Code(), RequestStatusCode::OK);
}

TEST_F(RequestStatusTaskGroupTest, TimesItsOperationsAsParallelBranches) {
    const auto tree = StopwatchHierarchy::Setup(true);
    TaskCompletionSource<RequestStatus> early, five, nine, also_nine;
    {
        auto outer = tree->NewDisposable("Outer");
        // Starts before the group exists, so it hangs directly under Outer and is listed beside
        // the parallel section.
        const Task<RequestStatus> before = Operation("Early", early.GetTask());  // not a branch
        RequestStatusTaskGroup group;
        group.Add(Operation("Five", five.GetTask()))
            .Add(Operation("Nine", nine.GetTask()))
            .Add(Operation("AlsoNine", also_nine.GetTask()));
        const Task<RequestStatus> sent = group.SendAsync();
        Advance(5);
        five.SetResult(RequestStatus::SUCCESS);
        Advance(4);
        nine.SetResult(RequestStatus::SUCCESS);
        also_nine.SetResult(RequestStatus::SUCCESS);
        early.SetResult(RequestStatus::SUCCESS);
        EXPECT_EQ(sent.Get().Code(), RequestStatusCode::OK);

        // The creating flow still has the ended section as its current node,
        // so what it opens now reaches no summary.
        Section("AfterSend", 1);
    }
    // Outer lasts 5 + 4 + 1 = 10, the last unit coming from AfterSend, which is not listed. Early
    // ran for 9. Of the three branches only the longest is named, with one plus sign for each of
    // the other two; Nine and AlsoNine tie at 9, and the one added first is shown.
    EXPECT_EQ(tree->Serialize(), "Outer!10:Early!9,Nine++!9;");
}

// The second operation fails before the first does, yet the error reported is "first", since order
// of addition decides. Neither error shows before "Ok" is done.
TEST_F(RequestStatusTaskGroupTest, AnErrorSurfacesOnceAllOperationsCompleted) {
    const auto tree = StopwatchHierarchy::Setup(true);
    TaskCompletionSource<RequestStatus> ok, first_error, second_error;
    RequestStatusTaskGroup group;
    group.Add(Operation("Ok", ok.GetTask()))
        .Add(Operation("First", first_error.GetTask()))
        .Add(Operation("Second", second_error.GetTask()));
    const Task<RequestStatus> sent = group.SendAsync();

    second_error.SetException(std::make_exception_ptr(std::runtime_error("second")));
    Advance(2);
    first_error.SetException(std::make_exception_ptr(std::logic_error("first")));
    EXPECT_FALSE(sent.IsCompleted());  // "Ok" is still running
    Advance(1);
    ok.SetResult(RequestStatus::SUCCESS);

    ASSERT_TRUE(sent.IsFaulted());
    EXPECT_THAT([&] { sent.Get(); }, testing::ThrowsMessage<std::logic_error>("first"));
    // The section is ended all the same, keeping the longest branch.
    EXPECT_EQ(tree->Serialize(), "Ok++!3");
}

// SendAll waits before it reads any code, so the cancellation leaves it first and the FAIL status
// is never looked at. The failing operation is not timed, so the tree shows one branch without a
// plus sign.
TEST_F(RequestStatusTaskGroupTest, ACancelledOperationCancelsTheGroup) {
    const auto tree = StopwatchHierarchy::Setup(true);
    TaskCompletionSource<RequestStatus> cancelled, failing;
    RequestStatusTaskGroup group;
    group.Add(Operation("Cancelled", cancelled.GetTask())).Add(failing.GetTask());
    const Task<RequestStatus> sent = group.SendAsync();
    Advance(1);
    cancelled.SetCanceled();
    failing.SetResult(RequestStatus::FAIL);
    EXPECT_TRUE(sent.IsCanceled());
    EXPECT_EQ(tree->Serialize(), "Cancelled!1");
}

// Operations on pool threads append their branches while SendAsync ends the
// section on whichever thread completes last (ThreadSanitizer checks this).
TEST(RequestStatusTaskGroupThreads, BranchesOnPoolThreads) {
    // Sixteen operations share eight threads, so branches can open and close at the same time. The
    // pool is declared first and thus outlives its use as the default.
    platform::async::ThreadPool threads(8);
    platform::async::ScopedDefaultThreadPool use(threads);
    const auto tree = StopwatchHierarchy::Setup(true);
    RequestStatusTaskGroup group;
    for (int i = 0; i < 16; ++i) {
        group.Add(platform::async::Run([i] {
            auto section = StopwatchHierarchy::Current()->NewDisposable("Op");
            // A single operation differs, so the combined code shows that its status was read,
            // whichever thread finished last.
            return RequestStatus(i == 11 ? RequestStatusCode::HttpNotFound : RequestStatusCode::OK);
        }));
    }
    EXPECT_EQ(group.SendAsync().Get().Code(), RequestStatusCode::HttpNotFound);
    const auto summary = tree->Summarize("r");
    // Has to stop the test on a mismatch, as front() below needs a child. All sixteen branches are
    // folded into one.
    ASSERT_EQ(summary.Children()->size(), 1u);
    EXPECT_EQ(summary.Children()->front().Name(), "Op++++++~");
}

}  // namespace
}  // namespace network::core::status_tasks
