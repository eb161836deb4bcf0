#pragma once
// A clock that runs `speed` times as fast as another from an origin: a
// session's hours of play take minutes. Installed process-wide, it moves
// the client and a local service in the same process together; processes
// given the same origin and speed keep the same time. Safe to read from any
// thread.

#include <optional>
#include <string_view>

#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace platform::time {

class VirtualClock final : public Clock {
public:
    // From the moment it is made. ArgumentOutOfRangeError for a speed below
    // 1 or not finite. `base` outlives the clock.
    VirtualClock(const Clock& base, double speed);
    // From `origin`, an instant of `base`'s UTC time not later than its now:
    // the clock reads `origin` plus `speed` times the time since. The same
    // errors, and one for an origin still to come.
    VirtualClock(const Clock& base, double speed, DateTime origin);

    // Makes one on the current clock, from `origin` or from now, and installs
    // it for the process, never destroyed: threads may read "now" while the
    // process exits. Once a process: a later call changes nothing. The
    // constructors' errors.
    static void InstallForProcess(double speed, std::optional<DateTime> origin);

    DateTime UtcNow() const override;
    TimeSpan Monotonic() const override;

    // An origin as the command lines give it: whole milliseconds since
    // 1970-01-01 UTC ("1767312000123"); none for other text.
    static std::optional<DateTime> ParseOrigin(std::string_view unixMilliseconds);
    // A speed as the command lines give it: a number from 1 to 86400 (a day a
    // second; beyond it timers and frame caps lose their meaning); none for
    // other text.
    static std::optional<double> ParseSpeed(std::string_view text);

    double Speed() const noexcept { return speed_; }
    // How long the clock has run since its origin, on its own time.
    TimeSpan Elapsed() const;

private:
    const Clock& base_;
    const double speed_;
    // `base_`'s monotonic time and this clock's UTC time at the origin.
    const TimeSpan originMonotonic_;
    const DateTime originUtc_;
};

}  // namespace platform::time
