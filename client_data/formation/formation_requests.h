#pragma once
// FormationRequests: the line-up screen's requests. The line-up lives on the
// player records (each player's slot and roles), so every change goes to the
// player service and its answered players refresh the player cache; the team
// record is not touched. Each request runs its body through the request
// frame and calls its callback once, on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "client_data/player/containers/player_data_container.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"

namespace client_data::formation {

using network::core::status::RequestStatus;

class FormationRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    using PlayerDataContainer = player::containers::PlayerDataContainer;
    using PlayerCallback = std::function<void(RequestStatus, PlayerDataContainer)>;
    using PlayerId = std::optional<std::string>;
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;

    FormationRequests() = delete;

    // The team service picks the signed-in user's line-up.
    static void RequestAutoPickTeamLineup(StatusCallback callback);
    // After `player1GUID` was dragged from `teamFormationSlot1` onto
    // `teamFormationSlot2`, where `player2GUID` stood (empty or none for an
    // empty slot): each cached player of the two takes the other's slot, the
    // dragged one first. 401 signed out; 400 for equal slots, equal ids or
    // no cached player. No line-up rule is checked here.
    static void RequestSwapTeamFormationSlots(StatusCallback callback, PlayerId player1GUID,
                                              FormationSlot teamFormationSlot1, PlayerId player2GUID,
                                              FormationSlot teamFormationSlot2);
    // Gives the cached player the role. 401 signed out, 704 for a player not
    // cached, 400 (nothing sent) for a player outside the squad's slots.
    static void RequestSetSpecialTeamFormationSlot(StatusCallback callback, std::string playerGUID,
                                                   SpecialFormationSlot specialTeamFormationSlot);
    // The record of the signed-in team's first player, in the team's list
    // order, who holds the role, after the translation map, the player and
    // the league configurations; 704 and an empty record when the search
    // fails or nobody holds it.
    static void RequestGetSpecialPlayer(PlayerCallback callback, SpecialFormationSlot specialTeamFormationSlot);
};

}  // namespace client_data::formation
