#pragma once
// The home screen's data-layer requests as one set of replaceable functions.
// Unbound, each is the data layer's own request; a test binds scripted ones
// in their place. Main thread only.

#include <functional>
#include <memory>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/onboarding/qualification/qualification_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::home {

struct HomeScreenRequests {
    using Facilities = client_data::facilities::FacilityRequests;
    using FacilityType = client_data::facilities::FacilityType;
    using Facility = client_data::facilities::FacilityDataContainer;
    using TeamInfo = client_data::team::requests::TeamInfoRequests;
    using SeasonPasses = client_data::rewards::requests::SeasonPassRequests;
    using Matches = client_data::match::requests::MatchRequests;
    using Leagues = client_data::league::LeagueRequests;
    using Qualification = client_data::onboarding::QualificationRequests;
    using Challenges = client_data::challenge::requests::ChallengeRequests;

    std::function<void(FacilityType, Facilities::Callback<Facility>)> RequestGetFacilityInMyTeam;
    std::function<void(TeamInfo::IntCallback)> RequestGetPreparation;
    std::function<void(SeasonPasses::SeasonPassCallback)> RequestGetSeasonPass;
    std::function<void(bool, Matches::UpcomingCallback)> RequestGetUpcomingMatch;
    std::function<void(Leagues::LeagueCallback)> RequestGetLeagueInMyTeam;
    std::function<void(Leagues::LeagueCallback)> RequestGetMyNextLeague;
    std::function<void(Leagues::SeasonSummaryCallback)> RequestGetCurrentLeagueSeasonSummary;
    std::function<void(Leagues::DateTimeCallback)> RequestGetConfigLeagueEndTime;
    std::function<void(Leagues::FloatCallback)> RequestGetConfigEndOfSeasonPaddingSeconds;
    std::function<void(Qualification::RoundsCallback)> RequestGetQualificationRounds;
    std::function<void(Qualification::StatusCallback)> RequestClaimNextQualificationMatchReward;
    std::function<void(Challenges::InfoArrayCallback)> RequestGetChallenges;

    static HomeScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const HomeScreenRequests> Current();
};

using HomeScreenRequestsBinding = common::singleton::Binding<const HomeScreenRequests>;

}  // namespace game::screens::home
