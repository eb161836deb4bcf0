#pragma once
// The challenge screen's data-layer requests, and the triggered-content
// check it asks, as one set of replaceable functions. Unbound, each is the
// data layer's own (the check the running manager's); a test binds scripted
// ones in their place. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/account/requests/account_requests.h"
#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/maintenance/maintenance_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::challenge {

struct ChallengeScreenRequests {
    using Challenges = client_data::challenge::requests::ChallengeRequests;
    using Accounts = client_data::account::AccountRequests;
    using Users = client_data::user::UserRequests;
    using Maintenance = client_data::maintenance::MaintenanceRequests;
    using TeamInfo = client_data::team::requests::TeamInfoRequests;
    using Matches = client_data::match::requests::MatchRequests;
    using Leagues = client_data::league::LeagueRequests;
    using MaintenanceCallback =
        std::function<void(Challenges::RequestStatus, client_data::maintenance::MatchMaintenanceInfoDataContainer)>;

    std::function<void(Accounts::TextCallback)> RequestOAuthIdentifier;
    std::function<void(Challenges::StatusCallback)> RequestSetupChallengesForViewing;
    std::function<void(Challenges::InfoArrayCallback)> RequestGetChallenges;
    std::function<void(std::string, Challenges::BracketCallback)> RequestGetChallengeBracket;
    std::function<void(std::string, Challenges::LeaderboardsCallback)> RequestGetChallengeLeaderboards;
    std::function<void(std::string, Challenges::GroupRowsCallback)> RequestGetSocialChallengeGroupLeaderboard;
    std::function<void(std::optional<std::string>, Challenges::ChallengeType, Challenges::StatusCallback)>
        RequestJoinChallenge;
    std::function<void(Challenges::StatusCallback)> RequestLeaveChallengeBracket;
    std::function<void(Users::TextCallback)> RequestGetMyUserID;
    std::function<void(MaintenanceCallback)> RequestGetMatchMaintenanceInfo;
    std::function<void(TeamInfo::IntCallback)> RequestGetInjuryCountInActiveLineup;
    std::function<void(TeamInfo::IntCallback)> RequestGetPreparation;
    std::function<void(bool, bool, Matches::TimeCallback)> RequestGetMyNextMatchStartTime;
    std::function<void(Leagues::FloatCallback)> RequestGetConfigNearLeagueChallengeBlockTime;
    // The triggered-content check, which can take the user to a found match.
    std::function<void()> CheckForTriggeredContent;

    static ChallengeScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const ChallengeScreenRequests> Current();
};

using ChallengeScreenRequestsBinding = common::singleton::Binding<const ChallengeScreenRequests>;

}  // namespace game::screens::challenge
