#pragma once
// The ticket document as the home-ticket tests script it: every ticket type
// shown with weight 10, snoozed for a day and reminded two hours before its
// end; 100 tickets kept uncut; energy below 0.3 and morale below 0.4 count as
// low.

#include <memory>
#include <vector>

#include "network/config/economy/ticket.h"
#include "network/core/enums/inbox.h"

namespace test_kit::player_data {

// The ticket types in the order of a new ticket list.
inline const std::vector<int> ALL_TICKET_TYPES = {0,   1,   2,   100, 101, 102, 103, 104, 200, 201, 202,
                                                  203, 204, 300, 301, 302, 303, 304, 305, 306, 307};

std::shared_ptr<::Config::TicketConfigResponse> TicketsShown();

// Takes the entries of `type` out of `tickets`.
void RemoveTicketValues(std::vector<std::shared_ptr<::Config::TicketValues>>& tickets,
                               ::Enum::Services::Inbox::TicketType type);

}  // namespace test_kit::player_data
