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

inline std::shared_ptr<::Config::TicketConfigResponse> TicketsShown() {
    auto document = std::make_shared<::Config::TicketConfigResponse>();
    document->Culling = std::make_shared<::Config::TicketCullValues>();
    document->Culling->UnculledTickets = 100;
    document->TypeSpecific = std::make_shared<::Config::TicketTypeSpecificeValues>();
    document->TypeSpecific->PlayerLowEnergyThreshold = 0.3;
    document->TypeSpecific->PlayerLowMoraleThreshold = 0.4;
    document->Tickets = std::make_shared<std::vector<std::shared_ptr<::Config::TicketValues>>>();
    for (const int type : ALL_TICKET_TYPES) {
        auto values = std::make_shared<::Config::TicketValues>();
        values->Type = static_cast<::Enum::Services::Inbox::TicketType>(type);
        values->Enabled = true;
        values->Weight = 10;
        values->SnoozeHours = 24;
        values->ReminderPopRemainingTimeHours = 2;
        document->Tickets->push_back(std::move(values));
    }
    return document;
}

// Takes the entries of `type` out of `tickets`.
inline void RemoveTicketValues(std::vector<std::shared_ptr<::Config::TicketValues>>& tickets,
                               ::Enum::Services::Inbox::TicketType type) {
    std::erase_if(tickets, [type](const auto& values) { return values && values->Type == type; });
}

}  // namespace test_kit::player_data
