#pragma once
// A clock that runs `speed` times as fast as another from the moment it is
// made: a session's hours of play take minutes. Installed process-wide, it
// moves the client and the local service in the same process together, so
// the services' times and the client's agree. Safe to read from any thread.

#include "platform/time/clock.h"

namespace game::app::session {

class VirtualClock final : public platform::time::Clock {
public:
    // ArgumentOutOfRangeError for a speed below 1 or not finite. `base`
    // outlives the clock.
    VirtualClock(const platform::time::Clock& base, double speed);

    platform::time::DateTime UtcNow() const override;
    platform::time::TimeSpan Monotonic() const override;

    double Speed() const noexcept { return speed_; }
    // How long the clock has run since it was made, on its own time.
    platform::time::TimeSpan Elapsed() const;

private:
    const platform::time::Clock& base_;
    const double speed_;
    const platform::time::TimeSpan originMonotonic_;
    const platform::time::DateTime originUtc_;
};

}  // namespace game::app::session
