#include "game/screens/home/home_screen_requests.h"

namespace game::screens::home {

HomeScreenRequests HomeScreenRequests::DataLayer() {
    HomeScreenRequests requests;
    requests.RequestGetFacilityInMyTeam = &Facilities::RequestGetFacilityInMyTeam;
    requests.RequestGetPreparation = &TeamInfo::RequestGetPreparation;
    requests.RequestGetSeasonPass =
        static_cast<void (*)(SeasonPasses::SeasonPassCallback)>(&SeasonPasses::RequestGetSeasonPass);
    requests.RequestGetUpcomingMatch = &Matches::RequestGetUpcomingMatch;
    requests.RequestGetLeagueInMyTeam = &Leagues::RequestGetLeagueInMyTeam;
    requests.RequestGetMyNextLeague = &Leagues::RequestGetMyNextLeague;
    requests.RequestGetCurrentLeagueSeasonSummary = &Leagues::RequestGetCurrentLeagueSeasonSummary;
    requests.RequestGetConfigLeagueEndTime = &Leagues::RequestGetConfigLeagueEndTime;
    requests.RequestGetConfigEndOfSeasonPaddingSeconds = &Leagues::RequestGetConfigEndOfSeasonPaddingSeconds;
    requests.RequestGetQualificationRounds = &Qualification::RequestGetQualificationRounds;
    requests.RequestClaimNextQualificationMatchReward = &Qualification::RequestClaimNextQualificationMatchReward;
    requests.RequestGetChallenges = &Challenges::RequestGetChallenges;
    return requests;
}

std::shared_ptr<const HomeScreenRequests> HomeScreenRequests::Current() {
    if (auto bound = HomeScreenRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const HomeScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::home
