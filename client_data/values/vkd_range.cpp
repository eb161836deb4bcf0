/*
 * Builds display ranges from lists, configuration objects and messages, and writes them as text.
 * Each source ends up in the span constructor, which finds the smallest and largest value.
 */
#include "client_data/values/vkd_range.h"

#include <algorithm>

#include "network/config/values/curves.h"
#include "network/core/messages/shared.h"

namespace client_data::values {

VKDRange::VKDRange(std::span<const std::int64_t> values) {
    // Both ends keep their initial 0. An empty span has no element that the iterators below could
    // point to.
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    Min = *low;
    Max = *high;
}

VKDRange::VKDRange(std::initializer_list<std::int64_t> values)
    : VKDRange(std::span<const std::int64_t>(values.begin(), values.size())) {}

namespace {
template <class R>
VKDRange FromPair(const std::shared_ptr<R>& range) {
    if (range == nullptr)
        return VKDRange();
    // The braces choose the list constructor, which puts reversed ends in order; the casts widen
    // both ends to its element type.
    return VKDRange{static_cast<std::int64_t>(range->Min), static_cast<std::int64_t>(range->Max)};
}
}  // namespace

VKDRange::VKDRange(const std::shared_ptr<Config::ConfigMinMaxUInt>& range) : VKDRange(FromPair(range)) {}
VKDRange::VKDRange(const std::shared_ptr<Message::Shared::RangeUInt>& range) : VKDRange(FromPair(range)) {}
VKDRange::VKDRange(const std::shared_ptr<Message::Shared::RangeInt>& range) : VKDRange(FromPair(range)) {}

std::string VKDRange::ToString() const {
    if (Min == Max)
        return std::to_string(Min);
    return std::to_string(Min) + "-" + std::to_string(Max);
}

}  // namespace client_data::values
