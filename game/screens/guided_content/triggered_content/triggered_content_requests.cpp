/*
 * Supplies the request set that the checks and the manager call through. DataLayer() points each
 * member at the matching static request of the data layer, and Current() picks between a bound set
 * and one shared default built from DataLayer().
 */
#include "game/screens/guided_content/triggered_content/triggered_content_requests.h"

#include "client_data/account/config_requests/config_requests.h"

namespace game::screens::guided_content::triggered_content {

// A member added to the struct must be assigned here as well. An unassigned std::function is
// empty, and calling it throws std::bad_function_call.
TriggeredContentRequests TriggeredContentRequests::DataLayer() {
    TriggeredContentRequests requests;
    requests.RequestGetOngoingMatchAsync = &Matches::RequestGetOngoingMatchAsync;
    requests.RequestGetMyNextMatchStartTimeAsync = &Matches::RequestGetMyNextMatchStartTimeAsync;
    requests.RequestGetLastCompletedLeagueMatchStartTimeAsync = &Matches::RequestGetLastCompletedLeagueMatchStartTimeAsync;
    requests.RequestGetLastCompletedLeagueMatchGUIDAsync = &Matches::RequestGetLastCompletedLeagueMatchGUIDAsync;
    requests.RequestGetCurrentSeasonNumberAsync = &Leagues::RequestGetCurrentSeasonNumberAsync;
    requests.RequestGetLastLeagueSeasonSummaryAsync = &Leagues::RequestGetLastLeagueSeasonSummaryAsync;
    requests.RequestGetLeagueInMyTeamAsync = &Leagues::RequestGetLeagueInMyTeamAsync;
    requests.RequestGetIsInQualificationAsync = &Leagues::RequestGetIsInQualificationAsync;
    requests.RequestGetLastFinishedRewardedChallengeAsync = &Challenges::RequestGetLastFinishedRewardedChallengeAsync;
    requests.RequestIsDailyLoginRewardAvailableAsync = &Registration::RequestIsDailyLoginRewardAvailableAsync;
    requests.RequestGetConfigEnableNotificationsReminderDaysAsync =
        &client_data::account::ConfigRequests::RequestGetConfigEnableNotificationsReminderDaysAsync;
    // Sent on its own, not discrete.
    requests.RequestTryClaimTeamAverageSkillUp = [](Teams::BoolCallback callback) {
        Teams::RequestTryClaimTeamAverageSkillUp(std::move(callback));
    };
    requests.RequestIsRenameRequiredAsync = &Teams::RequestIsRenameRequiredAsync;
    requests.RequestGetMyManagerLevelProgressAsync = &Rewards::RequestGetMyManagerLevelProgressAsync;
    requests.RequestGetSeasonPassAsync = &SeasonPasses::RequestGetSeasonPassAsync;
    requests.RequestGetHasSpecialOfferAsync = &Shop::RequestGetHasSpecialOfferAsync;
    requests.RequestGetSpecialOfferStartEndTimeAsync = &Shop::RequestGetSpecialOfferStartEndTimeAsync;
    requests.RequestGetOffersAsync = &Shop::RequestGetOffersAsync;
    return requests;
}

// The binding is looked up on each call, so a set bound or released later takes effect at the next
// call. A caller that keeps the returned pointer stays with the set it got and keeps it alive.
std::shared_ptr<const TriggeredContentRequests> TriggeredContentRequests::Current() {
    if (auto bound = TriggeredContentRequestsBinding::Get()) return bound;
    // Built on the first call that finds nothing bound, then shared by later ones; const, because
    // the callers share it.
    static const auto dataLayer = std::make_shared<const TriggeredContentRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::guided_content::triggered_content
