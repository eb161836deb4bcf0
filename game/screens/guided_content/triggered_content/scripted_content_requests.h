/*
 * Lets a test decide what the content checks get back from their requests. Constructing the struct
 * puts its scripted requests into a new request set, binds that set and gives the default answers;
 * a test then scripts the fields it cares about before the chain runs. Destroying it binds the
 * earlier set again. Because the binding is shared, instances have to be destroyed in the reverse
 * order of their creation.
 */
#pragma once
// The triggered-content checks' requests as scripted ones, bound in place of
// the data layer's while this lives. Each answers inside its call; by
// default every one fails (nothing to show) and the skill-up claim finds
// nothing, so a chain opens nothing unless a test says otherwise. Main
// thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"
#include "game/screens/guided_content/triggered_content/triggered_content_requests.h"
#include "platform/time/date_time.h"
#include "testing/game/scripted_request.h"

namespace game::screens::guided_content::triggered_content::test {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using test_kit::game::ScriptedRequest;

// The checks branch on success or failure and not on the particular code, so this one status
// serves as the failure for whichever request needs it.
inline RequestStatus NotFound() { return RequestStatus(RequestStatusCode::NotFound); }

// A field's first template argument is the answer type, which has to match the type the check asks
// for; any others are the request's own arguments. The string is the name of the request the field
// replaces.
struct ScriptedContentRequests {
    using R = TriggeredContentRequests;
    ScriptedRequest<client_data::match::records::OngoingMatchDataContainer> ongoing{"RequestGetOngoingMatchAsync"};
    // The two booleans match the false and true that CurrentMatchRequestGroup passes with this
    // request.
    ScriptedRequest<DateTime, bool, bool> nextStart{"RequestGetMyNextMatchStartTimeAsync"};
    ScriptedRequest<DateTime, bool> lastStart{"RequestGetLastCompletedLeagueMatchStartTimeAsync"};
    // An optional string, so a successful answer can still carry no id.
    ScriptedRequest<std::optional<std::string>> lastGuid{"RequestGetLastCompletedLeagueMatchGUIDAsync"};
    ScriptedRequest<std::int32_t> seasonNumber{"RequestGetCurrentSeasonNumberAsync"};
    ScriptedRequest<client_data::league::LeagueSeasonSummaryDataContainer> summary{"RequestGetLastLeagueSeasonSummaryAsync"};
    ScriptedRequest<client_data::league::LeagueDataContainer> league{"RequestGetLeagueInMyTeamAsync"};
    ScriptedRequest<bool> inQualification{"RequestGetIsInQualificationAsync"};
    ScriptedRequest<R::Challenges::Info> challenge{"RequestGetLastFinishedRewardedChallengeAsync"};
    ScriptedRequest<bool> loginReward{"RequestIsDailyLoginRewardAvailableAsync"};
    ScriptedRequest<std::vector<std::uint32_t>> reminderDays{"RequestGetConfigEnableNotificationsReminderDaysAsync"};
    // Called directly by CheckTeamSkillup and not through a group. The boolean says whether there
    // was an increase to claim, so success with false is a normal answer that shows nothing.
    ScriptedRequest<bool> claimSkillUp{"RequestTryClaimTeamAverageSkillUp"};
    ScriptedRequest<bool> renameRequired{"RequestIsRenameRequiredAsync"};
    ScriptedRequest<client_data::rewards::progress::ManagerLevelProgressDataContainer> managerLevel{
        "RequestGetMyManagerLevelProgressAsync"};
    ScriptedRequest<client_data::rewards::records::SeasonPassDataContainer> seasonPass{"RequestGetSeasonPassAsync"};
    ScriptedRequest<bool> hasSpecialOffer{"RequestGetHasSpecialOfferAsync"};
    // The start and end that CheckSpecialOffers compares with the stored viewing time; it counts
    // only if hasSpecialOffer also succeeds with true.
    ScriptedRequest<client_data::values::DateTimeDurationDataContainer> offerWindow{
        "RequestGetSpecialOfferStartEndTimeAsync"};
    ScriptedRequest<std::vector<client_data::shop::ShopItemDataContainer>> offers{"RequestGetOffersAsync"};

    // Fills the set completely before binding it, so code that asks for the current requests does
    // not meet a half-filled one.
    ScriptedContentRequests() {
        auto set = std::make_shared<R>();
        set->RequestGetOngoingMatchAsync = ongoing;
        set->RequestGetMyNextMatchStartTimeAsync = nextStart;
        set->RequestGetLastCompletedLeagueMatchStartTimeAsync = lastStart;
        set->RequestGetLastCompletedLeagueMatchGUIDAsync = lastGuid;
        set->RequestGetCurrentSeasonNumberAsync = seasonNumber;
        set->RequestGetLastLeagueSeasonSummaryAsync = summary;
        set->RequestGetLeagueInMyTeamAsync = league;
        set->RequestGetIsInQualificationAsync = inQualification;
        set->RequestGetLastFinishedRewardedChallengeAsync = challenge;
        set->RequestIsDailyLoginRewardAvailableAsync = loginReward;
        set->RequestGetConfigEnableNotificationsReminderDaysAsync = reminderDays;
        set->RequestTryClaimTeamAverageSkillUp = claimSkillUp;
        set->RequestIsRenameRequiredAsync = renameRequired;
        set->RequestGetMyManagerLevelProgressAsync = managerLevel;
        set->RequestGetSeasonPassAsync = seasonPass;
        set->RequestGetHasSpecialOfferAsync = hasSpecialOffer;
        set->RequestGetSpecialOfferStartEndTimeAsync = offerWindow;
        set->RequestGetOffersAsync = offers;
        // Keeps the set that was bound before, which the destructor needs to undo this.
        previous = TriggeredContentRequestsBinding::Bind(set);
        FailAll();
        // Has to follow FailAll, which scripts this request as failed; here it becomes a claim
        // that succeeds and finds nothing.
        claimSkillUp.AnswerInsideCall(RequestStatus::SUCCESS, false);
    }
    // Runs before the fields are destroyed, so the scripted set is already unbound when they go.
    ~ScriptedContentRequests() { TriggeredContentRequestsBinding::Bind(previous); }
    // A copy would bind the earlier set a second time when destroyed, possibly while the original
    // is still in use.
    ScriptedContentRequests(const ScriptedContentRequests&) = delete;
    ScriptedContentRequests& operator=(const ScriptedContentRequests&) = delete;

    // Can be called again in mid-test to drop earlier scripting. Afterwards the skill-up claim
    // fails too, unlike after construction; CheckTeamSkillup reports false in both cases.
    void FailAll() {
        ongoing.AnswerInsideCall(NotFound());
        nextStart.AnswerInsideCall(NotFound());
        seasonNumber.AnswerInsideCall(NotFound());
        summary.AnswerInsideCall(NotFound());
        league.AnswerInsideCall(NotFound());
        inQualification.AnswerInsideCall(NotFound());
        challenge.AnswerInsideCall(NotFound());
        loginReward.AnswerInsideCall(NotFound());
        reminderDays.AnswerInsideCall(NotFound());
        claimSkillUp.AnswerInsideCall(NotFound());
        renameRequired.AnswerInsideCall(NotFound());
        managerLevel.AnswerInsideCall(NotFound());
        seasonPass.AnswerInsideCall(NotFound());
        hasSpecialOffer.AnswerInsideCall(NotFound());
        offerWindow.AnswerInsideCall(NotFound());
        offers.AnswerInsideCall(NotFound());
    }

    // Shared ownership keeps the earlier set alive while it is not bound.
    std::shared_ptr<const R> previous;
};

}  // namespace game::screens::guided_content::triggered_content::test
