#pragma once
// A tick source that ticks only when the test says so: Source() goes where a
// match client takes its ticks, and Tick() runs the latest started tick once
// on the calling thread, so a test decides exactly when the client processes
// what arrived. A stopped tick never runs again; an older start's stop
// leaves a newer start running.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace test_kit::live_match {

class ManualTicks {
public:
    using Stop = std::function<void()>;
    using Source = std::function<Stop(std::function<void()> tick)>;

    ManualTicks() = default;
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    Source Ticks() const;

    // One tick; false when nothing runs (never started, or stopped).
    bool Tick();
    bool Running() const;
    // How many times ticks were started.
    int Starts() const;

private:
    struct State {
        mutable std::mutex lock;
        std::function<void()> tick;
        std::uint64_t generation = 0;
        bool running = false;
        int starts = 0;
    };
    const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace test_kit::live_match
