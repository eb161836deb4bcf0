#pragma once
// The screens' requests on the user's team and on any team by id: renaming,
// releasing and terminating players, the skill-up claim, cache and alias
// refreshes, the team record, its trophies and estimated strength, and the
// checks of a team name. Every request runs its body as a tracked task under
// its own name and answers once, on the main thread, with a status first.
//
// - "Signed in" requests check the sign-in on the caller's thread: 401 and no
//   task when nobody is signed in.
// - My... requests forward the signed-in id through RequestUtils::My (401
//   under "My" before any task when nobody is signed in).
// - ...InTeam(teamGUID) and RequestGetTeam check the id inside their task: an
//   absent or empty id answers 400. The strength requests check nothing.
// - The ...Async forms are their plain forms marked discrete for the tracker.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "client_data/team/records/team_data_container.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

#ifdef KLD_DEVELOPER_REQUESTS
#include "client_data/session/manager/session_manager.h"
#endif

namespace client_data::team::requests {

using network::core::status::RequestStatus;

class TeamRequests {
public:
    using TeamId = std::optional<std::string>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using IntCallback = std::function<void(RequestStatus, std::int32_t)>;
    using TeamCallback = std::function<void(RequestStatus, records::TeamDataContainer)>;
    using Trophies = std::shared_ptr<std::vector<containers::TeamTrophyDataContainer>>;
    using TrophiesCallback = std::function<void(RequestStatus, Trophies)>;
    using StrengthCallback = std::function<void(RequestStatus, containers::EstimatedTeamStrengthDataContainer)>;
    using TokenCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    // (status, whether no loaded team holds the name)
    using Uniqueness = std::pair<RequestStatus, bool>;

    TeamRequests() = delete;

    // ---- the user's team, signed in ----

    // The unique name first, then the display name; the first failure ends
    // the request, so a failed second step leaves the new unique name.
    static void RequestChangeName(std::string newName, StatusCallback callback);
    static void RequestReleasePlayer(std::string playerGUID, StatusCallback callback);
    // Whether the squad holds more countable players than the configured
    // minimum: players whose contract is present, not auctioned and not
    // perpetual. A player whose record cannot be read is passed over.
    static void RequestCanTerminatePlayer(BoolCallback callback);
    // SUCCESS with whether a rise was claimed.
    static void RequestTryClaimTeamAverageSkillUp(BoolCallback callback, bool isDiscrete = false);
    static void RequestTryClaimTeamAverageSkillUpAsync(BoolCallback callback);
    // Whether the display name differs from the unique name (false when the
    // record cannot be read, with the read's status).
    static void RequestIsRenameRequired(BoolCallback callback, bool isDiscrete = false);
    static void RequestIsRenameRequiredAsync(BoolCallback callback);

    // ---- refreshes, no check ----

    // Clears the user's team record, then its players and their group, then
    // its recruit lists and their group; signed out nothing is cleared.
    static void RequestRefreshTeamCache();
    // Starts the alias collection's reload and answers SUCCESS without
    // waiting for it.
    static void RequestEnsureTeamAliasesUpToDate(StatusCallback callback);

    // ---- one team, and its form for the user's team ----

    static void RequestGetMyTeam(TeamCallback callback);
    static void RequestGetTeam(TeamId teamGUID, TeamCallback callback);
    // The trophies in the record's order.
    static void RequestGetMyTrophies(TrophiesCallback callback);
    static void RequestGetTrophiesInTeam(TeamId teamGUID, TrophiesCallback callback);
    // Leaving out promotion trophies drops every id holding the configured
    // prefix anywhere.
    static void RequestGetMyTrophyAmount(bool excludePromotionTrophies, IntCallback callback);
    static void RequestGetTrophyAmountInTeam(TeamId teamGUID, bool excludePromotionTrophies, IntCallback callback);
    static void RequestMyEstimatedTeamStrength(StrengthCallback callback);
    static void RequestEstimatedTeamStrengthInTeam(std::string teamGUID, StrengthCallback callback);
    static void RequestMyEstimatedTeamStrengthOnSwap(std::string incomingPlayerId, std::string outgoingPlayerId,
                                                     StrengthCallback callback);
    static void RequestEstimatedTeamStrengthOnSwap(std::string teamGUID, std::string incomingPlayerId,
                                                   std::string outgoingPlayerId, StrengthCallback callback);

    // ---- team names ----

    // A status of the validation's code alone.
    static void RequestTeamNameValidation(std::string name, StatusCallback callback);
    // The validation's code when the uniqueness read succeeded, else the
    // uniqueness read's code; the uniqueness flag in both cases.
    static void RequestUniqueTeamNameValidation(std::string name, BoolCallback callback);
    static void RequestIsTeamNameUnique(std::string name, BoolCallback callback);
    // Over the teams the client has loaded (the user's own included), one
    // read after another, exact comparison: (SUCCESS, false) for a name in
    // use, (FAIL, true) at the first read that fails. Awaits, never blocks.
    static platform::async::Task<Uniqueness> CheckUniqueName(std::string teamName);

#ifdef KLD_DEVELOPER_REQUESTS
    // Development builds only: signs in as the team of `teamName` without a
    // credential, then starts the session; answers the session's status and
    // the answered token, which no log line carries.
    static void DebugLoginWithTeamName(std::string teamName, session::BuildEnvironment buildEnvironment,
                                       TokenCallback callback);
#endif
};

}  // namespace client_data::team::requests
