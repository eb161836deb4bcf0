#include "game/toolkit/animation/interpolator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/time/clock.h"
#include "platform/time/time_span.h"

namespace game::toolkit::animation {

using platform::time::DateTime;
using platform::time::TimeSpan;

void Interpolator::AddNewTargetPosition(Vector3 position, DateTime updateTime) {
    const auto insert = [this](Vector3 at, DateTime time) {
        // Updates come in time order: appended, the common case.
        if (QueuedCount() == 0 || !(time < entries_.back().time)) {
            entries_.push_back(Entry{at, time});
            return;
        }
        // After every entry of the same time: a stable order, as a stable sort gives.
        const auto place = std::upper_bound(entries_.begin() + std::ptrdiff_t(head_), entries_.end(), time,
                                            [](DateTime t, const Entry& entry) { return t < entry.time; });
        entries_.insert(place, Entry{at, time});
    };
    if (QueuedCount() != 0) {
        const Vector3 last = entries_.back().position;
        if (std::abs(position.x - last.x) > maxX_ || std::abs(position.y - last.y) > maxY_ ||
            std::abs(position.z - last.z) > maxZ_) {
            insert(last, updateTime);
        }
    }
    insert(position, updateTime);
}

Vector3 Interpolator::GetCurrentPosition() {
    const std::size_t count = QueuedCount();
    if (count == 0) return {};
    if (count == 1) return entries_[head_].position;
    const DateTime moment = platform::time::CurrentClock().UtcNow() - DELAY;
    // The first entry later than the moment; the one before it is in use. A
    // scan from the front: it passes only what is dropped next, mostly one
    // entry a frame, where the queue may hold many ahead.
    std::size_t next = head_;
    while (next < entries_.size() && !(moment < entries_[next].time)) ++next;
    if (next == head_) return entries_[head_].position;
    head_ = next - 1;
    if (head_ * 2 >= entries_.size()) {
        entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(head_));
        head_ = 0;
    }
    const Entry& current = entries_[head_];
    if (head_ + 1 == entries_.size()) return current.position;
    const Entry& following = entries_[head_ + 1];
    // The following entry is later than the moment and the current one is
    // not, so the span is above zero; of entries at one time the later is in use.
    const double span = double((following.time - current.time).Ticks());
    const double gone = double((moment - current.time).Ticks());
    const float t = span > 0.0 ? float(std::clamp(gone / span, 0.0, 1.0)) : 1.0F;
    return {std::lerp(current.position.x, following.position.x, t),
            std::lerp(current.position.y, following.position.y, t),
            std::lerp(current.position.z, following.position.z, t)};
}

}  // namespace game::toolkit::animation
