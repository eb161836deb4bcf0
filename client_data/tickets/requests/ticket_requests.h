#pragma once
// TicketRequests: the home tickets for the home-ticket screen, and the
// snooze text of a ticket the user dismisses. The screen keeps the snooze
// list: it passes its stored list (none when empty), stores the updated list
// when the answer says it changed, and appends the text each dismissal
// answers. The data layer stores nothing.
//
// - RequestGetTickets checks the sign-in on the caller's thread (401 and no
//   configuration request without it), then on a worker fetches the account
//   and ticket documents, the translations with the club document, and the
//   player, region, league, client and reward-track documents, one group
//   after another, and stops with the first failure of the three. When the
//   user map holds the user's entry it asks whether the tickets show: if not,
//   SUCCESS, an empty list of tickets, the caller's list as given and false.
//   Otherwise a TicketBuilder builds the list; a failing source answers its
//   status, an error in the builder FAIL. The list changed when none was
//   given, the lengths differ, or a given text is missing from the updated
//   list.
// - RequestDismissTicket checks no sign-in: after the ticket document it
//   answers the text of the ticket's default snooze, or InvalidData and no
//   text when the type has no entry or 0 snooze hours.
//
// Failures answer their code alone with empty values.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/tickets/records/ticket_data_container.h"
#include "network/core/status/request_status.h"

namespace client_data::tickets::requests {

using network::core::status::RequestStatus;

class TicketRequests {
public:
    using Tickets = std::shared_ptr<const std::vector<records::TicketDataContainer>>;
    // Snooze texts; none stands for no list.
    using SnoozeList = std::shared_ptr<const std::vector<std::string>>;
    using TicketsCallback = std::function<void(RequestStatus, Tickets, SnoozeList, bool)>;
    using SnoozeCallback = std::function<void(RequestStatus, std::optional<std::string>)>;

    TicketRequests() = delete;

    static void RequestGetTickets(SnoozeList snoozingTickets, TicketsCallback callback);
    static void RequestDismissTicket(records::TicketDataContainer ticket, SnoozeCallback callback);
};

}  // namespace client_data::tickets::requests
