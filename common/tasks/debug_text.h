#pragma once
// Texts of the schedulers' log lines. Internal to common/tasks.

#include <string>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace common::tasks::detail {

// General short form "[-][d:]h:mm:ss[.FFFFFFF]" ("0:00:05", "1:02:03:04.5").
std::string GeneralShortText(platform::time::TimeSpan span);
// Default date-time form "MM/dd/yyyy HH:mm:ss".
std::string DateTimeText(platform::time::DateTime time);

}  // namespace common::tasks::detail
