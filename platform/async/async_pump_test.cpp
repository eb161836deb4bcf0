#include "platform/async/async_pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/run.h"
#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"

namespace platform::async {
namespace {

using time::TimeSpan;

// Resumes on the thread that completes `gate`, unless a pump is the thread's
// dispatch context; yields the thread it resumed on.
Task<std::thread::id> ResumedOn(Task<> gate) {
    co_await gate;
    co_return std::this_thread::get_id();
}

std::thread::id CompleteOnNewThread(TaskCompletionSource<>& source) {
    std::thread::id id;
    std::thread([&] {
        id = std::this_thread::get_id();
        source.SetResult();
    }).join();
    return id;
}

TEST(AsyncPumpTest, RunsEveryPartOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> parts;
    const int result = AsyncPump::Run([&parts]() -> Task<int> {
        parts.push_back(std::this_thread::get_id());
        co_await Delay(TimeSpan::FromMilliseconds(50));  // the real timer queue completes it on the pool
        parts.push_back(std::this_thread::get_id());
        co_await Delay(TimeSpan::FromMilliseconds(50));
        parts.push_back(std::this_thread::get_id());
        co_return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(parts, std::vector<std::thread::id>(3, caller));
}

TEST(AsyncPumpTest, AwaitsOfNestedCoroutinesAndTasksFromOtherThreadsComeBackToo) {
    const std::thread::id caller = std::this_thread::get_id();
    TaskCompletionSource<> gate;
    std::thread::id completer;
    const std::thread::id nested = AsyncPump::Run([&]() -> Task<std::thread::id> {
        Task<std::thread::id> inner = ResumedOn(gate.GetTask());
        completer = co_await async::Run([&gate] { return CompleteOnNewThread(gate); });
        co_return co_await inner;
    });
    EXPECT_EQ(nested, caller);
    EXPECT_NE(completer, caller);
}

TEST(AsyncPumpTest, RaisesTheErrorUnchangedAndRestoresTheContext) {
    struct Marked : std::runtime_error {
        Marked() : std::runtime_error("marked") {}
    };
    const void* thrown = nullptr;
    const void* caught = nullptr;
    auto failing = [&thrown]() -> Task<> {
        co_await Delay(TimeSpan::FromMilliseconds(1));
        try {
            throw Marked();
        } catch (const Marked& e) {
            thrown = &e;
            throw;
        }
    };
    try {
        AsyncPump::Run(failing);
    } catch (const Marked& e) {
        caught = &e;
    }
    EXPECT_NE(caught, nullptr);
    EXPECT_EQ(caught, thrown);

    // No pump is left behind: a later await resumes on the completing thread.
    TaskCompletionSource<> gate;
    Task<std::thread::id> after = ResumedOn(gate.GetTask());
    const std::thread::id completer = CompleteOnNewThread(gate);
    EXPECT_EQ(after.Get(), completer);
}

TEST(AsyncPumpTest, NestedRunRestoresTheOuterPump) {
    const std::thread::id caller = std::this_thread::get_id();
    TaskCompletionSource<> gate;
    const std::thread::id outer = AsyncPump::Run([&gate]() -> Task<std::thread::id> {
        EXPECT_THROW(AsyncPump::Run([]() -> Task<> { throw std::runtime_error("inner"); }), std::runtime_error);
        EXPECT_THROW(AsyncPump::Run(std::function<Task<>()>()), errors::ArgumentNullError);
        Task<std::thread::id> waiting = ResumedOn(gate.GetTask());
        co_await async::Run([&gate] { CompleteOnNewThread(gate); });
        co_return co_await waiting;
    });
    EXPECT_EQ(outer, caller);  // the outer pump took the continuation back
}

TEST(AsyncPumpTest, NullFunctionIsAnArgumentErrorNamingFunc) {
    std::function<Task<int>()> none;
    try {
        AsyncPump::Run(none);
        ADD_FAILURE() << "no error";
    } catch (const errors::ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("func"), std::string::npos);
    }
    Task<> (*no_pointer)() = nullptr;
    EXPECT_THROW(AsyncPump::Run(no_pointer), errors::ArgumentError);
}

TEST(AsyncPumpTest, CompletedAndCancelledFunctions) {
    EXPECT_EQ(AsyncPump::Run([] { return Task<std::string>::FromResult("now"); }), "now");
    EXPECT_THROW(AsyncPump::Run([] { return Task<>::Canceled(); }), errors::OperationCanceledError);
    EXPECT_THROW(AsyncPump::Run([] { return Task<>(); }), errors::InvalidOperationError);
    EXPECT_THROW(AsyncPump::Run([]() -> Task<> { throw std::logic_error("sync"); }), std::logic_error);
}

TEST(AsyncPumpTest, FunctionStartsWithTheCallersValuesAndKeepsItsWrites) {
    static FlowLocal<int> slot;
    FlowContextScope caller{FlowContext()};
    slot.Set(1);
    const int seen = AsyncPump::Run([]() -> Task<int> {
        const int inherited = slot.Get();
        slot.Set(2);
        co_await Delay(TimeSpan::FromMilliseconds(1));
        co_return inherited * 10 + slot.Get();
    });
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(slot.Get(), 1);
}

// Work that the function started without waiting for it finishes on the pool
// once the pump has closed.
TEST(AsyncPumpTest, WorkLeftRunningFinishesAfterRunReturns) {
    TaskCompletionSource<> gate;
    Task<std::thread::id> left;
    AsyncPump::Run([&]() -> Task<> {
        left = ResumedOn(gate.GetTask());
        co_return;
    });
    const std::thread::id completer = CompleteOnNewThread(gate);
    EXPECT_NE(left.Get(), std::this_thread::get_id());
    EXPECT_NE(left.Get(), completer);  // posted to the closed pump, so run by the pool
}

}  // namespace
}  // namespace platform::async
