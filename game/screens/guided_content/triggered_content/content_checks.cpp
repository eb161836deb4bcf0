/*
 * Builds the request groups and runs the checks that decide which popup, match or reward a player
 * is shown next. AddChecks pairs the checks with groups and puts them in the queue; when a check's
 * turn comes it reads its group's answers by position, compares them with stored preference
 * markers where it has one, and passes true or false to its report. Checks that depend on a
 * further asynchronous call hand the report on to that call's callback. State that outlives a run
 * sits in the preference store, so when a marker is written decides whether content can come up
 * again.
 */
#include "game/screens/guided_content/triggered_content/content_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/triggered_content/triggered_content_requests.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/services/shop/shop_manager.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/league_start/league_match_manager.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"

namespace game::screens::guided_content::triggered_content {

namespace {

using client_data::challenge::records::ChallengeInfoDataContainer;
using client_data::league::LeagueDataContainer;
using client_data::league::LeagueSeasonSummaryDataContainer;
using client_data::match::records::OngoingMatchDataContainer;
using client_data::rewards::progress::ManagerLevelProgressDataContainer;
using client_data::rewards::records::RewardState;
using client_data::rewards::records::SeasonPassDataContainer;
using client_data::shop::ShopItemDataContainer;
using client_data::values::DateTimeDurationDataContainer;
using framework::core::debug::DebugWrapper;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using platform::time::DateTime;
using services::analytics::AnalyticsManager;
using services::preferences::PreferenceUtilities;
using services::shop::ShopManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericPopupSettings;
using shell::popups::GenericTransitionOption;
using shell::scenes::TransitionManager;
using Keys = PreferenceIdentifiers::TriggeredContent;
using Requests = TriggeredContentRequests;
using Group = ContentChecks::Group;
using Report = ContentChecks::Report;

// Cap on the stored ids of promoted offers already shown. With ten stored, a new one makes eleven
// and the oldest, at the front, is dropped.
constexpr std::size_t MAX_SEEN_PROMOTED_OFFERS = 10;
// Takes the season number as a parameter, so CheckSeasonSummary looks the term up and fills it in
// itself; the two keys below go to the popup as they are.
constexpr const char* SEASON_ENDED_TITLE = "league/season_x_ended";
constexpr const char* FIND_OUT_REWARDS_TEXT = "league/find_out_rewards";
constexpr const char* OK_TERM = "general/ok";

// Fetched again for each group or claim instead of being kept, so a set bound in the meantime is
// picked up.
std::shared_ptr<const Requests> Current() { return Requests::Current(); }

// The index is the position of the AddRequest call in the group's builder, and T has to be that
// request's answer type. Reordering a builder therefore means changing the indexes in its check.
// The group is dereferenced, so checks queued with nullptr must not call this.
template <class T>
framework::core::requests::TypedRequestObject<T> Answer(const Group& group, std::int32_t index) {
    return group->ReceivedObjects().at(index).As<T>();
}

// The context stays null for popups that need no data, such as the login reward and the club
// rename.
void OpenPopup(SceneType scene, std::shared_ptr<DataContext> context = nullptr) {
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->OpenPopup(scene, std::move(context), true, true);
    }
}

// One popup scene serves several rewards; the type in the context tells it which one to present.
void OpenReward(screens::rewards::RewardType type) {
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), type);
    OpenPopup(SceneType::REWARD, std::move(context));
}

// Refreshes the store's products; on success stores the viewing time and
// opens the offer. Reports the refresh's answer.
void OpenShopOffer(Report report, std::shared_ptr<DataContext> context) {
    // The report moves into the callback, so the chain waits at this check until the refresh
    // answers.
    ShopManager::RefreshShop([report = std::move(report), context = std::move(context)](bool success) {
        // Tested before the preference is written, so an answer that comes too late leaves the
        // viewing time as it was.
        if (!report.IsWanted()) return;
        if (success) {
            // CheckSpecialOffers compares this time with the special offer's window; a promoted
            // offer opened through here updates it too.
            PreferenceUtilities::SetPreference(Keys::LAST_VIEWED_SPECIAL_OFFER_TIME(),
                                               network::core::time::ServerTime::UtcNow());
            OpenPopup(SceneType::SPECIAL_SHOP_OFFER, context);
        }
        // A failed refresh reports false, which lets the chain go on to the next check.
        report(success);
    });
}

}  // namespace

// CheckCurrentMatch reads the ongoing match at 0 and the next start time at 1. The two trailing
// booleans are arguments of the start time request itself.
Group ContentChecks::CurrentMatchRequestGroup() {
    auto group = RequestGroup::Create("CurrentMatchRequestGroup");
    const auto requests = Current();
    group->AddRequest(requests->RequestGetOngoingMatchAsync, {});
    group->AddRequest(requests->RequestGetMyNextMatchStartTimeAsync, {}, false, true);
    return group;
}

// Read by CheckSeasonSummary as season number 0, summary 1 and league 2. The check also needs the
// group's combined status, so a failed league request holds the popup back as well.
Group ContentChecks::SeasonSummaryRequestGroup() {
    auto group = RequestGroup::Create("SeasonSummaryRequestGroup");
    const auto requests = Current();
    group->AddRequest(requests->RequestGetCurrentSeasonNumberAsync, {});
    group->AddRequest(requests->RequestGetLastLeagueSeasonSummaryAsync, {});
    group->AddRequest(requests->RequestGetLeagueInMyTeamAsync, {});
    return group;
}

Group ContentChecks::LastFinishedChallengeRequestGroup() {
    auto group = RequestGroup::Create("LastFinishedChallengeRequestGroup");
    group->AddRequest(Current()->RequestGetLastFinishedRewardedChallengeAsync, {});
    return group;
}

Group ContentChecks::LoginRewardRequestGroup() {
    auto group = RequestGroup::Create("LoginRewardRequestGroup");
    group->AddRequest(Current()->RequestIsDailyLoginRewardAvailableAsync, {});
    return group;
}

Group ContentChecks::NotificationPermissionRequestGroup() {
    auto group = RequestGroup::Create("NotificationPermissionRequestGroup");
    group->AddRequest(Current()->RequestGetConfigEnableNotificationsReminderDaysAsync, {});
    return group;
}

Group ContentChecks::ManagerLevelRequestGroup() {
    auto group = RequestGroup::Create("ManagerLevelRequestGroup");
    group->AddRequest(Current()->RequestGetMyManagerLevelProgressAsync, {});
    return group;
}

Group ContentChecks::SeasonPassRewardRequestGroup() {
    auto group = RequestGroup::Create("SeasonPassRewardRequestGroup");
    group->AddRequest(Current()->RequestGetSeasonPassAsync, {});
    return group;
}

// Position 0 is the qualification flag and 1 the rename flag; both are bool, so swapping them
// would still compile and would reverse the check's meaning.
Group ContentChecks::CheckRenameRequestGroup() {
    auto group = RequestGroup::Create("CheckRenameRequestGroup");
    const auto requests = Current();
    group->AddRequest(requests->RequestGetIsInQualificationAsync, {});
    group->AddRequest(requests->RequestIsRenameRequiredAsync, {});
    return group;
}

// The first two answers belong to the special offer, the third is the list searched for promoted
// items when the special offer is not due.
Group ContentChecks::SpecialOffersRequestGroup() {
    auto group = RequestGroup::Create("SpecialOffersRequestGroup");
    const auto requests = Current();
    group->AddRequest(requests->RequestGetHasSpecialOfferAsync, {});
    group->AddRequest(requests->RequestGetSpecialOfferStartEndTimeAsync, {});
    group->AddRequest(requests->RequestGetOffersAsync, {});
    return group;
}

Group ContentChecks::LeagueMatchSummaryRequestGroup() {
    auto group = RequestGroup::Create("LeagueMatchSummaryRequestGroup");
    const auto requests = Current();
    group->AddRequest(requests->RequestGetLastCompletedLeagueMatchStartTimeAsync, {}, false);
    group->AddRequest(requests->RequestGetLastCompletedLeagueMatchGUIDAsync, {});
    return group;
}

// An ongoing match takes precedence; the next scheduled start matters only when there is none. A
// start still ahead is not content yet, so it is passed to the schedule hook and the chain goes
// on.
void ContentChecks::CheckCurrentMatch(Report report, Group group) const {
    const auto ongoing = Answer<OngoingMatchDataContainer>(group, 0);
    // A missing id becomes an empty string, and a successful answer with an empty id counts as no
    // ongoing match.
    const std::string guid = ongoing.value.GUID().value_or(std::string());
    if (ongoing.requestStatus.IsSuccess() && !guid.empty()) {
        DebugWrapper::Log("There is an ongoing match with ID: " + guid);
        const auto matches = views::match::LeagueMatchManager::Instance();
        if (!matches) {
            report(false);
            return;
        }
        // The match manager's answer becomes the report: if the match did not start, the chain
        // continues with the next check.
        matches->StartOnGoingMatch([report = std::move(report)](bool didStart) { report(didStart); });
        return;
    }
    const auto next = Answer<DateTime>(group, 1);
    if (next.requestStatus.IsFail()) {
        DebugWrapper::Log("There is no next match with automatic start! ResponseCode: " +
                          next.requestStatus.ToString());
        report(false);
        return;
    }
    // The start comes on the device clock, so it is compared with the
    // device's now (the same as server start against server now).
    const DateTime start = next.value;
    DebugWrapper::Log("Next match at: " + shell::formats::DateFormats::ShortTime(start));
    // A start equal to now counts as reached. For a start at 12:00:00, a run at 11:59:59 schedules
    // another one and a run at 12:00:00 shows the match.
    if (platform::time::CurrentClock().UtcNow() < start) {
        report(false);
        // The hook is optional and may be unset. It runs after the report, once the chain has its
        // answer.
        if (scheduleContentCheck) scheduleContentCheck(start);
        return;
    }
    if (const auto matches = views::match::LeagueMatchManager::Instance()) {
        matches->ShowNextUpcomingMatch(false, false);
        report(true);
        return;
    }
    report(false);
}

// Opens nothing itself. Reporting true while a highlight is showing ends the chain, so the checks
// after it cannot put a popup over the highlight.
void ContentChecks::CheckHighlight(Report report, Group) {
    const auto highlighter = tutorial::Highlighter::Instance();
    report(highlighter && highlighter->IsHighlighting());
}

// The marker holds the number of the last finished season dealt with. With season 8 running,
// finished is 7: a marker of 6 shows the popup and becomes 7, and the next run finds 7 < 7 false
// and reports nothing.
void ContentChecks::CheckSeasonSummary(Report report, Group group) const {
    const auto current = Answer<std::int32_t>(group, 0);
    DebugWrapper::Log("Current season number: " + std::to_string(current.value));
    // The default 0 serves the log line alone; the decision below first asks whether the marker
    // exists at all.
    DebugWrapper::Log("Last seen season summary number: " +
                      std::to_string(PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY(), 0)));
    // Without the season number there is nothing to record either.
    if (current.requestStatus.IsFail()) {
        report(false);
        return;
    }
    const std::int32_t finished = current.value - 1;
    // With no marker yet, the finished season is recorded without a popup, so the first summary a
    // player sees is for a season that ends after this run.
    if (!PreferenceUtilities::IsPreferenceInitiated(Keys::LAST_SEEN_SEASON_SUMMARY())) {
        PreferenceUtilities::SetPreference(Keys::LAST_SEEN_SEASON_SUMMARY(), finished);
        report(false);
        return;
    }
    const std::int32_t last = PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY(),
                                                                 std::numeric_limits<std::int32_t>::min());
    const auto summary = Answer<LeagueSeasonSummaryDataContainer>(group, 1);
    const auto popups = GenericPopupDialogManager::Instance();
    // Leaving here does not touch the marker, so a failed request, a summary without a league id
    // or a missing popup manager only postpones the popup to a later chain.
    if (!(last < finished) || group->CombinedRequestStatus().IsFail() ||
        summary.value.LeagueId().value_or(std::string()).empty() || !popups) {
        report(false);
        return;
    }
    // Written once every condition holds, so the same season is not announced again whether or not
    // the player presses the button.
    PreferenceUtilities::SetPreference(Keys::LAST_SEEN_SEASON_SUMMARY(), finished);
    const LeagueDataContainer league = Answer<LeagueDataContainer>(group, 2).value;
    const std::string primary = league.LeaguePrimaryColorHex().value_or(std::string());
    GenericPopupSettings settings;
    settings.Overridable = false;
    settings.Top.Template = leagueEmblemTemplate;
    // The same colour at both ends makes the gradient a plain one in the league's primary colour.
    settings.Top.Gradient = toolkit::color::VKDGradient(primary, primary, 0.0F);
    // The callback captures its own copy of the league and so does not depend on the group's
    // answers staying alive. A header without an emblem component is left as it is.
    settings.Top.SetupCallback = [league](engine::SceneObject& header) {
        if (auto* emblem = header.GetComponent<views::league::LeagueEmblem>()) emblem->Setup(league);
    };
    GenericPopupSettings::ButtonOption ok;
    ok.Text = OK_TERM;
    // Captures nothing and looks the transition manager up when pressed, as the popup can stay
    // open long after this check has returned.
    ok.Callback = [] {
        if (const auto transitions = TransitionManager::Instance()) transitions->TransitionToScene(SceneType::LEAGUE);
    };
    settings.Buttons.push_back(std::move(ok));
    // The title carries the season: its text is filled in here.
    const std::string title = toolkit::basics::StringExtensions::InsertParameters(
        shell::localization::LocalizationManager::Term(SEASON_ENDED_TITLE), finished);
    popups->OpenGenericPopupWithCustomSettings(title, FIND_OUT_REWARDS_TEXT, std::move(settings),
                                               GenericTransitionOption::DEFAULT);
    report(true);
}

// The marker is the end time of the newest finished challenge seen. The first run only records it;
// after that a strictly later end opens the reward. With 10:00 stored, a challenge that ended at
// 12:00 is shown and stored, and the same answer next time reports false.
void ContentChecks::CheckLastFinishedChallenge(Report report, Group group) {
    const auto challenge = Answer<ChallengeInfoDataContainer>(group, 0);
    if (challenge.requestStatus.IsFail()) {
        report(false);
        return;
    }
    const DateTime end = challenge.value.EndTime();
    const auto& key = Keys::LAST_VIEWED_FINISHED_CHALLENGE_END_TIME();
    if (!PreferenceUtilities::IsPreferenceInitiated(key)) {
        PreferenceUtilities::SetPreference(key, end);
        report(false);
        return;
    }
    if (end > PreferenceUtilities::GetPreference(key)) {
        PreferenceUtilities::SetPreference(key, end);
        OpenReward(screens::rewards::RewardType::CHALLENGE_FINISHED);
        report(true);
        return;
    }
    report(false);
}

// Keeps no marker: the server's answer alone decides, so the popup comes back in later chains for
// as long as the reward is reported available.
void ContentChecks::CheckLoginReward(Report report, Group group) {
    const auto available = Answer<bool>(group, 0);
    if (available.requestStatus.IsSuccess() && available.value) {
        OpenPopup(SceneType::DAILY_LOGIN_REWARD);
        report(true);
        return;
    }
    report(false);
}

void ContentChecks::CheckNotificationPermission(Report report, Group) { report(false); }

// Has no request group because this call claims the increase and does not merely read it. Groups
// start together at the beginning of the chain, while the claim is sent only when the checks
// before this one have shown nothing.
void ContentChecks::CheckTeamSkillup(Report report, Group) {
    Current()->RequestTryClaimTeamAverageSkillUp(
        [report = std::move(report)](Requests::RequestStatus status, bool claimed) {
            // The claim is answered asynchronously, so the chain may be over by now; then neither
            // the analytics refresh nor the popup follows.
            if (!report.IsWanted()) return;
            if (status.IsSuccess() && claimed) {
                AnalyticsManager::RefreshUserProperties({AnalyticsIdentifiers::UserProperties::TEAM_AVERAGE_SKILL_VALUE()});
                OpenReward(screens::rewards::RewardType::TEAM_AVERAGE_SKILL_INCREASED);
                report(true);
                return;
            }
            report(false);
        });
}

// Keeps the analytics property in step with the level and opens nothing, so the chain goes on.
void ContentChecks::CheckManagerLevel(Report report, Group group) {
    const auto progress = Answer<ManagerLevelProgressDataContainer>(group, 0);
    if (progress.requestStatus.IsSuccess()) {
        const std::int32_t achieved = progress.value.AchievedLevel();
        // With no marker the default is the achieved level itself, so the comparison is false and
        // the first run just stores it. A stored 4 against an achieved 5 refreshes the property,
        // then 5 is stored.
        if (PreferenceUtilities::GetPreference(Keys::LAST_SEEN_MANAGER_LEVEL(), achieved) < achieved) {
            AnalyticsManager::RefreshUserProperties({AnalyticsIdentifiers::UserProperties::MANAGER_LEVEL()});
        }
        PreferenceUtilities::SetPreference(Keys::LAST_SEEN_MANAGER_LEVEL(), achieved);
    }
    report(false);
}

// Updates the level marker and shows nothing. During an active tutorial the marker is left alone,
// so the change is picked up by a run after the tutorial.
void ContentChecks::CheckSeasonPassReward(Report report, Group group) {
    const tutorial::TutorialState* active = nullptr;
    const auto tutorials = tutorial::TutorialManager::Instance();
    const bool tutorialActive = tutorials && tutorials->TryGetActiveTutorialState(active);
    const auto pass = Answer<SeasonPassDataContainer>(group, 0);
    if (!tutorialActive && pass.requestStatus.IsSuccess()) {
        const auto& key = PreferenceIdentifiers::SeasonPass::LAST_SEASON_PASS_LEVEL_FORCE_SHOWN();
        const auto& track = pass.value.Track();
        if (!PreferenceUtilities::IsPreferenceInitiated(key)) {
            // The first run takes the current level as the starting point, whatever the state of
            // the track.
            PreferenceUtilities::SetPreference(key, track.LevelAchieved());
        } else if (track.State() == RewardState::REWARD_AVAILABLE &&
                   track.LevelAchieved() != PreferenceUtilities::GetPreference(key, -1)) {
            // Reached on any difference, not just a rise: with 12 stored and level 3 achieved, 3
            // is stored, provided a reward is available.
            PreferenceUtilities::SetPreference(key, track.LevelAchieved());
        }
    }
    report(false);
}

// Starts the badge refresh and reports at once; nothing here waits for its outcome.
void ContentChecks::CheckInbox(Report report, Group) {
    if (const auto badges = badges::NotificationManager::Instance()) badges->RefreshInboxNotifications();
    report(false);
}

void ContentChecks::CheckAnalysis(Report report, Group) {
    if (const auto badges = badges::NotificationManager::Instance()) badges->RefreshPlayerNotifications();
    report(false);
}

// Both requests must have succeeded, so a failed qualification answer is not taken as being out of
// qualification. There is no marker, and the popup returns in later chains until the server stops
// requiring a rename.
void ContentChecks::CheckRenameClub(Report report, Group group) {
    const auto inQualification = Answer<bool>(group, 0);
    const auto renameRequired = Answer<bool>(group, 1);
    if (renameRequired.requestStatus.IsSuccess() && renameRequired.value && inQualification.requestStatus.IsSuccess() &&
        !inQualification.value) {
        OpenPopup(SceneType::RENAME_CLUB);
        report(true);
        return;
    }
    report(false);
}

// Tries the special offer first and looks at the promoted items only when it is unavailable or was
// already viewed within its window. At most one offer opens per run.
void ContentChecks::CheckSpecialOffers(Report report, Group group) {
    const auto hasOffer = Answer<bool>(group, 0);
    const auto window = Answer<DateTimeDurationDataContainer>(group, 1);
    if (hasOffer.requestStatus.IsSuccess() && hasOffer.value && window.requestStatus.IsSuccess()) {
        // A player with no stored time gets the minimum value, which lies before any real start
        // and so counts as not viewed. For a window from 10:00 to 18:00, a view at 12:00
        // suppresses the offer, while one at 09:00, 10:00 or 18:00 does not.
        const DateTime viewed =
            PreferenceUtilities::GetPreference(Keys::LAST_VIEWED_SPECIAL_OFFER_TIME(), DateTime::MinValue());
        if (viewed <= window.value.StartTime() || viewed >= window.value.EndTime()) {
            // The report is moved away here, so the function has to return; the refresh callback
            // answers for this check.
            OpenShopOffer(std::move(report), nullptr);
            return;
        }
    }
    const auto offers = Answer<std::vector<ShopItemDataContainer>>(group, 2);
    if (offers.requestStatus.IsFail()) {
        report(false);
        return;
    }
    // Oldest first: new ids go to the back and trimming takes from the front.
    auto seen = PreferenceUtilities::GetPreference(Keys::SEEN_PROMOTED_OFFERS());
    const ShopItemDataContainer* found = nullptr;
    for (const ShopItemDataContainer& item : offers.value) {
        if (!item.IsPromoted() || !item.IsActive()) continue;
        // The seen list is keyed by the time id, whereas the popup is given the plain item id.
        const std::string timeId = item.ShopItemTimeID();
        if (std::find(seen.begin(), seen.end(), timeId) != seen.end()) continue;
        seen.push_back(timeId);
        // Points into the local offers value, which lives to the end of this function; the id is
        // read from it before then. Stopping at the first match leaves other unseen offers for
        // later chains.
        found = &item;
        break;
    }
    while (seen.size() > MAX_SEEN_PROMOTED_OFFERS) seen.erase(seen.begin());
    PreferenceUtilities::SetPreference(Keys::SEEN_PROMOTED_OFFERS(), seen);
    if (!found) {
        report(false);
        return;
    }
    OpenShopOffer(std::move(report), std::make_shared<DataContext>(found->ShopItemID()));
}

void ContentChecks::CheckDiscordPopup(Report report, Group) {
    const auto popups = GenericPopupDialogManager::Instance();
    // Without a popup manager the flag stays unset, so the invite is still due in a later chain.
    if (!popups || PreferenceUtilities::GetPreference(Keys::SEEN_DISCORD_INVITE(), false)) {
        report(false);
        return;
    }
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    popups->OpenDiscordPopup(GenericTransitionOption::DEFAULT);
    report(true);
}

void ContentChecks::CheckLeagueMatchSummary(Report report, Group) { report(false); }

// The order is the priority, since the first check to report true keeps the ones behind it from
// running.
void ContentChecks::AddChecks(std::shared_ptr<const ContentChecks> checks, ContentCheckQueue& queue) {
    // Adapts the two non-static checks, which use the schedule hook and the emblem template. The
    // captured shared pointer keeps the object alive for as long as a queued entry can call it.
    const auto bound = [checks](void (ContentChecks::*check)(Report, Group) const) -> ContentCheck {
        return [checks, check](Report report, Group group) { ((*checks).*check)(std::move(report), std::move(group)); };
    };
    queue.AddCheck(bound(&ContentChecks::CheckCurrentMatch), CurrentMatchRequestGroup());
    // Placed after the match check, so a highlight does not hold back a match that is due.
    queue.AddCheck(&ContentChecks::CheckHighlight, nullptr);
    queue.AddCheck(bound(&ContentChecks::CheckSeasonSummary), SeasonSummaryRequestGroup());
    queue.AddCheck(&ContentChecks::CheckLastFinishedChallenge, LastFinishedChallengeRequestGroup());
    queue.AddCheck(&ContentChecks::CheckLoginReward, LoginRewardRequestGroup());
    queue.AddCheck(&ContentChecks::CheckNotificationPermission, NotificationPermissionRequestGroup());
    queue.AddCheck(&ContentChecks::CheckTeamSkillup, nullptr);
    queue.AddCheck(&ContentChecks::CheckManagerLevel, ManagerLevelRequestGroup());
    queue.AddCheck(&ContentChecks::CheckSeasonPassReward, SeasonPassRewardRequestGroup());
    queue.AddCheck(&ContentChecks::CheckInbox, nullptr);
    queue.AddCheck(&ContentChecks::CheckAnalysis, nullptr);
    queue.AddCheck(&ContentChecks::CheckRenameClub, CheckRenameRequestGroup());
    queue.AddCheck(&ContentChecks::CheckSpecialOffers, SpecialOffersRequestGroup());
    // Last in line, so the invite appears only when no other check had anything to show.
    queue.AddCheck(&ContentChecks::CheckDiscordPopup, nullptr);
}

// Builds new groups from the same nine builders AddChecks uses, not the instances held by a queue.
// The team skill-up claim has no group and so is not triggered by a warm-up.
std::vector<Group> ContentChecks::WarmUpRequestGroups() {
    return {CurrentMatchRequestGroup(),          SeasonSummaryRequestGroup(), LastFinishedChallengeRequestGroup(),
            ManagerLevelRequestGroup(),          CheckRenameRequestGroup(),   SpecialOffersRequestGroup(),
            LoginRewardRequestGroup(),           NotificationPermissionRequestGroup(),
            SeasonPassRewardRequestGroup()};
}

}  // namespace game::screens::guided_content::triggered_content
