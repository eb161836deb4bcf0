/*
 * Checks how a timing tree grows as sections are opened, stopped, run in parallel or ignored. Most
 * tests call Setup(true) to give the flow its tree, open sections through guards or handles, move
 * the manual clock with Advance, and compare the finished sections as text from Outline. A new
 * section goes under the flow's current node, so tests that need siblings or branches capture a
 * FlowContext and enter it again in a scope. Work queued on the manual pool waits for
 * pool.RunAll(), so the order of Advance, SetResult and RunAll decides the recorded times. The
 * last test uses real threads instead.
 */
#include "common/diagnostics/stopwatch_hierarchy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/diagnostics/stopwatch_test_fixture.h"
#include "platform/async/cancellation.h"
#include "platform/async/executor.h"
#include "platform/async/run.h"
#include "platform/async/when_all.h"
#include "platform/errors/errors.h"

namespace common::diagnostics {
namespace {

using platform::async::CancellationTokenSource;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::errors::InvalidOperationError;
using testing::ElementsAre;

// The finished sections as "name ms" lines, depth shown by indentation.
std::string Outline(const StopwatchHierarchyDataNode& node, int depth = 0) {
    std::string out;
    // Starts at the children, so the node passed in is never printed itself. Each child needs a
    // name and a non-null children array, as both are dereferenced without a check.
    for (const StopwatchHierarchyDataNode& child : *node.Children()) {
        out += std::string(2 * depth, ' ') + *child.Name() + " " +
               std::to_string(child.TimeElapsed().RoundedMilliseconds()) + "\n";
        out += Outline(child, depth + 1);
    }
    return out;
}

// The name given to Summarize belongs to the top record, which the other overload leaves out, so
// it never reaches the expected texts.
std::string Outline(const StopwatchHierarchy& tree) { return Outline(tree.Summarize("test")); }

std::vector<std::string> TopNames(const StopwatchHierarchy& tree) {
    std::vector<std::string> names;
    // Held in a local because Children() returns a reference into the record: looping over a
    // temporary summary would leave that reference dangling.
    const StopwatchHierarchyDataNode summary = tree.Summarize("test");
    for (const auto& child : *summary.Children()) names.push_back(*child.Name());
    return names;
}

using StopwatchHierarchyTest = StopwatchTest;

Task<std::string> Fetch(Task<std::string> answer) {
    // The guard lives in the coroutine's frame, so the section stays open across the co_await and
    // its time includes the wait for `answer`.
    auto section = StopwatchHierarchy::Current()->NewDisposable("Started");
    co_return co_await answer;
}

TEST_F(StopwatchHierarchyTest, DefaultTreeRecordsNothing) {
    const auto tree = StopwatchHierarchy::Current();
    EXPECT_FALSE(tree->Enabled());
    // With no tree set up in this flow, Setup(false) hands back the same object as Current()
    // instead of making a new one.
    EXPECT_EQ(StopwatchHierarchy::Setup(false), tree);

    EXPECT_TRUE(tree->New("A").IsEmpty());
    EXPECT_TRUE(tree->Parallel().IsEmpty());
    EXPECT_TRUE(tree->Ignore().IsEmpty());
    {
        // These guards also leave scope with empty handles, so their destructors are exercised
        // along with the checks below.
        auto a = tree->NewDisposable("A");
        auto p = tree->ParallelDisposable();
        auto i = tree->IgnoreDisposable();
        EXPECT_TRUE(a.Handle().IsEmpty());
        EXPECT_TRUE(p.Handle().IsEmpty());
        EXPECT_TRUE(i.Handle().IsEmpty());
    }
    const StopwatchHierarchyHandle empty = tree->New("B");
    empty.Start();
    empty.Stop();
    empty.Stop();  // an empty handle never complains

    EXPECT_FALSE(tree->HasContent());
    EXPECT_EQ(tree->TotalTimeElapsed(), TimeSpan::Zero());
    EXPECT_EQ(tree->Name(), std::nullopt);
    EXPECT_EQ(tree->Serialize(), "");
}

TEST_F(StopwatchHierarchyTest, SetupMakesTheFlowsTree) {
    const auto tree = StopwatchHierarchy::Setup(true);
    EXPECT_TRUE(tree->Enabled());
    EXPECT_EQ(StopwatchHierarchy::Current(), tree);
    EXPECT_FALSE(tree->HasContent());

    // Disabled setup keeps the flow's tree.
    EXPECT_FALSE(StopwatchHierarchy::Setup(false)->Enabled());
    // The two calls differ on purpose: Setup(false) returned a disabled tree, while Current()
    // still gives the enabled one.
    EXPECT_EQ(StopwatchHierarchy::Current(), tree);

    // A started section counts as content, finished or not.
    const auto running = tree->New("A");
    EXPECT_TRUE(tree->HasContent());

    // A second enabled setup replaces it for this flow.
    EXPECT_NE(StopwatchHierarchy::Setup(true), tree);
}

TEST_F(StopwatchHierarchyTest, SectionNames) {
    struct Case {
        std::string given;
        std::string stored;
    };
    const Case cases[] = {
        {"", "Unnamed"},
        {"   ", "Unnamed"},
        {"\t\r\n", "Unnamed"},
        {"\u3000\u00a0", "Unnamed"},
        {"  A  ", "A"},
        {"A B", "A B"},
        {"\u2003Load\u2028", "Load"},
        {"\xff", "\xff"},  // not white space, kept as it is
    };
    const auto tree = StopwatchHierarchy::Setup(true);
    for (const Case& c : cases) {
        // The guard closes at the end of each pass, which makes the root current again. The
        // sections therefore become siblings in case order, and TopNames can be compared with the
        // table directly.
        auto section = tree->NewDisposable(c.given);
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.stored);
    EXPECT_EQ(TopNames(*tree), expected);
}

TEST_F(StopwatchHierarchyTest, TotalOfTwoFinishedAndOneRunning) {
    const auto tree = StopwatchHierarchy::Setup(true);
    // Three top-level sections, each in a flow of its own that starts at the root.
    const auto root_flow = platform::async::FlowContext::Capture();
    // Declared outside the scopes so that the section can be stopped long after the flow that
    // opened it has been left.
    StopwatchHierarchyHandle running;
    {
        platform::async::FlowContextScope flow{root_flow};
        Section("Ten", 10);
    }
    {
        platform::async::FlowContextScope flow{root_flow};
        // A plain handle, not a guard: leaving the scope must not stop this section.
        running = tree->New("Running");
        running.Start();
    }
    {
        platform::async::FlowContextScope flow{root_flow};
        Section("Twenty", 20);
    }
    // 10 + 20 = 30. Running has been open since time 10, but an unfinished section adds nothing to
    // the total and is missing from the outline.
    EXPECT_EQ(tree->TotalTimeElapsed(), Ms(30));
    EXPECT_EQ(tree->Name(), "Ten");
    EXPECT_EQ(Outline(*tree), "Ten 10\nTwenty 20\n");
    // Started at 10 and stopped at 30, so it records 20. It appears between the others because the
    // order is that of opening, not of finishing.
    running.Stop();
    EXPECT_EQ(Outline(*tree), "Ten 10\nRunning 20\nTwenty 20\n");
}

TEST_F(StopwatchHierarchyTest, StartAndStopOutOfOrderFail) {
    const auto tree = StopwatchHierarchy::Setup(true);
    const StopwatchHierarchyHandle a = tree->New("A");
    // New alone does not start the section, so stopping it at this point is already an error.
    EXPECT_THAT([&] { a.Stop(); },
                testing::ThrowsMessage<InvalidOperationError>("Cannot stop a StopwatchHierarchyHandle that is not running"));
    a.Start();
    Advance(3);
    // Had this failed call reset the start time, the Stop below would record 0 instead of 3.
    EXPECT_THAT([&] { a.Start(); },
                testing::ThrowsMessage<InvalidOperationError>(
                    "Cannot start a StopwatchHierarchyHandle again once it has been started or stopped"));
    a.Stop();
    // Moves the clock so that a second Stop which measured again would show up as 7 instead of 3.
    Advance(4);
    EXPECT_THROW(a.Stop(), InvalidOperationError);
    EXPECT_THROW(a.Start(), InvalidOperationError);
    EXPECT_EQ(Outline(*tree), "A 3\n");  // the failures changed nothing

    // A guard disposed by hand reports a second dispose, and its destructor stays quiet.
    {
        auto b = tree->NewDisposable("B");
        Advance(2);
        b.Dispose();
        Advance(1);
        // The extra millisecond before this call would turn B into 3 if the second dispose were
        // recorded.
        EXPECT_THROW(b.Dispose(), InvalidOperationError);
    }
    EXPECT_EQ(Outline(*tree), "A 3\nB 2\n");
}

TEST_F(StopwatchHierarchyTest, SectionsNestWhileOpen) {
    const auto tree = StopwatchHierarchy::Setup(true);
    // Section advances its own time after running its inner part, so the times add up from the
    // inside: Parse 1, Read 3 + 1 = 4, Check 2, Load 12 + 4 + 2 = 18.
    Section("Load", 12, [&] {
        Section("Read", 3, [&] { Section("Parse", 1); });
        Section("Check", 2);
    });
    Section("Save", 7);
    EXPECT_EQ(Outline(*tree), "Load 18\n  Read 4\n    Parse 1\n  Check 2\nSave 7\n");
}

TEST_F(StopwatchHierarchyTest, StoppingAnOuterSectionKeepsTheInnerCurrent) {
    const auto tree = StopwatchHierarchy::Setup(true);
    const auto outer = tree->NewDisposable("Outer");
    const auto inner = tree->NewDisposable("Inner");
    Advance(1);
    // Stops through the handle, leaving the guard in place: when the test ends, its destructor
    // meets a section that is already stopped. Outer is fixed at 1 here, although sections are
    // still added below it afterwards.
    outer.Handle().Stop();
    Section("Later", 1);  // still under Inner
    inner.Handle().Stop();
    Section("After", 1);  // Inner's parent, Outer, is current again
    EXPECT_EQ(Outline(*tree), "Outer 1\n  Inner 2\n    Later 1\n  After 1\n");
}

// Branches run as flows of their own, all opened at time 0 and each finished
// after its own time.
struct ParallelCase {
    const char* label;
    std::vector<int> branch_ms;  // -1: never finishes
    std::string outline;         // the tree after the section ended
    // GoogleTest finds this by argument-dependent lookup and prints the label for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ParallelCase& c, std::ostream* os) { *os << c.label; }
};

class ParallelSectionTest : public StopwatchTest, public testing::WithParamInterface<ParallelCase> {};

TEST_P(ParallelSectionTest, KeepsTheLongestFinishedBranch) {
    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto batch = tree->NewDisposable("Batch");
        const StopwatchHierarchyHandleParallel parallel = tree->Parallel();
        std::vector<TaskCompletionSource<>> gates(GetParam().branch_ms.size());
        std::vector<Task<>> branches;
        for (std::size_t i = 0; i < gates.size(); ++i) {
            // Each branch runs as far as its gate during this call. The section it opens is
            // current only in the branch's own flow, so the next branch lands beside it under the
            // parallel node, not inside it.
            branches.push_back(Branch("B" + std::to_string(i), gates[i].GetTask()));
        }
        std::vector<std::pair<int, std::size_t>> finish;
        for (std::size_t i = 0; i < gates.size(); ++i) {
            // A branch with -1 never gets its gate completed and is still open when the parallel
            // section ends.
            if (GetParam().branch_ms[i] >= 0) finish.emplace_back(GetParam().branch_ms[i], i);
        }
        std::stable_sort(finish.begin(), finish.end());
        int now = 0;
        for (const auto& [ms, i] : finish) {
            // Advances by the difference from the previous finish, as all branches started at 0.
            // For {5, 9, 9} the steps are 5, 4 and 0.
            Advance(ms - now);
            now = ms;
            // No pool.RunAll() follows, so the expected times depend on the branch resuming and
            // closing its section within this call, before the clock moves again.
            gates[i].SetResult();
        }
        parallel.End();
        Section("AfterEnd", 1);  // the parallel section's parent is current again
        // Fills Batch up to 100 whatever the branches took: for {5, 9, 9} that is 9 + 1 + 90.
        // Branch times must stay at 99 or below, or the clock would be moved backwards.
        Advance(100 - now - 1);
    }
    EXPECT_EQ(Outline(*tree), GetParam().outline);
}

// The kept branch gets one plus sign for each other finished branch, up to six; beyond that a
// single "~" follows. Seven finished branches give "++++++", eight and nine both give "++++++~",
// and one alone gets no mark. Equal times keep the branch opened first, which here also finished
// first: {5, 9, 9} keeps B1, not B2.
INSTANTIATE_TEST_SUITE_P(
    Branches, ParallelSectionTest,
    testing::Values(ParallelCase{"One", {4}, "Batch 100\n  B0 4\n  AfterEnd 1\n"},
                    ParallelCase{"FiveNineNine", {5, 9, 9}, "Batch 100\n  B1++ 9\n  AfterEnd 1\n"},
                    ParallelCase{"LongestLast", {2, 3, 1}, "Batch 100\n  B1++ 3\n  AfterEnd 1\n"},
                    ParallelCase{"Seven", {1, 1, 1, 1, 1, 1, 1}, "Batch 100\n  B0++++++ 1\n  AfterEnd 1\n"},
                    ParallelCase{"Eight", {1, 1, 1, 1, 1, 1, 1, 8}, "Batch 100\n  B7++++++~ 8\n  AfterEnd 1\n"},
                    ParallelCase{"Nine", {9, 1, 1, 1, 1, 1, 1, 1, 1}, "Batch 100\n  B0++++++~ 9\n  AfterEnd 1\n"},
                    // Unfinished branches count for nothing, not even a plus sign.
                    ParallelCase{"SomeUnfinished", {-1, 3, -1, 2}, "Batch 100\n  B1+ 3\n  AfterEnd 1\n"},
                    ParallelCase{"NoneFinished", {-1, -1}, "Batch 100\n  AfterEnd 1\n"},
                    ParallelCase{"NoBranches", {}, "Batch 100\n  AfterEnd 1\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StopwatchHierarchyTest, LongestBranchBringsItsSubtree) {
    const auto tree = StopwatchHierarchy::Setup(true);
    const auto parallel = tree->Parallel();
    // Captured after Parallel(), so entering this context makes the parallel node current and both
    // sections below count as its branches.
    const auto flow = platform::async::FlowContext::Capture();
    {
        platform::async::FlowContextScope branch{flow};
        Section("Short", 1, [&] { Section("Gone", 1); });
    }
    {
        platform::async::FlowContextScope branch{flow};
        // Long takes 5 + 2 = 7 and beats Short with 1 + 1 = 2. Short survives only as the plus
        // sign; its subsection Gone disappears with it and is not counted separately.
        Section("Long", 5, [&] { Section("Kept", 2); });
    }
    parallel.End();
    EXPECT_EQ(Outline(*tree), "Long+ 7\n  Kept 2\n");

    // Ending it again changes nothing.
    parallel.End();
    EXPECT_EQ(Outline(*tree), "Long+ 7\n  Kept 2\n");
}

TEST_F(StopwatchHierarchyTest, EmptyParallelSectionIsRemoved) {
    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto parallel = tree->ParallelDisposable();
        // An open parallel section is content even before it has a branch, so ending it has to
        // take the node out again.
        EXPECT_TRUE(tree->HasContent());
    }
    EXPECT_FALSE(tree->HasContent());
    Section("Next", 1);  // the root is current again
    EXPECT_EQ(Outline(*tree), "Next 1\n");
}

TEST_F(StopwatchHierarchyTest, IgnoredSectionsRecordNothing) {
    const auto tree = StopwatchHierarchy::Setup(true);
    {
        auto outer = tree->NewDisposable("Outer");
        {
            auto ignore = tree->IgnoreDisposable();
            // The outermost ignore needs a real handle, because ending it must make Outer current
            // again.
            EXPECT_FALSE(ignore.Handle().IsEmpty());
            const StopwatchHierarchyHandle hidden = tree->New("Hidden");
            EXPECT_TRUE(hidden.IsEmpty());
            hidden.Start();
            hidden.Stop();
            { auto guard = tree->NewDisposable("HiddenToo"); }
            EXPECT_TRUE(tree->Parallel().IsEmpty());
            // Nested: an empty handle; ending it leaves the outer ignore current.
            {
                auto nested = tree->IgnoreDisposable();
                EXPECT_TRUE(nested.Handle().IsEmpty());
            }
            EXPECT_TRUE(tree->New("StillHidden").IsEmpty());
            // Flows started inside see the ignored section too.
            const Task<> started = platform::async::Run([] {
                // Run carries the caller's flow into the task, so Current() finds the same tree
                // with the ignored node as its current one.
                auto section = StopwatchHierarchy::Current()->NewDisposable("FromTask");
                EXPECT_TRUE(section.Handle().IsEmpty());
            });
            // The manual pool runs the task here, while the ignore is still open, so that Get
            // below finds it finished.
            pool.RunAll();
            started.Get();
        }
        Section("Visible", 1);  // ending the ignore made Outer current again
        // Outer is 1 from Visible plus this 1; the hidden sections never moved the clock.
        Advance(1);
    }
    EXPECT_EQ(Outline(*tree), "Outer 2\n  Visible 1\n");
}

TEST_F(StopwatchHierarchyTest, EndingAnIgnoreThatIsNotCurrentDoesNothing) {
    const auto tree = StopwatchHierarchy::Setup(true);
    const StopwatchHierarchyHandleIgnore ignore = tree->Ignore();
    {
        // Another flow's current node is the root: the ignore is not its own to end.
        platform::async::FlowContextScope other{platform::async::FlowContext()};
        // End acts only when the ignored node is current in the calling flow, which it is not in
        // this scope.
        ignore.End();
    }
    EXPECT_TRUE(tree->New("Hidden").IsEmpty());
    ignore.End();
    // By now the first End has made the root current, so the same condition turns this repeat into
    // a no-op.
    ignore.End();
    Section("Shown", 1);
    EXPECT_EQ(Outline(*tree), "Shown 1\n");
}

TEST_F(StopwatchHierarchyTest, AFlowWithoutACurrentNodeRecordsNothing) {
    const auto tree = StopwatchHierarchy::Setup(true);
    platform::async::FlowContextScope stranger{platform::async::FlowContext()};
    EXPECT_FALSE(StopwatchHierarchy::Current()->Enabled());
    // The tree itself is still enabled, but this flow has no current node to attach a section to,
    // so the handles come back empty and reading text adds nothing.
    EXPECT_TRUE(tree->New("A").IsEmpty());
    EXPECT_TRUE(tree->Parallel().IsEmpty());
    EXPECT_TRUE(tree->Ignore().IsEmpty());
    tree->Deserialize("A!1");
    EXPECT_FALSE(tree->HasContent());
}

TEST_F(StopwatchHierarchyTest, RunTaskIgnoreHidesTheWork) {
    const auto tree = StopwatchHierarchy::Setup(true);
    auto outer = tree->NewDisposable("Outer");

    Task<int> value = StopwatchHierarchy::RunTaskIgnore([]() -> Task<int> {
        auto section = StopwatchHierarchy::Current()->NewDisposable("Hidden");
        EXPECT_TRUE(section.Handle().IsEmpty());
        co_return 7;
    });
    bool ran = false;
    Task<> action = StopwatchHierarchy::RunTaskIgnore([&ran] {
        ran = StopwatchHierarchy::Current()->New("Hidden").IsEmpty();
    });
    // A task the caller started records in the caller's tree; only the wait is ignored.
    TaskCompletionSource<std::string> gate;
    // The argument is evaluated first, in the caller's flow: Fetch opens Started under Outer
    // before RunTaskIgnore is entered.
    Task<std::string> waited = StopwatchHierarchy::RunTaskIgnore(Fetch(gate.GetTask()));

    EXPECT_FALSE(value.IsCompleted());  // nothing runs before the pool does
    pool.RunAll();
    EXPECT_EQ(value.Get(), 7);
    action.Get();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(waited.IsCompleted());
    Advance(2);
    gate.SetResult("done");
    // A second run is needed because the gate was completed after the first one, and the wrapped
    // wait still has to finish.
    pool.RunAll();
    EXPECT_EQ(waited.Get(), "done");
    // Closed by hand, as Outline shows finished sections only. Outer and Started were both opened
    // at 0 and closed at 2.
    outer.Dispose();
    EXPECT_EQ(Outline(*tree), "Outer 2\n  Started 2\n");
}

TEST_F(StopwatchHierarchyTest, RunTaskIgnoreFailuresReachTheCaller) {
    const auto tree = StopwatchHierarchy::Setup(true);
    auto outer = tree->NewDisposable("Outer");

    Task<> throwing_action = StopwatchHierarchy::RunTaskIgnore([] {
        auto section = StopwatchHierarchy::Current()->NewDisposable("Hidden");
        throw std::logic_error("action failed");
    });
    Task<int> faulted_task = StopwatchHierarchy::RunTaskIgnore([]() -> Task<int> {
        throw std::runtime_error("task failed");
        // Never reached, but it makes the lambda a coroutine, so the exception is stored in the
        // returned task instead of leaving the call directly.
        co_return 1;
    });
    pool.RunAll();
    EXPECT_THAT([&] { throwing_action.Get(); }, testing::ThrowsMessage<std::logic_error>("action failed"));
    EXPECT_THAT([&] { faulted_task.Get(); }, testing::ThrowsMessage<std::runtime_error>("task failed"));

    // The caller's current node is still Outer.
    Section("Next", 1);
    outer.Dispose();
    EXPECT_EQ(Outline(*tree), "Outer 1\n  Next 1\n");
}

TEST_F(StopwatchHierarchyTest, RunTaskIgnoreWithACancelledToken) {
    const auto tree = StopwatchHierarchy::Setup(true);
    CancellationTokenSource source;
    source.Cancel();
    bool ran = false;
    // The token is cancelled before the work is queued, so neither callable may run, even once the
    // pool does.
    Task<> action = StopwatchHierarchy::RunTaskIgnore([&ran] { ran = true; }, source.Token());
    Task<int> work = StopwatchHierarchy::RunTaskIgnore(
        [&ran]() -> Task<int> {
            ran = true;
            co_return 1;
        },
        source.Token());
    pool.RunAll();
    EXPECT_TRUE(action.IsCanceled());
    EXPECT_TRUE(work.IsCanceled());
    EXPECT_FALSE(ran);

    // Once the work has begun, the token has no effect: queued work that has
    // not begun is still cancelled.
    CancellationTokenSource later;
    Task<> queued = StopwatchHierarchy::RunTaskIgnore([&ran] { ran = true; }, later.Token());
    // Relies on the pool running work in the order it was queued: `queued` finishes first, `begun`
    // cancels the token from inside and still succeeds, and `queued_after` then finds the token
    // cancelled.
    Task<> begun = StopwatchHierarchy::RunTaskIgnore([&later] { later.Cancel(); }, later.Token());
    Task<> queued_after = StopwatchHierarchy::RunTaskIgnore([&ran] { ran = true; }, later.Token());
    pool.RunAll();
    EXPECT_TRUE(queued.IsCompletedSuccessfully());
    EXPECT_TRUE(begun.IsCompletedSuccessfully());
    EXPECT_TRUE(queued_after.IsCanceled());
    EXPECT_TRUE(ran);
}

// Real threads: branches append to one parallel node and to their own
// sections while the test thread reads the tree (ThreadSanitizer checks this).
TEST(StopwatchHierarchyThreads, SixteenConcurrentBranches) {
    platform::time::ManualClock clock;  // every section takes 0 ms
    platform::time::ScopedClockOverride use_clock(clock);
    // Eight threads for sixteen branches, so some branches start only after others have ended. The
    // override below is declared later and is therefore undone before this pool is destroyed.
    platform::async::ThreadPool threads(8);
    platform::async::ScopedDefaultThreadPool use(threads);
    const auto tree = StopwatchHierarchy::Setup(true);
    std::vector<Task<>> branches;
    {
        auto batch = tree->NewDisposable("Batch");
        const auto parallel = tree->Parallel();
        for (int i = 0; i < 16; ++i) {
            branches.push_back(platform::async::Run([i] {
                const auto current = StopwatchHierarchy::Current();
                auto branch = current->NewDisposable("Branch" + std::to_string(i));
                for (int j = 0; j < 20; ++j) {
                    auto step = current->NewDisposable("Step");
                    // Adds a finished Remote of 1 ms with an Inner of 0 ms under the open Step,
                    // without moving the clock.
                    current->Deserialize("Remote!1:Inner!0;");
                }
            }));
        }
        const Task<> all = platform::async::WhenAll(branches);
        // Reads the whole tree over and over while the branches append to it; the results are
        // dropped, as only the concurrent access matters.
        while (!all.IsCompleted()) {
            (void)tree->Serialize();
            (void)tree->Summarize("reading");
            (void)tree->TotalTimeElapsed();
            std::this_thread::yield();
        }
        // Rethrows a failure from any branch. All sixteen have finished before End, which is why
        // the kept name must carry six plus signs and "~".
        all.Get();
        parallel.End();
    }
    const auto summary = tree->Summarize("done");
    ASSERT_EQ(summary.Children()->size(), 1u);
    const auto& batch = summary.Children()->front();
    ASSERT_EQ(batch.Children()->size(), 1u);
    const auto& kept = batch.Children()->front();
    // With all branches at 0 ms, the winner depends on how the threads were scheduled, so any
    // branch number is accepted.
    EXPECT_THAT(*kept.Name(), testing::MatchesRegex("Branch[0-9]+\\+\\+\\+\\+\\+\\+~"));
    ASSERT_EQ(kept.Children()->size(), 20u);
    // Time outside the subsections: Step has 0 - 1 = -1, since its child came from text and not
    // from the clock, and Remote has 1 - 0 = +1.
    for (const auto& step : *kept.Children()) EXPECT_EQ(step.ToString(), "Step  0  (-1)\n  Remote  1  (+1)\n    Inner  0");
}

}  // namespace
}  // namespace common::diagnostics
