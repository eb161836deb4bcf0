#pragma once
// Ticket views for the tests of the views and of the carousel that fills
// them: the kind the carousel shows for a ticket, and its template built by
// the ticket alone.

#include <optional>
#include <string>

#include "client_data/tickets/records/ticket_data_container.h"
#include "engine/scene/scene_object.h"
#include "game/views/tickets/ticket_templates.h"

namespace game::views::tickets::test {

using TicketDataContainer = client_data::tickets::records::TicketDataContainer;

// The arena or the other facility kind by the identifier's facility type,
// the sold or the won kind by the owned flag; none for a cup-event ticket,
// an unknown type, or an identifier that lacks what its kind needs.
inline std::optional<HomeTicketKind> TicketKindFor(const TicketDataContainer& ticket) {
    using Type = TicketDataContainer::TicketType;
    using K = HomeTicketKind;
    TicketDataContainer::FacilityType facility{};
    std::int32_t level = 0;
    TicketDataContainer::ArenaUpgradeType arena{};
    const bool hasFacility = ticket.TryGetFacilityData(facility, level, arena);
    const bool isArena = hasFacility && facility == TicketDataContainer::FacilityType::ARENA;
    const auto byFacility = [&](K arenaKind, K otherKind) -> std::optional<K> {
        if (!hasFacility) return std::nullopt;
        return isArena ? arenaKind : otherKind;
    };
    switch (ticket.Type()) {
        case Type::IN_PROGRESS_PLAYER_ANALYSIS: return K::PLAYER_ANALYSIS_IN_PROGRESS;
        case Type::IN_PROGRESS_FACILITY_UPGRADE:
            return byFacility(K::ARENA_UPGRADE_IN_PROGRESS, K::FACILITY_UPGRADE_IN_PROGRESS);
        case Type::IN_PROGRESS_SCOUT: return K::SCOUT_IN_PROGRESS;
        case Type::FINISHED_SCOUT: return K::SCOUT_FINISHED;
        case Type::FINISHED_TRANSFER: {
            TicketDataContainer::Id id;
            bool owned = false;
            if (!ticket.TryGetAuctionData(id, owned)) return std::nullopt;
            return owned ? K::AUCTION_PLAYER_SOLD : K::AUCTION_PLAYER_WON;
        }
        case Type::FINISHED_PLAYER_ANALYSIS: return K::PLAYER_ANALYSIS_FINISHED;
        case Type::FINISHED_FACILITY_UPGRADE:
            return byFacility(K::ARENA_UPGRADE_FINISHED, K::FACILITY_UPGRADE_FINISHED);
        case Type::CLAIMABLE_SPECIAL_ABILITY: return K::PLAYER_SPECIAL_ABILITY_CLAIMABLE;
        case Type::PLAYER_CONTRACT_ENDING: return K::PLAYER_CONTRACT_EXPIRING;
        case Type::PLAYER_LOW_ENERGY: return K::PLAYER_LOW_ENERGY;
        case Type::PLAYER_LOW_MORALE: return K::PLAYER_LOW_MORALE;
        case Type::PLAYER_INJURED: return K::PLAYER_INJURED;
        case Type::AUCTION_OUTBID: return K::AUCTION_PLAYER_OUTBID;
        case Type::RECOMMEND_FACILITY_UPGRADE: return byFacility(K::ARENA_UPGRADE_PROMPT, K::FACILITY_UPGRADE_PROMPT);
        case Type::RECOMMEND_GET_JUNIOR_PLAYER: return K::ACADEMY_EMPTY_SLOTS;
        case Type::RECOMMEND_START_TEAM_TRAINING: return K::TRAINING_PROMPT;
        case Type::RECOMMEND_START_INDIVIDUAL_TRAINING: {
            TicketDataContainer::Id id;
            TicketDataContainer::TrainingCardType card{};
            if (!ticket.TryGetIndividualTrainingData(id, card)) return std::nullopt;
            return K::INDIVIDUAL_TRAINING_PROMPT;
        }
        case Type::RECOMMEND_START_PLAYER_ANALYSIS: return K::PLAYER_ANALYSIS_PROMPT;
        case Type::RECOMMEND_SEND_SCOUT: return K::SCOUT_PROMPT;
        case Type::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD: return K::PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT;
        default: return std::nullopt;
    }
}

// The template of the ticket's kind under `parent`; null when it has none.
inline HomeTicketBase* BuildTicketView(engine::SceneObject& parent, const std::string& name,
                                       const TicketDataContainer& ticket) {
    const std::optional<HomeTicketKind> kind = TicketKindFor(ticket);
    return kind ? &BuildTicketTemplate(parent, name, *kind) : nullptr;
}

}  // namespace game::views::tickets::test
