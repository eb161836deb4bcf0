/*
 * Classifies a ticket's end time against a single reading of the server clock, testing for the end
 * first so that finished and inProgress are never both true.
 */
#include "network/rules/tickets/ticket_utils.h"

#include "network/core/time/server_time.h"

namespace network::rules {

bool TicketUtils::ProgressTickets(const Config::TicketValues& config, platform::time::DateTime endTime,
                                  bool& finished, bool& inProgress) {
    const platform::time::DateTime now = core::time::ServerTime::UtcNow();
    finished = endTime <= now;
    inProgress = !finished && (endTime - now).TotalHours() <= config.ReminderPopRemainingTimeHours;
    return finished || inProgress;
}

}  // namespace network::rules
