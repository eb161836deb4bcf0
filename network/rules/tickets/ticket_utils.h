#pragma once
// The timing rule of home tickets: finished, about to finish, or neither.

#include "network/config/economy/ticket.h"
#include "platform/time/date_time.h"

namespace network::rules {

class TicketUtils {
public:
    TicketUtils() = delete;

    // finished when endTime is at or before now; otherwise inProgress when the
    // hours left are at most the ticket's ReminderPopRemainingTimeHours.
    // Returns finished || inProgress. The end is server-scheduled, so now is
    // the server time (ServerTime::UtcNow), read once.
    static bool ProgressTickets(const Config::TicketValues& config, platform::time::DateTime endTime, bool& finished,
                                bool& inProgress);
};

}  // namespace network::rules
