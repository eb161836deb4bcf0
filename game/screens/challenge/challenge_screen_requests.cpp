/*
 * Supplies the table of request functions that the challenge screen calls, so that a test can swap
 * all of them at once. Current returns the bound table if there is one and otherwise a shared
 * default that DataLayer fills with the real data requests.
 */
#include "game/screens/challenge/challenge_screen_requests.h"

#include "game/screens/guided_content/triggered_content/triggered_content_manager.h"

namespace game::screens::challenge {

ChallengeScreenRequests ChallengeScreenRequests::DataLayer() {
    ChallengeScreenRequests requests;
    requests.RequestOAuthIdentifier = &Accounts::RequestOAuthIdentifier;
    requests.RequestSetupChallengesForViewing = &Challenges::RequestSetupChallengesForViewing;
    requests.RequestGetChallenges = &Challenges::RequestGetChallenges;
    requests.RequestGetChallengeBracket = &Challenges::RequestGetChallengeBracket;
    requests.RequestGetChallengeLeaderboards = &Challenges::RequestGetChallengeLeaderboards;
    requests.RequestGetSocialChallengeGroupLeaderboard = &Challenges::RequestGetSocialChallengeGroupLeaderboard;
    requests.RequestJoinChallenge = &Challenges::RequestJoinChallenge;
    requests.RequestLeaveChallengeBracket = &Challenges::RequestLeaveChallengeBracket;
    requests.RequestGetMyUserID = &Users::RequestGetMyUserID;
    requests.RequestGetMatchMaintenanceInfo = &Maintenance::RequestGetMatchMaintenanceInfo;
    requests.RequestGetInjuryCountInActiveLineup = &TeamInfo::RequestGetInjuryCountInActiveLineup;
    requests.RequestGetPreparation = &TeamInfo::RequestGetPreparation;
    requests.RequestGetMyNextMatchStartTime = &Matches::RequestGetMyNextMatchStartTime;
    requests.RequestGetConfigNearLeagueChallengeBlockTime = &Leagues::RequestGetConfigNearLeagueChallengeBlockTime;
    // The manager is looked up at each call, because this table outlives the moment it is built.
    // With no manager present the check does nothing.
    requests.CheckForTriggeredContent = [] {
        if (const auto content = guided_content::triggered_content::TriggeredContentManager::Instance())
            content->CheckForTriggeredContent();
    };
    return requests;
}

std::shared_ptr<const ChallengeScreenRequests> ChallengeScreenRequests::Current() {
    // The binding is asked on each call, so a new one takes effect at the next Current, while a
    // caller still holding an earlier pointer keeps that table.
    if (auto bound = ChallengeScreenRequestsBinding::Get()) return bound;
    // Built once, on the first call that finds no binding, and kept until the program ends.
    static const auto dataLayer = std::make_shared<const ChallengeScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::challenge
