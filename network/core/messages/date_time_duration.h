#pragma once
// A period from Start (included) to End (excluded): shop offers, timed pack
// purchases. Written as "start" then "end", both always.

#include "network/core/messages/shared.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Message::Shared {

class DateTimeDuration : public DateTimeDurationBase {
public:
    DateTimeDuration() = default;
    DateTimeDuration(platform::time::DateTime start, platform::time::DateTime end);
    // End = start + span.
    DateTimeDuration(platform::time::DateTime start, platform::time::TimeSpan span);

    // End - Start.
    platform::time::TimeSpan Duration() const { return End - Start; }
    // Start <= time < End.
    bool IsInDuration(platform::time::DateTime time) const { return Start <= time && time < End; }

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Shared
