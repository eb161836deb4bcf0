#pragma once
// What a player's home-screen tickets are handed to. The home ticket builder
// sits above the player data, so it implements this interface rather than
// being named here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/tickets/records/ticket_data_container.h"
#include "network/config/economy/ticket.h"
#include "network/core/enums/inbox.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/ability_kinds.h"
#include "platform/async/task.h"

namespace client_data::player::extensions {

class IPlayerTicketTarget {
public:
    using Ticket = tickets::records::TicketDataContainer;
    using TicketType = ::Enum::Services::Inbox::TicketType;
    using TicketFactory = std::function<Ticket()>;
    // Whether the player wants the ability a card assigns.
    using AbilityWish = std::function<bool(const std::shared_ptr<const ::Message::Services::Player::SpecialAbility>&)>;
    // The ticket for a card, from the identifier of the card's ability.
    using CardTicketFactory = std::function<Ticket(const std::optional<std::string>& abilityIdentifier)>;

    virtual ~IPlayerTicketTarget() = default;

    // The first ticket values of `type`; raises when the configuration has none.
    virtual std::shared_ptr<const ::Config::TicketValues> Config(TicketType type) = 0;
    // Offers a ticket; false when a snooze or the configuration keeps it out.
    virtual bool TryAdd(Ticket ticket) = 0;

    // Candidates kept across all players: the lowest energy, the lowest
    // morale, the lowest analysis step.
    virtual void UpdateLowEnergy(double energy, TicketFactory ticket) = 0;
    virtual void UpdateLowMorale(double morale, TicketFactory ticket) = 0;
    virtual void UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) = 0;
    // A player with an empty claimed slot; the status of loading the user's
    // ability-assign cards.
    virtual platform::async::Task<network::core::status::RequestStatus> UpdateAssignAbility(AbilityWish wish, float skill,
                                                                                            CardTicketFactory ticket) = 0;
};

}  // namespace client_data::player::extensions
