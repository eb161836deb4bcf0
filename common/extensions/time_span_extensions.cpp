#include "common/extensions/time_span_extensions.h"

#include <cmath>

#include "platform/errors/errors.h"

namespace common::extensions {

using platform::time::TimeSpan;

namespace {

TimeSpan FromRealTicks(double ticks) {
    // nearbyint rounds halves to even in the default rounding mode. 2^63 is
    // the first double past the range; NaN fails both comparisons.
    const double rounded = std::nearbyint(ticks);
    if (!(rounded >= -0x1p63 && rounded < 0x1p63)) {
        throw platform::errors::MakeArgumentOutOfRangeError("factor",
                                                            "The result is outside the range of a time span.");
    }
    return TimeSpan(static_cast<std::int64_t>(rounded));
}

}  // namespace

TimeSpan Multiply(TimeSpan timeSpan, std::int64_t factor) {
    return TimeSpan(static_cast<std::int64_t>(static_cast<std::uint64_t>(timeSpan.Ticks()) *
                                              static_cast<std::uint64_t>(factor)));
}

TimeSpan Multiply(TimeSpan timeSpan, double factor) {
    return FromRealTicks(static_cast<double>(timeSpan.Ticks()) * factor);
}

TimeSpan Divide(TimeSpan timeSpan, std::int64_t factor) {
    if (factor == 0) return TimeSpan::Zero();
    if (factor == -1) return Multiply(timeSpan, factor);
    return TimeSpan(timeSpan.Ticks() / factor);
}

TimeSpan Divide(TimeSpan timeSpan, double factor) {
    if (factor == 0.0) {
        throw platform::errors::MakeArgumentOutOfRangeError("factor", "Cannot divide a time span by 0.");
    }
    return FromRealTicks(static_cast<double>(timeSpan.Ticks()) / factor);
}

TimeSpan CheckedAdd(TimeSpan a, TimeSpan b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.Ticks(), b.Ticks(), &sum)) {
        throw platform::errors::MakeArgumentOutOfRangeError("b", "TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(sum);
}

}  // namespace common::extensions
