/*
 * Checks how flow-local values travel through coroutines, started jobs and timers. Four tables of
 * named scenarios, one per rule, feed a single parameterised test, and two separate tests cover
 * the lifetime of snapshots. Scenarios share one slot and steer the timing by hand: a completion
 * source acts as a gate, a virtual timer queue moves only when advanced, and a manual executor
 * holds jobs until drained. Each table scenario must leave the test thread without a value, which
 * the shared test body verifies after it.
 */
#include "platform/async/flow_local.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/run.h"
#include "platform/async/task.h"
#include "platform/async/timer_queue.h"
#include "platform/async/when_all.h"

namespace platform::async {
namespace {

using time::TimeSpan;

// The slot every scenario uses; each test runs in its own process, and each
// scenario starts from an empty flow.
FlowLocal<int>& Slot() {
    // Created on first use and shared by the scenarios, so a value left behind by one would be
    // visible to the next in the same process.
    static FlowLocal<int> slot;
    return slot;
}

// An ordinary function: it shares its caller's flow.
void WriteSync(int value) { Slot().Set(value); }

// Completes `source` from a thread of its own, so the awaiting flow resumes there.
void CompleteElsewhere(TaskCompletionSource<>& source) { std::thread([&source] { source.SetResult(); }).join(); }

// Writes `value`, waits for `gate`, and yields what it sees then.
Task<int> WriteThenAwait(Task<> gate, int value) {
    // This runs during the call itself, before the caller gets the task back, so a leak into the
    // caller's flow would show at once.
    Slot().Set(value);
    co_await gate;
    co_return Slot().Get();
}

// The counterpart of WriteThenAwait: its write happens after the gate, on whichever thread
// completed it.
Task<> AwaitThenWrite(Task<> gate, int value) {
    co_await gate;
    Slot().Set(value);
}

// The co_return makes this a coroutine with a flow of its own, although it never suspends. As a
// plain function it would write into its caller's flow.
Task<> WriteAndReturn(int value) {
    Slot().Set(value);
    co_return;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its table.
struct FlowCase {
    const char* name;
    std::function<void()> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the object's raw bytes.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class FlowLocalRulesTest : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowLocalRulesTest, Holds) {
    GetParam().check();
    // No scenario leaves values on the test thread.
    EXPECT_FALSE(Slot().HasValue());
}

// Rule 1: a value written in a flow, also by an ordinary function it calls, is
// seen by the flow's later code, also after an await that resumed elsewhere.
const FlowCase kSeenLaterInTheFlow[] = {
    {"WrittenInASynchronousCalleeSeenAfterAnAwaitResumedOnAnotherThread",
     [] {
         TaskCompletionSource<> gate;
         // The coroutine lambdas in these tables capture nothing and take what they need as
         // parameters. Parameters are copied into the coroutine frame, whereas captures would stay
         // in the lambda object and could be gone at resumption.
         auto flow = [](Task<> gate) -> Task<std::pair<int, std::thread::id>> {
             WriteSync(7);
             co_await gate;
             co_return std::pair(Slot().Get(), std::this_thread::get_id());
         };
         auto task = flow(gate.GetTask());
         CompleteElsewhere(gate);
         const auto [seen, thread] = task.Get();
         EXPECT_EQ(seen, 7);
         // Proves that the flow really changed threads; otherwise reading 7 would say nothing
         // about values following it.
         EXPECT_NE(thread, std::this_thread::get_id());
     }},
    {"WrittenInTheCoroutineSeenAfterSeveralAwaits",
     [] {
         // Two gates give two resumptions, each on a new thread. The first must bring back 1 and
         // the second the later write, 2.
         TaskCompletionSource<> a;
         TaskCompletionSource<> b;
         auto flow = [](Task<> a, Task<> b) -> Task<std::vector<int>> {
             Slot().Set(1);
             co_await a;
             const int after_first = Slot().Get();
             Slot().Set(2);
             co_await b;
             co_return std::vector<int>{after_first, Slot().Get()};
         };
         auto task = flow(a.GetTask(), b.GetTask());
         CompleteElsewhere(a);
         CompleteElsewhere(b);
         EXPECT_EQ(task.Get(), (std::vector<int>{1, 2}));
     }},
    {"WrittenInASynchronousCalleeOfAPlainFlowSeenByItsCaller",
     [] {
         // Starts an empty flow on the test thread and drops its writes at the end of the block,
         // which the check after each scenario relies on. The braces matter: with parentheses this
         // line would declare a function.
         FlowContextScope flow{FlowContext()};
         WriteSync(3);
         EXPECT_EQ(Slot().Get(), 3);
     }},
    {"ResumedFlowSeesItsOwnValueAfterADelay",
     [] {
         VirtualTimerQueue timers;
         auto flow = [](TimerQueue& timers) -> Task<int> {
             Slot().Set(5);
             co_await Delay(timers, TimeSpan::FromSeconds(1));
             co_return Slot().Get();
         };
         FlowContextScope caller{FlowContext()};
         Slot().Set(9);  // the thread that advances time has other values
         // The coroutine inherits 9 and replaces it with 5 in its own flow. Advance resumes it on
         // this same thread, so 5 has to be installed for the resumption and 9 put back
         // afterwards.
         auto task = flow(timers);
         timers.Advance(TimeSpan::FromSeconds(1));
         EXPECT_EQ(task.Get(), 5);
         EXPECT_EQ(Slot().Get(), 9);
     }},
};

// Rule 2: awaited operations and started tasks begin with the flow's values
// of that moment.
const FlowCase kInheritedAtTheStart[] = {
    {"AnAwaitedOperationBeginsWithTheCallersValues",
     [] {
         FlowContextScope caller{FlowContext()};
         Slot().Set(4);
         TaskCompletionSource<> gate;
         auto child = [](Task<> gate) -> Task<std::vector<int>> {
             const int at_start = Slot().Get();
             co_await gate;
             co_return std::vector<int>{at_start, Slot().Get()};
         };
         // The child reads 4 before suspending and again on a thread whose own flow is empty, so
         // the second 4 can only come from the child's saved values.
         auto task = child(gate.GetTask());
         CompleteElsewhere(gate);
         EXPECT_EQ(task.Get(), (std::vector<int>{4, 4}));
     }},
    {"AStartedTaskBeginsWithTheValuesWhenStartedNotWhenRun",
     [] {
         // The manual executor keeps the job queued until RunAll, which leaves room to change the
         // slot between starting and running. A job that read the values at run time would return
         // 2.
         ManualExecutor pool;
         FlowContextScope caller{FlowContext()};
         Slot().Set(1);
         Task<int> task = async::Run(pool, [] { return Slot().Get(); });
         Slot().Set(2);
         pool.RunAll();
         EXPECT_EQ(task.Get(), 1);
     }},
    {"ATimerCallbackSeesTheValuesWhenScheduled",
     [] {
         VirtualTimerQueue timers;
         FlowContextScope caller{FlowContext()};
         Slot().Set(1);
         // Starts at 0, so a callback that never ran fails the check as surely as one that saw the
         // later 2.
         int seen = 0;
         timers.Schedule(TimeSpan::FromSeconds(1), [&seen] { seen = Slot().Get(); });
         Slot().Set(2);
         timers.Advance(TimeSpan::FromSeconds(1));
         EXPECT_EQ(seen, 1);
     }},
};

// Rule 3: a value written inside an awaited operation or a started task is
// seen only there (and in what it starts), never by the caller.
const FlowCase kNeverSeenByTheCaller[] = {
    {"WrittenInsideAnAwaitedOperationBeforeItSuspends",
     [] {
         FlowContextScope caller{FlowContext()};
         Slot().Set(1);
         TaskCompletionSource<> gate;
         auto parent = [](Task<> gate) -> Task<std::vector<int>> {
             // The parent holds 1 while the child, suspended at the gate, holds 2. The expected
             // {1, 2, 1} is the parent's view during the child, the child's result, and the
             // parent's view after it.
             Task<int> running = WriteThenAwait(gate, 2);
             const int while_running = Slot().Get();
             const int inside = co_await running;
             co_return std::vector<int>{while_running, inside, Slot().Get()};
         };
         // The same check from plain code, with no coroutine around the call. This task and the
         // parent's child wait on one gate, so a single completion finishes both.
         auto direct = WriteThenAwait(gate.GetTask(), 2);
         EXPECT_EQ(Slot().Get(), 1);  // while it runs
         auto task = parent(gate.GetTask());
         CompleteElsewhere(gate);
         EXPECT_EQ(direct.Get(), 2);
         EXPECT_EQ(Slot().Get(), 1);  // after it completed
         EXPECT_EQ(task.Get(), (std::vector<int>{1, 2, 1}));
     }},
    {"WrittenInsideAnAwaitedOperationThatCompletesSynchronously",
     [] {
         auto parent = []() -> Task<bool> {
             co_await WriteAndReturn(2);
             co_return Slot().HasValue();
         };
         // The callee ends without suspending, so the outer values must come back when a coroutine
         // ends and not just when it suspends. Asking HasValue tells an empty slot from a stored
         // 0.
         EXPECT_FALSE(parent().Get());
         WriteAndReturn(2).Get();
         EXPECT_FALSE(Slot().HasValue());
     }},
    {"WrittenInsideAnAwaitedOperationAfterItResumedOnAnotherThread",
     [] {
         TaskCompletionSource<> gate;
         auto parent = [](Task<> gate) -> Task<int> {
             Slot().Set(1);
             // The write of 2 happens on the completing thread after the gate opens; when the
             // parent continues, its own 1 must be in place again.
             co_await AwaitThenWrite(gate, 2);
             co_return Slot().Get();
         };
         auto task = parent(gate.GetTask());
         CompleteElsewhere(gate);
         EXPECT_EQ(task.Get(), 1);
     }},
    {"WrittenInsideAStartedTask",
     [] {
         // The job overwrites the inherited 1 with 2 on the worker, and the parent still reads 1
         // after awaiting it.
         ThreadPool pool(1);
         auto parent = [](Executor& pool) -> Task<std::vector<int>> {
             Slot().Set(1);
             const int inside = co_await async::Run(pool, [] {
                 Slot().Set(2);
                 return Slot().Get();
             });
             co_return std::vector<int>{inside, Slot().Get()};
         };
         EXPECT_EQ(parent(pool).Get(), (std::vector<int>{2, 1}));
     }},
    {"WrittenInsideATimerCallback",
     [] {
         VirtualTimerQueue timers;
         // The callback runs on the test thread inside Advance, so without a scope around it the 2
         // would remain in this flow.
         timers.Schedule(TimeSpan::FromSeconds(1), [] { Slot().Set(2); });
         timers.Advance(TimeSpan::FromSeconds(1));
         EXPECT_FALSE(Slot().HasValue());
     }},
    {"ConcurrentBranchesEachKeepTheirOwnWrites",
     [] {
         TaskCompletionSource<> gate;
         auto parent = [](Task<> gate) -> Task<std::vector<int>> {
             Slot().Set(100);
             Task<int> a = WriteThenAwait(gate, 1);
             Task<int> b = WriteThenAwait(gate, 2);
             // Both branches inherit 100 and suspend at the same gate holding 1 and 2. Neither
             // write may reach the sibling or the parent.
             co_await WhenAll(a, b);
             co_return std::vector<int>{a.Get(), b.Get(), Slot().Get()};
         };
         auto task = parent(gate.GetTask());
         CompleteElsewhere(gate);
         EXPECT_EQ(task.Get(), (std::vector<int>{1, 2, 100}));
     }},
};

// Rule 4: a flow that neither wrote a slot nor inherited a value sees it empty.
const FlowCase kEmptyUnlessSetOrInherited[] = {
    {"AFreshSlotIsEmptyAlsoBesideOtherSlots",
     [] {
         FlowContextScope caller{FlowContext()};
         Slot().Set(1);
         // The current snapshot is not empty here, so the lookup has to tell slots apart by their
         // number and not just find some entry.
         FlowLocal<std::string> other;
         EXPECT_FALSE(other.HasValue());
         EXPECT_EQ(other.Get(), "");
     }},
    {"AJobStartedWithoutValuesSeesNoneLeftOnItsWorker",
     [] {
         // A single worker forces both jobs onto the same thread, and waiting for the first
         // ensures that its write came before the second job looks.
         ThreadPool pool(1);
         async::Run(pool, [] { WriteSync(5); }).Get();
         EXPECT_FALSE(async::Run(pool, [] { return Slot().HasValue(); }).Get());
     }},
    {"AThreadThatResumedAFlowKeepsNoneOfItsValues",
     [] {
         TaskCompletionSource<> gate;
         auto flow = [](Task<> gate) -> Task<> {
             Slot().Set(3);
             co_await gate;
             Slot().Set(4);
         };
         auto task = flow(gate.GetTask());
         // Starts as true so that the test passes only if the thread really stored false.
         // SetResult resumes the flow on that thread, where it writes 4 before the slot is
         // examined.
         bool completer_sees_value = true;
         std::thread([&] {
             gate.SetResult();
             completer_sees_value = Slot().HasValue();
         }).join();
         task.Get();
         EXPECT_FALSE(completer_sees_value);
     }},
    {"ResetEmptiesTheSlotForThisFlowOnly",
     [] {
         TaskCompletionSource<> gate;
         FlowContextScope caller{FlowContext()};
         Slot().Set(1);
         auto child = [](Task<> gate) -> Task<bool> {
             // Removing the only entry leaves the child with no snapshot at all, and that
             // emptiness must survive the await too. The caller's snapshot is a separate one and
             // keeps its 1.
             Slot().Reset();
             co_await gate;
             co_return Slot().HasValue();
         };
         auto task = child(gate.GetTask());
         CompleteElsewhere(gate);
         EXPECT_FALSE(task.Get());
         EXPECT_EQ(Slot().Get(), 1);
     }},
};

std::string CaseName(const testing::TestParamInfo<FlowCase>& info) { return info.param.name; }

// Gives test names such as SeenLaterInTheFlow/FlowLocalRulesTest.Holds/ followed by the case name.
// A new table needs its own instantiation, or its cases do not run.
INSTANTIATE_TEST_SUITE_P(SeenLaterInTheFlow, FlowLocalRulesTest, testing::ValuesIn(kSeenLaterInTheFlow), CaseName);
INSTANTIATE_TEST_SUITE_P(InheritedAtTheStart, FlowLocalRulesTest, testing::ValuesIn(kInheritedAtTheStart),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(NeverSeenByTheCaller, FlowLocalRulesTest, testing::ValuesIn(kNeverSeenByTheCaller),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EmptyUnlessSetOrInherited, FlowLocalRulesTest,
                         testing::ValuesIn(kEmptyUnlessSetOrInherited), CaseName);

TEST(FlowLocalTest, ValuesOfADestroyedSlotAreFreedOnTheNextWrite) {
    FlowContextScope flow{FlowContext()};
    auto value = std::make_shared<int>(1);
    std::weak_ptr<int> watch = value;
    {
        FlowLocal<std::shared_ptr<int>> temporary;
        // Moved in so that the snapshot holds the only strong reference; a copy left in `value`
        // would keep the object alive and the last check would fail.
        temporary.Set(std::move(value));
    }
    EXPECT_FALSE(watch.expired());  // still in the flow's snapshot
    // Writing any slot copies only entries whose FlowLocal still exists, so the dead one is left
    // out and released with the old snapshot.
    Slot().Set(1);
    EXPECT_TRUE(watch.expired());
}

TEST(FlowLocalTest, CapturedContextIsASnapshot) {
    FlowContextScope flow{FlowContext()};
    Slot().Set(1);
    const FlowContext captured = FlowContext::Capture();
    Slot().Set(2);
    {
        FlowContextScope inside(captured);
        EXPECT_EQ(Slot().Get(), 1);
        // Makes a new snapshot for the inner scope and leaves the captured one alone. The 3 is
        // dropped with the scope, 2 returns outside, and the capture can be installed again with
        // 1.
        Slot().Set(3);
    }
    EXPECT_EQ(Slot().Get(), 2);
    // Scopes on one thread must end in reverse order, since each puts back what it replaced;
    // declaration order ensures that here.
    FlowContextScope again(captured);
    EXPECT_EQ(Slot().Get(), 1);
}

}  // namespace
}  // namespace platform::async
