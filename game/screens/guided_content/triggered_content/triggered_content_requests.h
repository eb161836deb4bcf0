/*
 * Declares a struct of std::function members, one for each request, so that a single member can be
 * replaced without touching its callers. Current() hands out a shared const set, and
 * TriggeredContentRequestsBinding is the place where another set takes over from the default of
 * DataLayer().
 */
#pragma once
// The data-layer requests of the triggered-content checks as one set of
// replaceable functions. Unbound, each is the data layer's own request; a
// test binds scripted ones in their place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::guided_content::triggered_content {

// Members start empty when the struct is default-constructed; DataLayer() returns one with each
// member filled. A set built by hand must fill the members its callers use, since calling an empty
// std::function throws.
struct TriggeredContentRequests {
    using Matches = client_data::match::requests::MatchRequests;
    using Leagues = client_data::league::LeagueRequests;
    using Challenges = client_data::challenge::requests::ChallengeRequests;
    using Registration = client_data::onboarding::RegistrationRequests;
    using Teams = client_data::team::requests::TeamRequests;
    using Rewards = client_data::rewards::requests::RewardRequests;
    using SeasonPasses = client_data::rewards::requests::SeasonPassRequests;
    using Shop = client_data::shop::ShopRequests;
    using RequestStatus = network::core::status::RequestStatus;
    using DaysCallback = std::function<void(RequestStatus, std::vector<std::uint32_t>)>;

    // The signatures keep the callback types of the request classes, so the static functions can
    // be assigned directly. Each takes its callback last, after any flags.
    std::function<void(Matches::OngoingCallback)> RequestGetOngoingMatchAsync;
    std::function<void(bool, bool, Matches::TimeCallback)> RequestGetMyNextMatchStartTimeAsync;
    std::function<void(bool, Matches::TimeCallback)> RequestGetLastCompletedLeagueMatchStartTimeAsync;
    std::function<void(Matches::IdCallback)> RequestGetLastCompletedLeagueMatchGUIDAsync;
    std::function<void(Leagues::IntCallback)> RequestGetCurrentSeasonNumberAsync;
    std::function<void(Leagues::SeasonSummaryCallback)> RequestGetLastLeagueSeasonSummaryAsync;
    std::function<void(Leagues::LeagueCallback)> RequestGetLeagueInMyTeamAsync;
    std::function<void(Leagues::BoolCallback)> RequestGetIsInQualificationAsync;
    std::function<void(Challenges::InfoCallback)> RequestGetLastFinishedRewardedChallengeAsync;
    std::function<void(Registration::BoolCallback)> RequestIsDailyLoginRewardAvailableAsync;
    // The days arrive as a plain vector next to the status; DaysCallback is spelled out above for
    // this member.
    std::function<void(DaysCallback)> RequestGetConfigEnableNotificationsReminderDaysAsync;
    // Kept out of the warm-up, which fetches data ahead of time: this request is sent when its
    // check runs.
    std::function<void(Teams::BoolCallback)> RequestTryClaimTeamAverageSkillUp;
    std::function<void(Teams::BoolCallback)> RequestIsRenameRequiredAsync;
    std::function<void(Rewards::ProgressCallback)> RequestGetMyManagerLevelProgressAsync;
    std::function<void(SeasonPasses::SeasonPassCallback)> RequestGetSeasonPassAsync;
    std::function<void(Shop::BoolCallback)> RequestGetHasSpecialOfferAsync;
    std::function<void(Shop::DurationCallback)> RequestGetSpecialOfferStartEndTimeAsync;
    std::function<void(Shop::ItemsCallback)> RequestGetOffersAsync;

    // Returns a new set by value, so a caller may change single members of its copy before sharing
    // it as const.
    static TriggeredContentRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const TriggeredContentRequests> Current();
};

using TriggeredContentRequestsBinding = common::singleton::Binding<const TriggeredContentRequests>;

}  // namespace game::screens::guided_content::triggered_content
