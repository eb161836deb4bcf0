#include "network/core/messages/date_time_duration.h"

namespace Message::Shared {

DateTimeDuration::DateTimeDuration(platform::time::DateTime start, platform::time::DateTime end) {
    Start = start;
    End = end;
}

DateTimeDuration::DateTimeDuration(platform::time::DateTime start, platform::time::TimeSpan span)
    : DateTimeDuration(start, start + span) {}

const common::reflection::ClassDesc& DateTimeDuration::Desc() {
    static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
        common::reflection::ClassBuilder<DateTimeDuration>("DateTimeDuration")
            .DataContract()
            .Base<DateTimeDurationBase>()
            .Build());
    return desc;
}

}  // namespace Message::Shared
