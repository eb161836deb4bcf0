#pragma once
// Interpolator: a queue of timed target positions, read back as the position
// that was current GetDelay() seconds ago on the device's UTC clock (the
// injectable clock), linearly interpolated between the queued targets. The
// live pitch places each player dot and the ball through one.
//
// - AddNewTargetPosition: when the queue is not empty and the new position
//   differs from the newest queued one by more than the jump limit on any
//   axis, that position is queued again at the new time first, so the object
//   jumps there instead of gliding; then the new position is queued, in time
//   order (entries at one time keep the order they came in).
// - GetCurrentPosition: zero for an empty queue, the only entry's position
//   for one; otherwise, at the moment now - GetDelay(), the newest entry not
//   later than it, interpolated towards the next by the time gone (clamped
//   to 0 to 1); the oldest entry when all are later. Entries older than the
//   one in use are dropped, so the queue stays short through a match.
//
// A plain object, not a component. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace game::toolkit::animation {

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    friend constexpr bool operator==(Vector3 a, Vector3 b) noexcept = default;
};

class Interpolator {
public:
    static constexpr double DELAY_SECONDS = 1.0;
    static constexpr platform::time::TimeSpan DELAY =
        platform::time::TimeSpan(std::int64_t(DELAY_SECONDS * platform::time::TimeSpan::kTicksPerSecond));

    Interpolator(float maxAllowedDistanceX, float maxAllowedDistanceY, float maxAllowedDistanceZ) noexcept
        : maxX_(maxAllowedDistanceX), maxY_(maxAllowedDistanceY), maxZ_(maxAllowedDistanceZ) {}

    void AddNewTargetPosition(Vector3 position, platform::time::DateTime updateTime);
    Vector3 GetCurrentPosition();
    // Seconds by which the positions trail their arrival.
    static constexpr double GetDelay() noexcept { return DELAY_SECONDS; }
    void ClearQueuedPositions() noexcept {
        entries_.clear();
        head_ = 0;
    }
    std::size_t QueuedCount() const noexcept { return entries_.size() - head_; }

private:
    struct Entry {
        Vector3 position;
        platform::time::DateTime time;
    };

    float maxX_;
    float maxY_;
    float maxZ_;
    // The queue is entries_ from head_ on: dropping moves head_, and the
    // dropped front is let go once it is the larger part.
    std::vector<Entry> entries_;
    std::size_t head_ = 0;
};

}  // namespace game::toolkit::animation
