#pragma once
// Timing-tree tests on a manual clock and a manual default pool, each starting
// from an empty flow whose values are dropped when the test ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "platform/async/executor.h"
#include "platform/async/flow_local.h"
#include "platform/async/task.h"
#include "platform/time/clock.h"

namespace common::diagnostics {

class StopwatchTest : public testing::Test {
protected:
    using TimeSpan = platform::time::TimeSpan;
    template <class T = void>
    using Task = platform::async::Task<T>;

    static TimeSpan Ms(double ms) { return TimeSpan(std::llround(ms * TimeSpan::kTicksPerMillisecond)); }
    void Advance(double ms) { clock.Advance(Ms(ms)); }

    // A section of `ms` milliseconds in the calling flow, with what `inside`
    // opens as its subsections.
    template <class F>
    void Section(std::string_view name, double ms, F inside) {
        auto section = StopwatchHierarchy::Current()->NewDisposable(name);
        inside();
        Advance(ms);
    }
    void Section(std::string_view name, double ms) {
        Section(name, ms, [] {});
    }

    // A branch flow: opens `name`, stays open until `gate` completes.
    static Task<> Branch(std::string name, Task<> gate) {
        auto section = StopwatchHierarchy::Current()->NewDisposable(name);
        co_await gate;
    }

    platform::time::ManualClock clock;
    platform::async::ManualExecutor pool;

private:
    platform::time::ScopedClockOverride clock_override_{clock};
    platform::async::ScopedDefaultThreadPool pool_override_{pool};
    platform::async::FlowContextScope flow_{platform::async::FlowContext()};
};

}  // namespace common::diagnostics
