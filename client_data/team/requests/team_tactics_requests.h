#pragma once
// The tactics requests of the screens. Each runs its body as a tracked task
// under its own name and answers once, on the main thread, with a status
// first.

#include <cstdint>
#include <functional>
#include <string>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "network/core/enums/team.h"
#include "network/core/status/request_status.h"

namespace client_data::team::requests {

using network::core::status::RequestStatus;

class TeamTacticsRequests {
public:
    template <class T>
    using TacticCallback = std::function<void(RequestStatus, T)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using TacticsCallback = std::function<void(RequestStatus, containers::TeamTacticsDataContainer)>;
    using TacticsType = ::Enum::Services::Team::TacticsType;

    TeamTacticsRequests() = delete;

    // The current value of team `id`'s setting of T, one of the eight
    // tactics enumerations, after the reward-track document (read by the
    // tactics records, loaded here so a failure to load it fails the
    // request). A failed team read answers its status and T's zero value,
    // tactics without a setting of T answer 400. The id is not checked.
    template <class T>
    static void RequestGetTacticInTeam(std::string id, TacticCallback<T> callback);

    // Every tactic of the user's team with what the user's manager level
    // unlocks, after the reward-track document: the tactics, the manager-level
    // track and its progress are read in turn and the first failure answers
    // its code. The sign-in is not checked: signed out, the missing team
    // fails the request.
    static void RequestGetTeamTactics(TacticsCallback callback);

    // Sends the user's team's setting of `kind` as `value` and answers the
    // call's status. Neither the value nor the sign-in is checked here (the
    // service decides); signed out, the missing team fails the request.
    static void RequestSetTeamTactic(TacticsType kind, std::uint32_t value, StatusCallback callback);
    // The same with the kind of the value's enumeration and its number.
    static void RequestSetTeamTactic(::Enum::Services::Team::TeamFormation value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyMentality value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyTackle value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyPass value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyPassingTempo value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyLongPass value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyLongShoot value, StatusCallback callback);
    static void RequestSetTeamTactic(::Enum::Services::Team::StrategyPressure value, StatusCallback callback);
};

}  // namespace client_data::team::requests
