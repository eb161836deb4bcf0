/*
 * Pins down how tasks, completion sources, Then and Run behave, mostly on one thread. The usual
 * pattern starts a coroutine that waits on a completion source, checks that nothing has finished,
 * completes the source and checks the outcome right after, which works because continuations by
 * default run inside the completing call. Where work is queued instead, a ManualExecutor holds it
 * until RunAll or its own destruction, so the test sets the order. Tests with real threads
 * synchronise through join or Get. DestroyFlag and Counted report through pointers to locals of
 * the test, which have to outlive the frames and values that hold them.
 */
#include "platform/async/task.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/async_pump.h"
#include "platform/async/run.h"
#include "platform/errors/errors.h"

namespace platform::async {
namespace {

using errors::InvalidOperationError;
using errors::OperationCanceledError;

// Sets a flag when destroyed: shows that a coroutine frame was freed.
struct DestroyFlag {
    explicit DestroyFlag(bool& f) : flag(&f) {}
    // The source is left with null, so a moved-from temporary or parameter does not set the flag;
    // the object that ends up in the coroutine frame or job does.
    DestroyFlag(DestroyFlag&& other) noexcept : flag(std::exchange(other.flag, nullptr)) {}
    ~DestroyFlag() {
        if (flag != nullptr) *flag = true;
    }
    bool* flag;
};

// The handle is a by-value parameter, so it lives in the coroutine frame across the wait. An error
// or a cancellation of `task` is raised by the await and becomes the outcome of the returned task
// as well.
Task<int> AwaitAndAdd(Task<int> task, int add) { co_return co_await task + add; }

TEST(TaskTest, HotStartRunsSynchronouslyUntilTheFirstSuspension) {
    std::vector<std::string> steps;
    std::thread::id started_on;
    TaskCompletionSource<int> source;
    // The lambda has no captures: parameters are kept in the coroutine frame, while captures stay
    // in the lambda object and would dangle if that object went first.
    auto body = [](std::vector<std::string>& steps, std::thread::id& started_on, Task<int> input) -> Task<int> {
        started_on = std::this_thread::get_id();
        steps.push_back("before await");
        const int v = co_await input;
        steps.push_back("after await");
        co_return v;
    };

    Task<int> task = body(steps, started_on, source.GetTask());

    EXPECT_EQ(steps, std::vector<std::string>{"before await"});
    EXPECT_EQ(started_on, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before await", "after await"}));
    EXPECT_EQ(task.Get(), 3);
}

TEST(TaskTest, ContinuationRunsOnTheCompletingThreadInsideTheCompletingCall) {
    TaskCompletionSource<int> source;
    std::thread::id resumed_on;
    bool completer_returned = false;
    // Starts with the failing value, so the test cannot pass when the coroutine never writes it.
    bool returned_when_resumed = true;
    auto body = [](Task<int> input, std::thread::id& resumed_on, const bool& completer_returned,
                   bool& returned_when_resumed) -> Task<> {
        co_await input;
        resumed_on = std::this_thread::get_id();
        returned_when_resumed = completer_returned;
    };
    Task<> task = body(source.GetTask(), resumed_on, completer_returned, returned_when_resumed);

    std::thread::id completer_id;
    std::thread completer([&] {
        completer_id = std::this_thread::get_id();
        source.SetResult(1);
        completer_returned = true;
    });
    // The join puts the completer's writes before the reads below, so the plain variables need no
    // atomics.
    completer.join();

    task.Get();
    EXPECT_EQ(resumed_on, completer_id);
    EXPECT_NE(resumed_on, std::this_thread::get_id());
    EXPECT_FALSE(returned_when_resumed);
}

TEST(TaskTest, OneTaskAwaitedByThreeAwaiters) {
    TaskCompletionSource<int> source;
    const Task<int> shared = source.GetTask();
    std::vector<int> order;
    auto awaiter = [](Task<int> t, int id, std::vector<int>& order) -> Task<int> {
        const int v = co_await t;
        order.push_back(id);
        co_return v * id;
    };
    Task<int> a = awaiter(shared, 1, order);
    Task<int> b = awaiter(shared, 2, order);
    Task<int> c = awaiter(shared, 3, order);
    EXPECT_FALSE(a.IsCompleted() || b.IsCompleted() || c.IsCompleted());

    source.SetResult(10);

    EXPECT_EQ(a.Get(), 10);
    EXPECT_EQ(b.Get(), 20);
    EXPECT_EQ(c.Get(), 30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));  // in the order they began to wait
    // And once more after completion: the value stays.
    EXPECT_EQ(AwaitAndAdd(shared, 1).Get(), 11);
}

// Equality is about which task a handle refers to, not about its result: two separate
// FromResult(0) tasks differ, while CompletedTask gives equal handles on each call and two empty
// handles are equal.
TEST(TaskTest, HandlesCompareByIdentity) {
    TaskCompletionSource<int> source;
    const Task<int> a = source.GetTask();
    const Task<int> b = source.GetTask();
    const Task<int> copy = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, copy);
    EXPECT_NE(a, Task<int>::FromResult(0));
    EXPECT_NE(Task<int>::FromResult(0), Task<int>::FromResult(0));
    EXPECT_EQ(Task<>::CompletedTask(), Task<>::CompletedTask());
    EXPECT_EQ(Task<int>(), Task<int>());
}

// The three outcomes, reached by a completion source, by a coroutine and by a
// factory, seen through the flags, Get and an awaiting coroutine.
enum class Outcome { Value, Error, Canceled };
// The enumerator values index the name table in OutcomeCaseName. With SourceLater the awaiter has
// to suspend, with SourceBefore it meets a finished task.
enum class Producer { SourceLater, SourceBefore, Coroutine, Factory };

struct OutcomeCase {
    Outcome outcome;
    Producer producer;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << static_cast<int>(c.outcome) << "/" << static_cast<int>(c.producer);
}

class TaskOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

// Suspends at the gate first, so the outcome arises on resume and not inside the first call. A
// thrown OperationCanceledError makes the task cancelled, the runtime_error makes it faulted.
Task<int> Produce(Outcome outcome, Task<> gate) {
    co_await gate;
    switch (outcome) {
        case Outcome::Value:
            co_return 42;
        case Outcome::Error:
            throw std::runtime_error("boom");
        case Outcome::Canceled:
            throw OperationCanceledError("stop");
    }
    co_return 0;
}

TEST_P(TaskOutcomeTest, FlagsGetAndAwaitAgree) {
    const auto [outcome, producer] = GetParam();
    TaskCompletionSource<int> source;
    TaskCompletionSource<> gate;
    auto complete = [&] {
        switch (outcome) {
            case Outcome::Value:
                source.SetResult(42);
                break;
            case Outcome::Error:
                source.SetException(std::make_exception_ptr(std::runtime_error("boom")));
                break;
            case Outcome::Canceled:
                source.SetCanceled();
                break;
        }
    };
    Task<int> task;
    switch (producer) {
        case Producer::SourceLater:
            task = source.GetTask();
            break;
        case Producer::SourceBefore:
            complete();
            task = source.GetTask();
            break;
        case Producer::Coroutine:
            task = Produce(outcome, gate.GetTask());
            break;
        case Producer::Factory:
            task = outcome == Outcome::Value   ? Task<int>::FromResult(42)
                   : outcome == Outcome::Error ? Task<int>::FromException(
                                                     std::make_exception_ptr(std::runtime_error("boom")))
                                               : Task<int>::Canceled();
            break;
    }
    Task<int> awaiting = AwaitAndAdd(task, 1);
    if (producer == Producer::SourceLater) {
        EXPECT_FALSE(task.IsCompleted());
        complete();
    }
    if (producer == Producer::Coroutine) {
        EXPECT_FALSE(task.IsCompleted());
        // Opens the gate: Produce resumes and ends, and its end resumes the awaiter, all before
        // SetResult returns.
        gate.SetResult();
    }

    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsCompletedSuccessfully(), outcome == Outcome::Value);
    EXPECT_EQ(task.IsFaulted(), outcome == Outcome::Error);
    EXPECT_EQ(task.IsCanceled(), outcome == Outcome::Canceled);
    // A cancelled task has a null Exception() although its Get raises an OperationCanceledError.
    EXPECT_EQ(task.Exception() != nullptr, outcome == Outcome::Error);
    EXPECT_EQ(awaiting.IsFaulted(), outcome == Outcome::Error);
    EXPECT_EQ(awaiting.IsCanceled(), outcome == Outcome::Canceled);
    switch (outcome) {
        case Outcome::Value:
            EXPECT_EQ(task.Get(), 42);
            EXPECT_EQ(awaiting.Get(), 43);
            break;
        case Outcome::Error:
            EXPECT_THROW(task.Get(), std::runtime_error);
            EXPECT_THROW(awaiting.Get(), std::runtime_error);
            break;
        case Outcome::Canceled:
            EXPECT_THROW(task.Get(), OperationCanceledError);
            EXPECT_THROW(awaiting.Get(), OperationCanceledError);
            break;
    }
}

// Both tables follow the order of their enums and must change with them. GoogleTest needs names
// that are unique and made of letters, digits or underscores, such as ErrorFromFactory.
std::string OutcomeCaseName(const testing::TestParamInfo<OutcomeCase>& info) {
    static const char* const kOutcomes[] = {"Value", "Error", "Canceled"};
    static const char* const kProducers[] = {"FromSourceLater", "FromSourceBefore", "FromCoroutine", "FromFactory"};
    return std::string(kOutcomes[static_cast<int>(info.param.outcome)]) +
           kProducers[static_cast<int>(info.param.producer)];
}

std::vector<OutcomeCase> AllOutcomeCases() {
    std::vector<OutcomeCase> cases;
    for (Producer p : {Producer::SourceLater, Producer::SourceBefore, Producer::Coroutine, Producer::Factory}) {
        for (Outcome o : {Outcome::Value, Outcome::Error, Outcome::Canceled}) cases.push_back({o, p});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllProducers, TaskOutcomeTest, testing::ValuesIn(AllOutcomeCases()), OutcomeCaseName);

TEST(TaskTest, StoredErrorIsRaisedUnchangedEveryTime) {
    // A type of its own: an error rewrapped or sliced to runtime_error would miss the handlers
    // below and fail the test.
    struct Marked : std::runtime_error {
        Marked() : std::runtime_error("marked") {}
    };
    auto thrower = []() -> Task<> {
        throw Marked();
        // Never reached, but it makes the lambda a coroutine; without it the throw would leave the
        // call itself.
        co_return;
    };
    Task<> task = thrower();  // the error stays in the task; nothing escapes the call
    ASSERT_TRUE(task.IsFaulted());
    const void* first = nullptr;
    const void* second = nullptr;
    try {
        task.Get();
    } catch (const Marked& e) {
        first = &e;
    }
    try {
        task.Get();
    } catch (const Marked& e) {
        second = &e;
    }
    // Needed for the next check, since two nulls would compare equal if nothing was thrown.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

// The factory decides the outcome, not the error's type: the same kind of error thrown in a
// coroutine body gives a cancelled task.
TEST(TaskTest, FromExceptionIsFaultedEvenForACancellationError) {
    Task<> task = Task<>::FromException(std::make_exception_ptr(OperationCanceledError("x")));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(Task<int>::FromException(nullptr), errors::ArgumentNullError);
}

// The first completion wins. Later Set calls raise and later Try calls return false, and neither
// kind touches the stored value, which is still 1.
TEST(TaskTest, CompletingTwiceIsAnInvalidOperation) {
    TaskCompletionSource<int> source;
    source.SetResult(1);
    EXPECT_THROW(source.SetResult(2), InvalidOperationError);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("x"))), InvalidOperationError);
    EXPECT_THROW(source.SetCanceled(), InvalidOperationError);
    EXPECT_FALSE(source.TrySetResult(3));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.GetTask().Get(), 1);

    TaskCompletionSource<> canceled;
    EXPECT_TRUE(canceled.TrySetCanceled());
    EXPECT_FALSE(canceled.TrySetResult());
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
}

TEST(TaskTest, EmptyTaskIsAnInvalidOperation) {
    // The error arises inside the body, so it is stored in the returned task and shows up at Get;
    // Wait on an empty handle raises directly, while IsCompleted just answers false.
    auto await_empty = []() -> Task<int> { co_return co_await Task<int>(); };
    EXPECT_THROW(await_empty().Get(), InvalidOperationError);
    EXPECT_THROW(Task<>().Wait(), InvalidOperationError);
    EXPECT_FALSE(Task<int>().IsCompleted());
}

TEST(TaskTest, ContinuationsOnPoolWaitForThePool) {
    ManualExecutor pool;
    // Declared after the executor, so the guard ends first, while the executor it was given still
    // exists.
    ScopedDefaultThreadPool use_pool(pool);
    TaskCompletionSource<int> source(TaskCompletionOptions::RunContinuationsOnPool);
    Task<int> awaiting = AwaitAndAdd(source.GetTask(), 1);

    source.SetResult(1);
    EXPECT_TRUE(source.GetTask().IsCompleted());
    EXPECT_FALSE(awaiting.IsCompleted());
    EXPECT_EQ(pool.RunAll(), 1u);
    EXPECT_EQ(awaiting.Get(), 2);
}

TEST(TaskTest, BlockingGetWaitsForAnotherThread) {
    TaskCompletionSource<std::string> source;
    std::thread completer([&] { source.SetResult("done"); });
    EXPECT_EQ(source.GetTask().Get(), "done");
    // The thread refers to `source`, and destroying a joinable std::thread ends the process, so
    // the join cannot be left out.
    completer.join();
}

// A long chain of coroutines that complete each other inline is cut: part of
// it continues from the pool, so the stack stays shallow.
TEST(TaskTest, LongInlineChainsContinueFromThePool) {
    ManualExecutor pool;
    ScopedDefaultThreadPool use_pool(pool);
    struct Chain {
        // Each level adds 1 to the result of the level below, and level 0 awaits the leaf.
        // Coroutines start at once, so Link(500) builds 501 suspended frames, and a leaf value of
        // 0 arrives at the top as 500.
        static Task<int> Link(int depth, Task<int> leaf) {
            if (depth == 0) co_return co_await leaf;
            co_return co_await Link(depth - 1, leaf) + 1;
        }
    };
    TaskCompletionSource<int> leaf;
    Task<int> top = Chain::Link(500, leaf.GetTask());

    leaf.SetResult(0);
    EXPECT_FALSE(top.IsCompleted());
    EXPECT_GT(pool.RunAll(), 0u);
    EXPECT_EQ(top.Get(), 500);
}

// Work that can never go on is freed, not leaked.
TEST(TaskTest, DroppedSourceDestroysItsWaiters) {
    bool destroyed = false;
    auto waiter = [](Task<int> t, DestroyFlag) -> Task<int> { co_return co_await t; };
    Task<int> task;
    {
        TaskCompletionSource<int> source;
        // Both handles share one state, which counts as dropped only when the last of them has
        // gone, here at the end of the block.
        TaskCompletionSource<int> copy = source;
        task = waiter(source.GetTask(), DestroyFlag(destroyed));
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(task.IsCompleted());
    // An abandoned task stays uncompleted, and Get raises instead of blocking for a result that
    // cannot come.
    EXPECT_THROW(task.Get(), InvalidOperationError);

    // Awaiting it afterwards frees the new waiter at once, too.
    bool late_destroyed = false;
    Task<int> late = waiter(task, DestroyFlag(late_destroyed));
    EXPECT_TRUE(late_destroyed);
}

TEST(TaskTest, DroppedJobDestroysItsCoroutine) {
    bool destroyed = false;
    Task<int> task;
    {
        ManualExecutor executor;
        // The job is still queued when the executor goes. Destroying it destroys the lambda with
        // its flag and leaves the task abandoned.
        task = async::Run(executor, [flag = DestroyFlag(destroyed)] { return 1; });
        EXPECT_EQ(executor.PendingCount(), 1u);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_THROW(task.Get(), InvalidOperationError);
}

// A value that counts the copies made of it (moves are free).
struct Counted {
    explicit Counted(int& copies) : copies(&copies) {}
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    // A move leaves the old object's pointer in place, which does not matter because nothing is
    // counted on destruction.
    Counted(Counted&&) noexcept = default;
    Counted& operator=(const Counted& other) {
        copies = other.copies;
        ++*copies;
        return *this;
    }
    Counted& operator=(Counted&&) noexcept = default;
    int* copies;
};

Task<Counted> MakeCounted(Task<> gate, int& copies) {
    co_await gate;
    co_return Counted(copies);
}
// The handle returned by MakeCounted exists only within this expression, so the awaiter is the
// only reader and the value is moved out.
Task<> AwaitTemporary(Task<> gate, int& copies) {
    [[maybe_unused]] const Counted c = co_await MakeCounted(gate, copies);
}
Task<> AwaitHandle(Task<Counted> task) { [[maybe_unused]] const Counted c = co_await task; }
Task<> AwaitSource(Task<Counted> task) { [[maybe_unused]] const Counted c = co_await std::move(task); }

// An awaited task handle that is about to go hands its value over when it is
// the last reader (no other handle, no completion source); otherwise every
// reader gets a copy and the value stays.
TEST(TaskValueTest, TheLastReaderTakesTheValueEveryOtherCopiesIt) {
    int copies = 0;
    TaskCompletionSource<> gate;
    const Task<> awaited = AwaitTemporary(gate.GetTask(), copies);
    gate.SetResult();
    awaited.Get();
    EXPECT_EQ(copies, 0);

    TaskCompletionSource<> gate2;
    const Task<Counted> kept = MakeCounted(gate2.GetTask(), copies);
    const Task<> byHandle = AwaitHandle(kept);
    const Task<> byTemporary = AwaitSource(kept);  // `kept` still reads it
    gate2.SetResult();
    byHandle.Get();
    byTemporary.Get();
    // The count was still 0 before this half: one copy goes to the named handle and one to the
    // moved handle, since `kept` remains a reader.
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(kept.Get().copies, &copies);
}

TEST(TaskValueTest, OnlyASourceGivenUpLetsTheAwaiterTakeTheValue) {
    int copies = 0;
    {
        TaskCompletionSource<Counted> source;
        const Task<> awaited = AwaitSource(source.GetTask());
        source.SetResult(Counted(copies));  // the source may still hand out handles
        awaited.Get();
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(source.GetTask().Get().copies, &copies);
    }
    copies = 0;
    {
        TaskCompletionSource<Counted> source;
        const Task<> awaited = AwaitSource(source.GetTask());
        // Completes and gives up the source in one call, so the awaiter is already the last reader
        // when it resumes.
        source.SetResultAndRelease(Counted(copies));
        awaited.Get();
        EXPECT_EQ(copies, 0);
    }
    copies = 0;
    {
        TaskCompletionSource<Counted> source;
        const TaskCompletionSource<Counted> copy = source;
        const Task<> awaited = AwaitSource(source.GetTask());
        source.SetResultAndRelease(Counted(copies));
        awaited.Get();
        EXPECT_EQ(copies, 1);  // `copy` may still hand out handles
        EXPECT_EQ(copy.GetTask().Get().copies, &copies);
        // `copy` is const, so a temporary made from it makes the call; it shares the completed
        // state and SetResult raises.
        EXPECT_THROW(TaskCompletionSource<Counted>(copy).SetResult(Counted(copies)), InvalidOperationError);
    }
}

// Then: the conversion runs inside the call that completes the source; the
// other outcomes pass unchanged, the same error object included.
TEST(ThenTest, ConvertsTheValueInsideTheCompletingCall) {
    TaskCompletionSource<int> source;
    bool converted = false;
    const Task<std::string> text = Then<std::string>(source.GetTask(), [&](int v) {
        converted = true;
        return std::to_string(v);
    });
    EXPECT_FALSE(text.IsCompleted());
    source.SetResult(7);
    EXPECT_TRUE(converted);
    EXPECT_TRUE(text.IsCompletedSuccessfully());
    EXPECT_EQ(text.Get(), "7");
    EXPECT_EQ(Then<int>(Task<int>::FromResult(1), [](int v) { return v + 1; }).Get(), 2);
    EXPECT_THROW((void)Then<int>(Task<int>(), [](int v) { return v; }), InvalidOperationError);
}

TEST(ThenTest, ErrorsCancellationsAndAbandonmentPassUnchanged) {
    const auto error = std::make_exception_ptr(std::runtime_error("boom"));
    const auto cancel = std::make_exception_ptr(OperationCanceledError("stop"));
    const auto identity = [](int v) { return v; };
    struct Case {
        Task<int> source;
        bool faulted;
        std::exception_ptr error;
    } cases[] = {
        {Task<int>::FromException(error), true, error},
        // A cancellation error set as an exception faults; the result faults too.
        {Task<int>::FromException(cancel), true, cancel},
        {Task<int>::Canceled(), false, nullptr},
    };
    for (const Case& c : cases) {
        const Task<int> result = Then<int>(c.source, identity);
        EXPECT_EQ(result.IsFaulted(), c.faulted);
        EXPECT_EQ(result.IsCanceled(), c.source.IsCanceled());
        // Exception pointers are equal only when they refer to the same exception object, so a
        // copied or wrapped error would fail. The cancelled row has no error to compare.
        if (c.error) {
            EXPECT_EQ(result.Exception(), c.error);
        }
    }

    Task<int> abandoned;
    {
        TaskCompletionSource<int> dropped;
        abandoned = Then<int>(dropped.GetTask(), identity);
    }
    EXPECT_FALSE(abandoned.IsCompleted());
    EXPECT_THROW(abandoned.Get(), InvalidOperationError);
}

TEST(ThenTest, AnExceptionOfTheConversionIsTheOutcome) {
    // The explicit return type is needed, since a lambda that only throws would be deduced to
    // return void.
    const Task<int> failed = Then<int>(Task<int>::FromResult(1), [](int) -> int { throw std::runtime_error("x"); });
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Get(), std::runtime_error);
    const Task<int> stopped = Then<int>(Task<int>::FromResult(1), [](int) -> int { throw OperationCanceledError("x"); });
    EXPECT_TRUE(stopped.IsCanceled());
}

// A context that only counts what is posted to it.
class CountingDispatch final : public detail::DispatchContext {
public:
    void Post(Job job) override {
        ++posted;
        // Runs the job inside Post, so the awaiter has finished by the time SetResult returns.
        job();
    }
    int posted = 0;
};

TEST(ThenTest, AddsNoStepToAnAwaitUnderADispatchContext) {
    const auto context = std::make_shared<CountingDispatch>();
    TaskCompletionSource<int> direct;
    TaskCompletionSource<int> converted;
    Task<int> awaitingDirect;
    Task<int> awaitingConverted;
    {
        // The context is current only while the awaits begin. The sources complete after the scope
        // has ended and posts are still counted, so each await keeps the context it began under.
        detail::ScopedDispatchContext scope(context.get());
        awaitingDirect = AwaitAndAdd(direct.GetTask(), 1);
        awaitingConverted = AwaitAndAdd(Then<int>(converted.GetTask(), [](int v) { return v * 10; }), 1);
    }
    direct.SetResult(1);
    EXPECT_EQ(context->posted, 1);
    // The conversion is not posted: the count goes from 1 to 2, one post as for the direct await,
    // and the value becomes 1 * 10 + 1 = 11.
    converted.SetResult(1);
    EXPECT_EQ(context->posted, 2);
    EXPECT_EQ(awaitingDirect.Get(), 2);
    EXPECT_EQ(awaitingConverted.Get(), 11);
}

TEST(RunTest, RunsOnThePoolAndYieldsTheOutcome) {
    ThreadPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    Task<std::thread::id> where = async::Run(pool, [] { return std::this_thread::get_id(); });
    EXPECT_NE(where.Get(), caller);

    Task<> failing = async::Run(pool, [] { throw std::runtime_error("x"); });
    EXPECT_THROW(failing.Get(), std::runtime_error);
    // Wait returns once the task has ended and does not raise the stored error, unlike Get.
    failing.Wait();
    EXPECT_TRUE(failing.IsFaulted());
}

TEST(RunTest, KeepsACoroutineLambdaAliveUntilItsWorkEnds) {
    ThreadPool pool(2);
    TaskCompletionSource<int> input;
    // The body reads `text` and `t` through the lambda object, so Run has to keep that object
    // until the coroutine ends. The inner task is unwrapped: the result is a Task<std::string>.
    Task<std::string> task = async::Run(pool, [text = std::string(100, 'x'), t = input.GetTask()]() -> Task<std::string> {
        const int n = co_await t;
        co_return text.substr(0, static_cast<std::size_t>(n));
    });
    input.SetResult(3);
    EXPECT_EQ(task.Get(), "xxx");
}

TEST(RunTest, ACancelledTokenKeepsTheWorkFromRunning) {
    ManualExecutor executor;
    bool ran = false;
    auto work = [&ran] { ran = true; };

    // Cancelled before the call: nothing is even queued.
    CancellationTokenSource before;
    before.Cancel();
    Task<> never = async::Run(executor, work, before.Token());
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_EQ(executor.PendingCount(), 0u);

    // Cancelled while queued: the work still never runs.
    CancellationTokenSource queued;
    Task<> dropped = async::Run(executor, work, queued.Token());
    queued.Cancel();
    // Gives the queued job its chance to run; without this call `ran` would be false whatever the
    // token did.
    executor.RunAll();
    EXPECT_TRUE(dropped.IsCanceled());
    EXPECT_FALSE(ran);

    // Cancelled once running: no effect.
    CancellationTokenSource late;
    // The work cancels its own token, so the request is sure to come after the work has begun.
    Task<> done = async::Run(executor, [&late] { late.Cancel(); }, late.Token());
    executor.RunAll();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace platform::async
