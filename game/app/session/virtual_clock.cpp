/*
 * Multiplies the time the base clock has run since construction by the speed, and adds it to the
 * monotonic and UTC readings taken then, so both advance by the same amount.
 */
#include "game/app/session/virtual_clock.h"

#include <cmath>

#include "platform/errors/errors.h"

namespace game::app::session {

using platform::time::DateTime;
using platform::time::TimeSpan;

VirtualClock::VirtualClock(const platform::time::Clock& base, double speed)
    : base_(base), speed_(speed), originMonotonic_(base.Monotonic()), originUtc_(base.UtcNow()) {
    // NaN needs the isfinite check, since NaN < 1 is false.
    if (!std::isfinite(speed) || speed < 1) {
        throw platform::errors::MakeArgumentOutOfRangeError("speed", "A virtual clock runs at 1x or faster.");
    }
}

TimeSpan VirtualClock::Elapsed() const {
    const TimeSpan real = base_.Monotonic() - originMonotonic_;
    return TimeSpan(static_cast<std::int64_t>(std::llround(static_cast<double>(real.Ticks()) * speed_)));
}

TimeSpan VirtualClock::Monotonic() const { return originMonotonic_ + Elapsed(); }

DateTime VirtualClock::UtcNow() const { return originUtc_ + Elapsed(); }

}  // namespace game::app::session
