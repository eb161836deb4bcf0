/*
 * Builds a ticket document in which every listed type is enabled with the same values, and lets a
 * test take single types out again to get a document without values for them.
 */
#include "testing/player_data/ticket_config.h"

namespace test_kit::player_data {

std::shared_ptr<::Config::TicketConfigResponse> TicketsShown() {
    auto document = std::make_shared<::Config::TicketConfigResponse>();
    document->Culling = std::make_shared<::Config::TicketCullValues>();
    document->Culling->UnculledTickets = 100;
    document->TypeSpecific = std::make_shared<::Config::TicketTypeSpecificeValues>();
    document->TypeSpecific->PlayerLowEnergyThreshold = 0.3;
    document->TypeSpecific->PlayerLowMoraleThreshold = 0.4;
    document->Tickets = std::make_shared<std::vector<std::shared_ptr<::Config::TicketValues>>>();
    // Each type gets its own values object, so a test can change one entry without touching the
    // rest. Entries follow the order of ALL_TICKET_TYPES.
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

void RemoveTicketValues(std::vector<std::shared_ptr<::Config::TicketValues>>& tickets,
                        ::Enum::Services::Inbox::TicketType type) {
    // Null entries are skipped and stay in the list. All entries of the type go, duplicates
    // included; if there are none, the list is unchanged.
    std::erase_if(tickets, [type](const auto& values) { return values && values->Type == type; });
}

}  // namespace test_kit::player_data
