/*
 * Keeps the started tick in a state shared by this object, the sources it gives out and their
 * stops, so a stop can still be called after the ManualTicks is gone.
 */
#include "testing/live_match/manual_ticks.h"

#include <utility>

namespace test_kit::live_match {

ManualTicks::Source ManualTicks::Ticks() const {
    return [state = state_](std::function<void()> tick) -> Stop {
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(state->lock);
            state->tick = std::move(tick);
            generation = ++state->generation;
            state->running = true;
            ++state->starts;
        }
        return [state, generation] {
            std::function<void()> dropped;  // let go of outside the lock
            std::lock_guard lock(state->lock);
            // Start A gets generation 1 and start B gets 2; A's stop then compares 2 with 1 and
            // changes nothing.
            if (state->generation != generation) return;
            state->running = false;
            dropped = std::move(state->tick);
        };
    };
}

bool ManualTicks::Tick() {
    std::function<void()> tick;
    {
        std::lock_guard lock(state_->lock);
        if (!state_->running) return false;
        // Copied so that it runs without the lock, which lets the tick stop itself or start
        // another.
        tick = state_->tick;
    }
    tick();
    return true;
}

bool ManualTicks::Running() const {
    std::lock_guard lock(state_->lock);
    return state_->running;
}

int ManualTicks::Starts() const {
    std::lock_guard lock(state_->lock);
    return state_->starts;
}

}  // namespace test_kit::live_match
