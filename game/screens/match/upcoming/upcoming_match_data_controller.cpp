/*
 * Runs the screen before a match, from the search for an opponent to the opening of the match
 * itself. A load queues for a challenge, looks up the next match or takes the given one; each way
 * leads through SetupUpcomingMatch to ShowMatch. That either counts down to StartMatch or, for a
 * match the client starts, asks the server to begin and then goes through SetupUpcomingMatch
 * again. The team blocks are filled on a second path, by callbacks from the live teams. Answers
 * can arrive after the screen has closed or loaded again, so callbacks hold a handle, and many
 * also compare the load counter.
 */
#include "game/screens/match/upcoming/upcoming_match_data_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/match_card_records.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/maintenance/maintenance_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "common/logging/logger.h"
#include "engine/loop/routine.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/device_layout/match_layout_controller.h"
#include "game/views/match/upcoming/upcoming_match_team_info.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/config/match/match_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"

namespace game::screens::match::upcoming {

namespace {

using client_data::account::AccountRequests;
using client_data::challenge::requests::ChallengeRequests;
using client_data::events::SubscribableEventManager;
using client_data::facilities::ArenaRequests;
using client_data::league::LeagueRequests;
using client_data::maintenance::MaintenanceRequests;
using client_data::match::requests::MatchRequests;
using client_data::match::requests::MatchSelectionRequests;
using client_data::match::requests::MatchSummaryRequests;
using client_data::onboarding::RegistrationRequests;
using client_data::rewards::requests::RewardRequests;
using client_data::team::requests::TeamEmblemRequests;
using client_data::team::requests::TeamInfoRequests;
using client_data::team::requests::TeamRequests;
using common::logging::Logger;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::analytics::AnalyticsManager;
using shell::localization::LocalizationManager;
using shell::scenes::TransitionManager;
using toolkit::basics::StringExtensions;
using views::match::upcoming::AnalysisState;
using views::match::upcoming::MatchCardSelection;
using views::match::upcoming::UpcomingMatchTeamInfo;
using views::match::upcoming::UpcomingMatchTeamValuesWidget;
using Me = engine::Handle<UpcomingMatchDataController>;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using TutorialLoopType = ::Enum::Services::GameAccount::TutorialLoopType;
using Id = std::optional<std::string>;
using League = client_data::league::LeagueDataContainer;
using Emblem = client_data::team::containers::TeamEmblemDataContainer;
using Outcomes = std::shared_ptr<std::vector<::Enum::Services::Match::MatchOutcome>>;
using Progress = client_data::rewards::progress::ManagerLevelProgressDataContainer;

std::string Term(std::string_view key) { return LocalizationManager::Term(key); }

// An empty handle is ignored, so a layout may leave out an object without the callers having to
// check.
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

template <class C>
void ShowComponent(const engine::Handle<C>& component, bool shown) {
    if (C* target = component.Get()) target->Object().SetActive(shown);
}

// Pads to at least two digits and does not cut: 5 gives 05 and 123 stays 123. The buffer of 24
// holds the longest 64-bit number with its sign and the end mark.
std::string TwoDigits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

// The team's selected cards as the cards panel takes them.
MatchCardSelection SelectionOf(const UpcomingMatchDataController::TeamDataContainer& team) {
    MatchCardSelection selection;
    for (const auto& card : team.SelectedMatchCards()) selection.emplace_back(card.GetMatchCardType(), card.Rarity());
    return selection;
}

// A missing list becomes an empty one, so the team blocks can take their lists by value without a
// null check.
template <class T>
T Or(const std::shared_ptr<T>& value) {
    return value ? *value : T();
}

// The search goes on while the user is in one of the popups opened from this screen, so those
// count as waiting too. CancelMatch uses this to ignore a time-out that comes after he has gone
// elsewhere.
bool IsPreMatchScene(SceneType scene) {
    return scene == SceneType::UPCOMING_MATCH || scene == SceneType::MATCH_CARD_SELECTION ||
           scene == SceneType::MATCH_OPPONENT_INFO;
}

}  // namespace

// The object that the event manager is given in place of the controller. It holds a handle, so a
// match found after the controller is gone reaches nothing.
struct UpcomingMatchDataController::Listener {
    Me controller;
    void MatchFound(const std::string& matchGUID) const {
        if (UpcomingMatchDataController* live = controller.Get()) live->FoundMatch(matchGUID);
    }
};

UpcomingMatchDataController::UpcomingMatchDataController() = default;
UpcomingMatchDataController::~UpcomingMatchDataController() = default;

// Fractions of a second are cut off and a time already past reads as zero. 3725 seconds give 01 02
// 05: one hour, 3725 / 60 % 60 = 2 minutes and 5 seconds. The hours are not wrapped, so 90000
// seconds give 25 00 00.
std::string UpcomingMatchDataController::TimerText(TimeSpan remaining) {
    const std::int64_t seconds = std::max<std::int64_t>(0, remaining.Ticks() / TimeSpan::kTicksPerSecond);
    return TwoDigits(seconds / 3600) + " " + TwoDigits(seconds / 60 % 60) + " " + TwoDigits(seconds % 60);
}

// Shows hours and minutes without the seconds: 125 minutes left read as 02H:05M after the label.
std::string UpcomingMatchDataController::AnalysisTimeText(TimeSpan remaining) {
    // An end already passed reads as no time left.
    const std::int64_t minutes = std::max<std::int64_t>(0, remaining.Ticks() / TimeSpan::kTicksPerMinute);
    return Term("team/player/development/analysing") + " " + TwoDigits(minutes / 60 % 24) + "H:" +
           TwoDigits(minutes % 60) + "M";
}

// The difference is the user's value less the opponent's, and the pair holds the user's mode
// first. The tests run from the highest down, so each needs just its lower bound. A difference
// exactly on a threshold falls to the milder side: exactly plus or minus
// UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE is still equal. The stronger team alone gets the much
// higher mode; the weaker one is plain lower in both uneven cases.
UpcomingMatchDataController::Matchup UpcomingMatchDataController::MatchupOf(float difference) {
    if (difference > VERY_UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE) return {Mode::MUCH_HIGHER, Mode::LOWER};
    if (difference > UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE) return {Mode::HIGHER, Mode::LOWER};
    if (difference >= -UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE) return {Mode::EQUAL, Mode::EQUAL};
    if (difference >= -VERY_UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE) return {Mode::LOWER, Mode::HIGHER};
    return {Mode::LOWER, Mode::MUCH_HIGHER};
}

// ---- framework hooks ----

void UpcomingMatchDataController::LoadContent() {
    Logger::LogInfo("Upcoming Match - Load content");
    // What an earlier load left is dropped before any request goes out. An old GUID could
    // otherwise be started by hand, and an old ended match could stop the search for the next one.
    upcomingMatchGUID_.clear();
    isWaitingForManualStart_ = false;
    matchFound_ = false;
    endedMatchGUID_.clear();
    // Each load takes a new number. An answer to an earlier load finds a different number in
    // loads_ and is dropped, so it cannot overwrite what the newer load shows.
    const std::uint64_t load = ++loads_;
    const Me self(*this);
    // Gives the controller while it exists and this load is the latest one, and null otherwise.
    // The callbacks below ask it at the moment they run.
    const auto current = [self, load]() -> UpcomingMatchDataController* { return self && self->loads_ == load ? self.Get() : nullptr; };

    if (const auto sound = shell::sound::SoundManager::Instance()) {
        sound->PlayBackgroundMusic(shell::sound::AvailableAudioClips::MusicMatch1);
    }

    // Everything that depends on an answer starts hidden or empty, so a reload does not show the
    // last match's details while the requests run.
    ShowComponent(timer, false);
    ShowComponent(leagueEmblem, false);
    ShowComponent(cardSelectButton, false);
    SetText(homeOrAwayText, {});
    SetText(arenaNameText, {});
    SetText(matchTitleText, {});
    SetText(roundText, {});
    HideAnalyseOpponent();

    // Callbacks of an earlier load are removed before the new ones are registered; otherwise each
    // reload would add another set and the teams would be set up several times over.
    ClearLiveTeamCallbacks();
    live_match::match::LiveMatch::UsersTeam().RegisterTeamSetupCallback([current](const std::string& teamId) {
        if (UpcomingMatchDataController* live = current()) live->OnUsersTeamSetup(teamId);
    });
    live_match::match::LiveMatch::OpponentsTeam().RegisterTeamSetupCallback([current](const std::string& teamId) {
        if (UpcomingMatchDataController* live = current()) live->OnOpponentsTeamSetup(teamId);
    });
    if (UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get()) opponent->ResetState();

    // The group answers once, with the results in the order in which the requests were added. The
    // callback's parameters must keep that order, so a request added in the middle needs its
    // parameter in the same place.
    const auto group = ActiveRequestGroup();
    group->AddRequest(&LeagueRequests::RequestGetLeagueInMyTeam, {});
    group->AddRequest(&LeagueRequests::RequestGetMyLeagueRank, {RequestStatusCode::NotFound});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamName, {});
    group->AddRequest(&TeamInfoRequests::RequestGetMatchStreak, {RequestStatusCode::NotFound});
    group->AddRequest(&AccountRequests::RequestGetMyShortenedFullName, {RequestStatusCode::NotFound});
    group->AddRequest(&RewardRequests::RequestGetMyManagerLevelProgress, {});
    group->AddRequest(&TeamRequests::RequestGetMyTrophies, {});
    group->StartHandledRequests([current](League league, std::int32_t rank, Emblem emblem, std::optional<std::string> teamName,
                                          Outcomes recentMatches, std::string managerName, Progress progress,
                                          TeamRequests::Trophies trophies) {
        UpcomingMatchDataController* live = current();
        if (live == nullptr) return;
        if (views::league::LeagueEmblem* shown = live->leagueEmblem.Get()) {
            shown->Setup(league);
            shown->Object().SetActive(true);
        }
        if (UpcomingMatchTeamInfo* users = live->usersTeamInfo.Get()) {
            // A missing team name becomes an empty text, and missing recent matches or trophies
            // become empty lists, so the block is set up even for a team without them.
            users->SetupForUsersTeam(league, rank, emblem, teamName.value_or(std::string()), Or(recentMatches),
                                     managerName, progress, Or(trophies));
        }
    });

    // Asked for outside the group, so that the user's team block does not wait for the colours.
    // They serve just the emblems shown while searching.
    DataRequest(
        &RegistrationRequests::RequestGetSelectableColors,
        [current](std::shared_ptr<std::vector<std::string>> colors) {
            UpcomingMatchDataController* live = current();
            if (live == nullptr) return;
            if (UpcomingMatchTeamInfo* opponent = live->opponentsTeamInfo.Get()) opponent->RandomizeSearchEmblems(Or(colors));
        },
        {});

    std::string challengeGUID;
    // The order of the tests decides. A challenge to queue for comes first, whatever the context's
    // ID; without one, an empty ID means the next match and any other ID names the match to show.
    if (DataContext()->TryGet(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), challengeGUID)) {
        // No match is known yet, so the empty GUID leaves the close button shown unless the
        // context locks the user in.
        RefreshSceneLock(std::string());
        QueueForMatch(challengeGUID);
    } else if (DataContext()->ID().empty()) {
        ShowNextMatch();
    } else {
        // The match is joined from here, since the user comes to it directly and not through a
        // search.
        SetupUpcomingMatch(DataContext()->ID(), true);
    }
}

void UpcomingMatchDataController::SceneEnabled() {
    if (auto* layout = Object().GetComponent<views::match::DeviceSpecificMatchLayoutController>()) {
        layout->SetupDeviceSpecificLayout();
    }
    // The subscription lasts while the scene is enabled. SceneDisabled ends it, so a hidden screen
    // does not take up a match that is found.
    Subscribe();
    UpcomingMatchTeamInfo* users = usersTeamInfo.Get();
    // The tutorial step that sends the user to the card selection needs a button to point at. It
    // sits in the user's team block, and without a block or button the step is not marked as
    // loaded.
    if (engine::SceneObject* button = users != nullptr ? users->Button() : nullptr) {
        TutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::GO_TO_CARD_SELECTION(), *button);
    }
}

void UpcomingMatchDataController::SceneDisabled() { Unsubscribe(); }

void UpcomingMatchDataController::OnDestroyed() {
    // Needed for a controller destroyed without being disabled first. After an ordinary disable
    // the listener is already gone and the call does nothing.
    Unsubscribe();
    DataController::OnDestroyed();
}

// Runs whenever the screen comes to the front, so cards chosen in the selection popup show at once
// on return.
void UpcomingMatchDataController::TransitionedTo() {
    RefreshSelectedCards([self = Me(*this)](const TeamDataContainer& team) {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        const auto& cards = team.SelectedMatchCards();
        // A card of type DEFAULT counts as an empty place. A selection of three such cards is
        // treated like none at all, and the tutorial steps below stay unmarked.
        const bool anySelected = std::any_of(cards.begin(), cards.end(), [](const auto& card) {
            return card.GetMatchCardType() != ::Enum::Services::InventoryItem::MatchCardType::DEFAULT;
        });
        if (!anySelected) return;
        // Marking these two steps as loaded lets the actions waiting in TutorialStateRefreshed go
        // ahead. They act on the match and not on an object, so no target is passed.
        live->TutorialObjectLoaded(TutorialStateIdentifiers::StartQualificationMatch::START_MATCH());
        live->TutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::SELECT_CARD());
    });
}

// Offers three steps to the tutorial manager on every refresh. Each action then waits until its
// step has been marked as loaded, which happens elsewhere in this class: when the scene is
// enabled, when the screen comes to the front with a card selected, or when a match is shown.
void UpcomingMatchDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const Me self(*this);
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::StartQualificationMatch::START_MATCH(), [self] {
        UpcomingMatchDataController* live = self.Get();
        // Refreshes can repeat while the fill request is still running. The flag set below keeps a
        // second one from filling the cards and starting the match again.
        if (live == nullptr || live->isWaitingForForceStart_) return;
        live->CheckTutorialObjectLoaded(TutorialStateIdentifiers::StartQualificationMatch::START_MATCH(), [self](TutorialObject) {
            UpcomingMatchDataController* waiting = self.Get();
            if (waiting == nullptr) return;
            waiting->isWaitingForForceStart_ = true;
            // Empty card places are filled by the server before the start is asked for, so that
            // the match begins with a full selection. The step is finished last, inside the
            // answer; a failed fill leaves it open.
            waiting->DataRequest(
                &MatchSelectionRequests::RequestFillMatchCardSelections,
                [self]() {
                    UpcomingMatchDataController* filled = self.Get();
                    if (filled == nullptr) return;
                    filled->RefreshSelectedCards();
                    filled->TryManualMatchStart();
                    if (const auto manager = TutorialManager::Instance()) {
                        manager->TryFinishTutorialState(TutorialStateIdentifiers::StartQualificationMatch::START_MATCH());
                    }
                },
                {});
        });
    });
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::SelectMatchCard::GO_TO_CARD_SELECTION(), [self] {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        live->CheckTutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::GO_TO_CARD_SELECTION(),
                                        [](TutorialObject target) {
                                            // The button may have gone between being marked and
                                            // being highlighted, so it is looked up again here.
                                            engine::SceneObject* object = target.Get();
                                            const auto highlighter = Highlighter::Instance();
                                            if (object == nullptr || !highlighter) return;
                                            highlighter->HighlightTutorial(
                                                *object, Term("tutorial/select_match_card/go_to_card_selection"),
                                                TutorialStateIdentifiers::SelectMatchCard::GO_TO_CARD_SELECTION());
                                        });
    });
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::SelectMatchCard::SELECT_CARD(), [self] {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        // The wait ends once a chosen card has been seen by TransitionedTo. The step is finished
        // first and the start asked for after it; TryManualMatchStart does nothing when the match
        // is not waiting for the client.
        live->CheckTutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::SELECT_CARD(), [self](TutorialObject) {
            UpcomingMatchDataController* waiting = self.Get();
            if (waiting == nullptr) return;
            if (const auto manager = TutorialManager::Instance()) {
                manager->TryFinishTutorialState(TutorialStateIdentifiers::SelectMatchCard::SELECT_CARD());
            }
            waiting->TryManualMatchStart();
        });
    });
}

void UpcomingMatchDataController::Subscribe() {
    // The listener doubles as the mark of being subscribed, so a second enable does not subscribe
    // twice and a found match is not handled twice.
    if (listener_) return;
    listener_ = std::make_shared<Listener>(Listener{Me(*this)});
    SubscribableEventManager::OnChallengeMatchFound().Subscribe(listener_, &Listener::MatchFound);
}

void UpcomingMatchDataController::Unsubscribe() {
    if (!listener_) return;
    // It has to be the same listener object that was subscribed. Clearing it afterwards lets the
    // next enable subscribe again.
    SubscribableEventManager::OnChallengeMatchFound().Desubscribe(listener_, &Listener::MatchFound);
    listener_.reset();
}

// ---- queueing ----

void UpcomingMatchDataController::QueueForMatch(const std::string& challengeGUID) {
    // Belongs to the last search. Left set, it would make CancelMatch ignore the time-out of this
    // one.
    matchFound_ = false;
    const Me self(*this);
    if (UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get()) opponent->SetupSearchState();
    AnimationWrapper([self] {
        UpcomingMatchDataController* live = self.Get();
        UpcomingMatchTeamInfo* opponent = live != nullptr ? live->opponentsTeamInfo.Get() : nullptr;
        if (opponent != nullptr) opponent->StartSearchAnimation();
    });
    SetText(matchTitleText, Term("match/challenge_game"));
    SetText(roundText, {});
    Logger::LogInfo("Upcoming match - Queueing for match in challenge. (ChallengeGUID: " + challengeGUID + ")");
    // Takes the raw status, because the failures are told apart here. Success needs no action: the
    // match itself arrives later through the listener and FoundMatch.
    UnhandledDataRequest(
        &ChallengeRequests::RequestJoinChallenge,
        [self](RequestStatus status) {
            UpcomingMatchDataController* live = self.Get();
            if (live == nullptr || status.IsSuccess()) return;
            // A forbidden join is read as match maintenance, and the user is told when it should
            // end. Any other failure ends the search like a cancel, with error as its reason.
            if (status.Code() != RequestStatusCode::HttpForbidden) {
                live->CancelMatch("error");
                return;
            }
            live->DataRequest(
                &MaintenanceRequests::RequestGetMatchMaintenanceInfo,
                [](client_data::maintenance::MatchMaintenanceInfoDataContainer info) {
                    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
                    if (!popups) return;
                    // The estimate is on the device clock; the user reads it in local time.
                    const std::string time =
                        shell::formats::DateFormats::ShortTime(info.EstimatedCompleteTime.ToLocalTime());
                    popups->OpenErrorPopup(
                        Term("information/server_status/match_maintenance"),
                        StringExtensions::InsertParameters(Term("information/server_status/expected_to_be_back"), time),
                        shell::popups::GenericTransitionOption::CLOSE_ALL);
                },
                {});
        },
        Id(challengeGUID), ChallengeType::BLITZ);
    // The start of the search time that CancelMatch reports.
    startSearchTime_ = DateTime::UtcNow();
    AnimationWrapper([self] {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        Logger::LogInfo(std::string("AnimationWrapper - game object is ") +
                        (live->Object().IsActiveInHierarchy() ? "Active" : "Not active"));
        // The time-out is not called off when a match turns up; it still fires, and CancelMatch
        // sorts it out by matchFound_.
        live->Delayed(
            [self] {
                if (UpcomingMatchDataController* waited = self.Get()) waited->CancelMatch("time");
            },
            MATCHMAKING_TIMEOUT);
    });
}

void UpcomingMatchDataController::FoundMatch(const std::string& matchGUID) {
    Logger::LogInfo("Upcoming match - Challenge Match Found Push");
    // Set before the match is requested, so that a time-out during that request no longer cancels.
    matchFound_ = true;
    SetupUpcomingMatch(matchGUID, false);
}

void UpcomingMatchDataController::CancelMatch(const std::string& reason) {
    // Applies to the time-out alone. An error still cancels, even after a match was found.
    if (reason == "time" && matchFound_) {
        Logger::LogInfo("Upcoming match - The matchmaking time-out came after a match was found");
        return;
    }
    const auto transitions = TransitionManager::Instance();
    // The wait may end after the user has moved on to another scene. Closing all popups there
    // would throw him out of something unrelated, so nothing is done and nothing is reported.
    if (!transitions || !IsPreMatchScene(transitions->CurrentSceneType())) {
        Logger::LogInfo("Upcoming match - AnimationWrapper threw a timeout even though we are not queing for anything");
        return;
    }
    // Whole seconds, rounded down: a search of 29.9 seconds is reported as 29.
    const auto searchSeconds =
        static_cast<std::int32_t>(std::floor((DateTime::UtcNow() - startSearchTime_).TotalSeconds()));
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::CANCEL_MATCHMAKING(),
                               AnalyticsIdentifiers::Match::Parameters::CANCEL_REASON().Parameter(reason),
                               AnalyticsIdentifiers::Match::Parameters::SEARCH_TIME().Parameter(searchSeconds));
    // Removed before the popups close, so that a team set up late does not start requests for a
    // screen on its way out.
    ClearLiveTeamCallbacks();
    transitions->CloseAllPopups();
}

void UpcomingMatchDataController::Close() {
    if (const auto transitions = TransitionManager::Instance()) transitions->CloseAllPopups();
}

// ---- showing a match ----

void UpcomingMatchDataController::ShowNextMatch() {
    const Me self(*this);
    // Remembered here and compared in the answer, as LoadContent does, because a reload may have
    // picked another match in the meantime.
    const std::uint64_t load = loads_;
    DataRequest(
        &MatchRequests::RequestGetUpcomingMatchGUID,
        [self, load](Id matchGUID) {
            UpcomingMatchDataController* live = self.Get();
            // Without a next match the GUID becomes empty and goes on through the same setup,
            // where it leaves the close button available.
            if (live != nullptr && live->loads_ == load) live->SetupUpcomingMatch(matchGUID.value_or(std::string()), true);
        },
        {RequestStatusCode::IsOnboarding}, false);
}

void UpcomingMatchDataController::SetupUpcomingMatch(const std::string& matchGUID, bool forceJoin) {
    // Stored before the request, since the manual start and the opponent's analysis read it and
    // may be used before the answer is in.
    upcomingMatchGUID_ = matchGUID;
    // Also drops the search animation's assumed opponent.
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->CleanUpLocalActions();
    RefreshSceneLock(matchGUID);
    const std::uint64_t load = loads_;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&MatchRequests::RequestGetUpcomingMatchFromGUID, {}, Id(matchGUID));
    group->StartHandledRequests([self = Me(*this), load, forceJoin](UpcomingMatchDataContainer match) {
        // A match that belongs to an earlier load is dropped, so its countdown cannot start beside
        // the current one.
        UpcomingMatchDataController* live = self.Get();
        if (live != nullptr && live->loads_ == load) live->ShowMatch(match, forceJoin);
    });
}

// Fills the titles by the type of match, joins it if asked to, and then settles how it starts. The
// joining has to come after the team callbacks are registered, and the start after both.
void UpcomingMatchDataController::ShowMatch(const UpcomingMatchDataContainer& match, bool forceJoin) {
    const Me self(*this);
    const std::string guid = match.GUID().value_or(std::string());
    // A match with its result is over: started again, its screen would find it
    // over and close back here, again and again (a match closed by its
    // watchdog after its end comes back to the screen it was started from).
    if (::Config::MatchExtensions::HasReachedState(match.MatchState(), MatchState::RECEIVED_RESULT)) {
        Logger::LogInfo("Upcoming Match - The match " + guid + " has ended and is not started");
        // Breaks a circle. The lookup of the next match comes back through here, and if the server
        // names the same ended match again, asking once more would repeat without end. A different
        // GUID is remembered and allowed its own lookup.
        if (guid == endedMatchGUID_) return;
        endedMatchGUID_ = guid;
        ShowNextMatch();
        return;
    }
    // Both conditions are needed. Once such a match has moved on from PLANNED it is treated like
    // any other and gets the countdown.
    isWaitingForManualStart_ = match.ClientControlledStart() && match.MatchState() == MatchState::PLANNED;

    if (match.MatchType() == MatchType::CHALLENGE) {
        SetText(matchTitleText, Term("match/challenge_game"));
        SetText(roundText, {});
        // The round is a separate request made for cups alone; other challenges keep the empty
        // text set just above.
        if (match.ChallengeType() == ChallengeType::CUP) {
            DataRequest(
                &MatchSummaryRequests::RequestGetCupRoundOfMatch,
                [self](std::int32_t round) {
                    if (UpcomingMatchDataController* live = self.Get()) live->SetText(live->roundText, Term("match/round") + " " + std::to_string(round));
                },
                {}, Id(guid));
        }
    } else if (match.IsQualification()) {
        // The round and the number of rounds go into the text in that order, so round 2 of 5 fills
        // x with 2 and y with 5.
        SetText(matchTitleText, StringExtensions::InsertParameters(
                                    Term("match/qualification_game_x_of_y"),
                                    std::vector<std::string>{std::to_string(match.LeagueRound()),
                                                             std::to_string(match.LeagueMaxRound())}));
        SetText(roundText, {});
        // Qualification matches do not offer the opponent's details, so the button on his block is
        // switched off.
        if (UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get()) opponent->EnableButton(false);
        MarkStartMatchLoaded();
    } else {
        SetText(matchTitleText, match.OpponentLeague().LeagueName().value_or(std::string()));
        SetText(roundText, StringExtensions::InsertParameters(Term("match/round_x"), std::to_string(match.LeagueRound())));
        // The analysis is shown once the opponent's live team is set up, because a claimed
        // analysis compares team values that are read from the live teams. This comes on top of
        // the callback that LoadContent registered for the same team.
        live_match::match::LiveMatch::OpponentsTeam().RegisterTeamSetupCallback(
            [self, analysis = match.AnalyzeOpponentDataContainer()](const std::string&) {
                if (UpcomingMatchDataController* live = self.Get()) live->SetupAnalyseState(analysis);
            });
        MarkStartMatchLoaded();
    }

    // Comes after the callbacks are registered, so that a team set up by the join is not missed.
    // It is skipped for a match just found or just started by hand, where forceJoin is false.
    if (forceJoin) live_match::match::LiveMatch::OnMatchJoin(guid);
    Logger::LogInfo("Upcoming Match - Next match is against " + match.OpponentTeamName().value_or(std::string()) +
                    ". (MatchGUID: " + guid + ")");

    if (toolkit::timer_display::TimerDisplay* countdown = timer.Get()) {
        // A match waiting for the client has no moment to count down to, so its timer is hidden.
        countdown->Object().SetActive(!isWaitingForManualStart_);
        countdown->FormatFunction = &UpcomingMatchDataController::TimerText;
        // The start is on the device clock; the timer counts on the server's.
        countdown->StartTimer(network::core::time::ServerTime::ToServerUtc(match.StartTime()));
    }
    // Both times are on the device clock here, unlike the timer's above. The result is negative
    // when the start has passed, and the countdown then starts the match at once.
    const double secondsRemaining = (match.StartTime() - DateTime::UtcNow()).TotalSeconds();
    secondsRemaining_ = secondsRemaining;
    if (!isWaitingForManualStart_) {
        AnimationWrapper([self, guid, secondsRemaining] {
            if (UpcomingMatchDataController* live = self.Get()) live->Countdown(guid, secondsRemaining);
        });
    }
    // Cards can be changed until MATCH_CARD_CLOSE_PERIOD seconds before the start. A match that
    // waits for the client has no such limit yet, whatever its planned time says.
    ShowComponent(cardSelectButton, secondsRemaining > MATCH_CARD_CLOSE_PERIOD || isWaitingForManualStart_);

    if (!isWaitingForManualStart_) return;
    if (match.IsQualification()) {
        const guided_content::tutorial::TutorialState* state = nullptr;
        const auto tutorials = TutorialManager::Instance();
        // While either of these two loops is active the start is left to its step, as starting
        // here would take the match away before the user has chosen a card. With no such loop the
        // match is started right away.
        if (tutorials && tutorials->TryGetActiveTutorialState(state) && state != nullptr &&
            (state->Type == TutorialLoopType::SELECT_MATCH_CARD || state->Type == TutorialLoopType::START_QUALIFICATION_MATCH)) {
            // The tutorial's step starts it.
            return;
        }
    }
    TryManualMatchStart();
}

void UpcomingMatchDataController::MarkStartMatchLoaded() {
    TutorialObjectLoaded(TutorialStateIdentifiers::StartQualificationMatch::START_MATCH());
}

// Sets two waits, one for the start and one for closing the card selection ahead of it. For a
// start already past both run at once, the start first.
void UpcomingMatchDataController::Countdown(const std::string& matchGUID, double secondsRemaining) {
    Logger::LogInfo("Upcoming Match - Beginnning {0} second countdown", 0);
    const Me self(*this);
    Delayed(
        [self, matchGUID] {
            if (UpcomingMatchDataController* live = self.Get()) live->StartMatch(matchGUID);
        },
        secondsRemaining);
    // Counted back from the start. If the remaining time is shorter than the closing period the
    // difference is negative and becomes 0, so the selection closes immediately.
    Delayed(
        [self] {
            if (UpcomingMatchDataController* live = self.Get()) live->DisableCardSelection();
        },
        std::max(0.0, secondsRemaining - MATCH_CARD_CLOSE_PERIOD));
}

void UpcomingMatchDataController::StartMatch(const std::string& matchGUID) {
    if (const auto tutorials = TutorialManager::Instance()) {
        // Ends the tutorial's wait for the match, whether or not that step is the current one; the
        // manager decides if there is anything to finish.
        tutorials->TryFinishTutorialState(TutorialStateIdentifiers::SelectMatchCard::WAIT_FOR_MATCH_START());
    }
    auto context = std::make_shared<framework::core::identifiers::DataContext>(matchGUID);
    // Tells the match screen that the user is there from the beginning. With true, the tutorial
    // script of a first match would give itself up at load.
    context->Add(DataContextIdentifiers::Match::JOIN_IN_PROGRESS(), false);
    // The match screen works on the same live teams. With the callbacks left in place, their setup
    // would still reach this screen behind it.
    ClearLiveTeamCallbacks();
    Logger::LogInfo("Upcoming match - Starting match normally");
    if (const auto transitions = TransitionManager::Instance()) transitions->OpenPopup(SceneType::MATCH, std::move(context));
}

void UpcomingMatchDataController::DisableCardSelection() {
    ShowComponent(cardSelectButton, false);
    const auto transitions = TransitionManager::Instance();
    // The user may be choosing cards when the time runs out. The popup is closed just when it is
    // the scene in front, so another popup is left alone.
    if (transitions && transitions->CurrentSceneType() == SceneType::MATCH_CARD_SELECTION) {
        transitions->ClosePopup(SceneType::MATCH_CARD_SELECTION);
    }
}

// The result says whether a start was asked for, not whether the match has started. The answer
// goes through SetupUpcomingMatch again, which shows the match with its new state and start time,
// without joining it a second time.
bool UpcomingMatchDataController::TryManualMatchStart() {
    if (!isWaitingForManualStart_ || upcomingMatchGUID_.empty()) return false;
    DataRequest(
        &MatchRequests::RequestForceStartMatch,
        [self = Me(*this)](UpcomingMatchDataContainer match) {
            if (UpcomingMatchDataController* live = self.Get()) live->SetupUpcomingMatch(match.GUID().value_or(std::string()), false);
        },
        {}, Id(upcomingMatchGUID_));
    return true;
}

void UpcomingMatchDataController::RefreshSceneLock(const std::string& matchGUID) {
    // The context's lock outranks everything else: the close button stays hidden whatever the
    // match's time.
    if (ForceLocked()) {
        Show(closeButton, false);
        return;
    }
    if (matchGUID.empty()) {
        Show(closeButton, true);
        return;
    }
    // With a match known, the user may leave until its padded start and has to stay from then on.
    // The button keeps its present state until the answer is in.
    DataRequest(
        &MatchRequests::RequestGetMatchStartTime,
        [self = Me(*this)](DateTime paddedStart) {
            // Both on the device clock.
            if (UpcomingMatchDataController* live = self.Get()) Show(live->closeButton, paddedStart > DateTime::UtcNow());
        },
        {}, Id(matchGUID), true, true);
}

// A missing context or a missing entry counts as not locked.
bool UpcomingMatchDataController::ForceLocked() const {
    bool locked = false;
    return DataContext() && DataContext()->TryGet(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), locked) &&
           locked;
}

void UpcomingMatchDataController::RefreshSelectedCards(std::function<void(const TeamDataContainer&)> callback) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamRequests::RequestGetMyTeam, {});
    group->StartHandledRequests([self = Me(*this), callback = std::move(callback)](TeamDataContainer team) {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        // The panel is refreshed before the callback runs, and the callback gets the same team, so
        // the caller judges the very cards that are shown. Leaving the callback out is allowed.
        if (UpcomingMatchTeamInfo* users = live->usersTeamInfo.Get()) users->RefreshMatchCards(SelectionOf(team));
        if (callback) callback(team);
    });
}

// ---- opponent analysis and team values ----

void UpcomingMatchDataController::HideAnalyseOpponent() {
    // The common starting point for the analysis controls. SetupAnalyseState calls it first, so
    // each state has to turn on just its own parts and nothing of the previous state remains.
    if (UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get()) opponent->EnableButton(false);
    if (toolkit::buttons::PressReleasableAnimatedButton* button = analyseOpponentButton.Get()) {
        button->SetEnabled(false);
        button->Object().SetActive(false);
    }
    Show(analysisNotStartedObject, false);
    Show(analysisInProgressObject, false);
    Show(analysisClaimableObject, false);
    Show(analysisClaimedObject, false);
}

void UpcomingMatchDataController::SetupAnalyseState(const AnalyzeOpponentDataContainer& analysis) {
    // Kept for the button, whose press is handled according to the state last shown here.
    analyseOpponentData_ = analysis;
    HideAnalyseOpponent();
    UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get();
    const AnalysisState state = analysis.AnalysisState();
    if (opponent != nullptr) opponent->SetAnalysisState(state);
    toolkit::buttons::PressReleasableAnimatedButton* button = analyseOpponentButton.Get();
    // Showing and enabling are separate because a claimed analysis keeps its button visible but
    // without effect.
    const auto showButton = [button](bool enabled) {
        if (button == nullptr) return;
        button->Object().SetActive(true);
        button->SetEnabled(enabled);
    };
    // Used for the three states in which the opponent's values are not yet earned: his block gives
    // no access to details and shows them as unknown.
    const auto unknownValues = [opponent] {
        if (opponent == nullptr) return;
        opponent->EnableButton(false);
        if (UpcomingMatchTeamValuesWidget* values = opponent->TeamValuesWidget()) values->SetUnknownValuesMode();
    };
    switch (state) {
        case AnalysisState::NOT_STARTED:
            Logger::LogInfo("Upcoming Match - Opponent Analysis Not Started");
            showButton(true);
            Show(analysisNotStartedObject, true);
            unknownValues();
            break;
        case AnalysisState::IN_PROGRESS:
            Logger::LogInfo("Upcoming Match - Opponent Analysis In Progress");
            showButton(true);
            Show(analysisInProgressObject, true);
            SetText(analysisCostText, std::to_string(analysis.CurrentAnalysisFinishCoinCost()));
            // The end is a server time.
            SetText(analysisTimeText,
                    AnalysisTimeText(analysis.OpponentAnalysisEnd() - network::core::time::ServerTime::UtcNow()));
            unknownValues();
            break;
        case AnalysisState::CLAIMABLE:
            Logger::LogInfo("Upcoming Match - Opponent Analysis Claimable");
            showButton(true);
            Show(analysisClaimableObject, true);
            unknownValues();
            break;
        case AnalysisState::CLAIMED:
            Logger::LogInfo("Upcoming Match - Opponent Analysis Claimed");
            showButton(false);
            Show(analysisClaimedObject, true);
            // A claimed analysis is what opens the opponent's details and allows his values to be
            // shown beside the user's.
            if (opponent != nullptr) opponent->EnableButton(true);
            RevealOpponentsTeamValues();
            break;
        default:
            break;
    }
}

// Asks for the match again after each analysis request, so that the state, cost and end time shown
// are the server's and not worked out here.
void UpcomingMatchDataController::RefreshAnalysisState() {
    DataRequest(
        &MatchRequests::RequestGetUpcomingMatchFromGUID,
        [self = Me(*this)](UpcomingMatchDataContainer match) {
            if (UpcomingMatchDataController* live = self.Get()) live->SetupAnalyseState(match.AnalyzeOpponentDataContainer());
        },
        {}, Id(upcomingMatchGUID_));
}

void UpcomingMatchDataController::RevealOpponentsTeamValues() {
    using live_match::match::LiveMatch;
    const auto theirs = LiveMatch::OpponentsTeam().TeamValues();
    const auto ours = LiveMatch::UsersTeam().StartingTeamValues();
    UpcomingMatchTeamInfo* opponent = opponentsTeamInfo.Get();
    UpcomingMatchTeamInfo* users = usersTeamInfo.Get();
    UpcomingMatchTeamValuesWidget* opponentValues = opponent != nullptr ? opponent->TeamValuesWidget() : nullptr;
    UpcomingMatchTeamValuesWidget* usersValues = users != nullptr ? users->TeamValuesWidget() : nullptr;
    // His numbers are set before the mode. Only he gets numbers here; the user's were set when his
    // own live team was ready.
    if (opponentValues != nullptr) opponentValues->SetValues(theirs, true);
    // Attack and defence are added up for each side. With 60 + 50 for the user and 55 + 40 for the
    // opponent the difference is 110 - 95 = 15, and MatchupOf turns it into the two modes.
    const float difference =
        (ours.AttackersValue() + ours.DefendersValue()) - (theirs.AttackersValue() + theirs.DefendersValue());
    const Matchup matchup = MatchupOf(difference);
    // Either widget may be absent, and the other one still gets its mode.
    const auto apply = [](UpcomingMatchTeamValuesWidget* widget, Mode mode) {
        if (widget == nullptr) return;
        switch (mode) {
            case Mode::MUCH_HIGHER: widget->SetMuchHigherMode(); break;
            case Mode::HIGHER: widget->SetHigherMode(); break;
            case Mode::EQUAL: widget->SetEqualMode(); break;
            case Mode::LOWER: widget->SetLowerMode(); break;
        }
    };
    apply(usersValues, matchup.users);
    apply(opponentValues, matchup.opponents);
}

void UpcomingMatchDataController::AnalyseOpponentButtonPressed() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnMatchUpdate.Trigger();
    const Me self(*this);
    // Shared by all three requests below. It runs when the answer is in, by which time the screen
    // may have closed.
    const auto refresh = [self] {
        if (UpcomingMatchDataController* live = self.Get()) live->RefreshAnalysisState();
    };
    // Acts on the stored state, moving the analysis one stage on: start it, pay to finish it, or
    // claim it. A claimed analysis falls to the default and does nothing.
    switch (analyseOpponentData_.AnalysisState()) {
        case AnalysisState::NOT_STARTED:
            DataRequest(
                &MatchRequests::RequestStartOpponentAnalysis,
                [refresh]() {
                    // Logged with the answer and not with the press, so that a request without a
                    // good answer does not count.
                    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::ANALYSE_OPPONENT());
                    refresh();
                },
                {}, Id(upcomingMatchGUID_));
            break;
        case AnalysisState::IN_PROGRESS: {
            const auto popups = shell::popups::GenericPopupDialogManager::Instance();
            if (!popups) break;
            // Finishing early costs coins, so the request waits for the user's consent. The price
            // is the one that came with the state on display.
            popups->OpenCurrencyConfirmPopup(
                ::Enum::Services::GameAccount::GameCurrencyType::COIN, analyseOpponentData_.CurrentAnalysisFinishCoinCost(),
                [self, refresh] {
                    // Looked up again, as the popup can stay open for a long time. The match's
                    // GUID is likewise read when the user confirms.
                    UpcomingMatchDataController* live = self.Get();
                    if (live == nullptr) return;
                    live->DataRequest(
                        &MatchRequests::RequestFinishOpponentAnalysis,
                        [refresh]() {
                            AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::ANALYSE_OPPONENT_FINISH());
                            refresh();
                        },
                        {}, Id(live->upcomingMatchGUID_));
                },
                {}, {}, shell::popups::GenericTransitionOption::DEFAULT);
            break;
        }
        case AnalysisState::CLAIMABLE:
            DataRequest(&MatchRequests::RequestClaimOpponentAnalysis, [refresh]() { refresh(); }, {},
                        Id(upcomingMatchGUID_));
            break;
        default:
            break;
    }
}

// ---- team blocks ----

void UpcomingMatchDataController::OnUsersTeamSetup(const std::string&) {
    const auto values = live_match::match::LiveMatch::UsersTeam().StartingTeamValues();
    Logger::LogInfo("ATT " + platform::text::ToText(values.AttackersValue()));
    Logger::LogInfo("DEF " + platform::text::ToText(values.DefendersValue()));
    UpcomingMatchTeamInfo* users = usersTeamInfo.Get();
    if (UpcomingMatchTeamValuesWidget* widget = users != nullptr ? users->TeamValuesWidget() : nullptr) {
        // The user's values are shown in the neutral mode at first. The comparison comes later,
        // when RevealOpponentsTeamValues sets a mode for both sides.
        widget->SetValues(values, false);
        widget->SetDefaultMode();
    }
}

void UpcomingMatchDataController::OnOpponentsTeamSetup(const std::string& teamId) {
    // Stored first, since SetArenaName at the end of this method and the opponent's popup both
    // read it.
    upcomingMatchOpponentGUID_ = teamId;
    const std::uint64_t load = loads_;
    // As in LoadContent, the order of the requests is the order of the callback's parameters. The
    // match is among them because its type and analysis state decide how much of the opponent is
    // shown.
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamRequests::RequestGetTeam, {}, teamId);
    // The request has more than one form, and the cast picks the one that takes a team's GUID and
    // a league callback.
    group->AddRequest(static_cast<void (*)(Id, LeagueRequests::LeagueCallback)>(&LeagueRequests::RequestGetLeagueInTeam), {},
                      Id(teamId));
    group->AddRequest(&LeagueRequests::RequestGetLeagueRankInTeam, {RequestStatusCode::NotFound}, Id(teamId));
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblemInTeam, {}, Id(teamId));
    group->AddRequest(&TeamInfoRequests::RequestGetTeamNameInTeam, {}, teamId);
    group->AddRequest(&TeamInfoRequests::RequestGetMatchStreakInTeam, {RequestStatusCode::NotFound}, teamId);
    group->AddRequest(&MatchRequests::RequestGetUpcomingMatchFromGUID, {}, Id(upcomingMatchGUID_));
    group->AddRequest(&TeamRequests::RequestGetTrophiesInTeam, {}, teamId);
    group->StartHandledRequests([self = Me(*this), load, teamId](TeamDataContainer team, League league, std::int32_t rank,
                                                                    Emblem emblem, std::optional<std::string> teamName,
                                                                    Outcomes recentMatches, UpcomingMatchDataContainer match,
                                                                    TeamRequests::Trophies trophies) {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load) return;
        UpcomingMatchTeamInfo* opponent = live->opponentsTeamInfo.Get();
        if (opponent == nullptr) return;
        // Compared before the GUID is stored below. On the first setup of a match this is false,
        // and on a later setup of the same match true; storing first would make it true every
        // time.
        const bool previouslyRevealed = live->upcomingMatchGUID_ == live->lastRevealedMatchGUID_;
        opponent->SetupForOpponentsTeam(teamId, league, rank, emblem, teamName.value_or(std::string()), Or(recentMatches),
                                        match.MatchType() == MatchType::LEAGUE, previouslyRevealed, Or(trophies));
        live->lastRevealedMatchGUID_ = live->upcomingMatchGUID_;
        // The opponent's chosen cards are part of what the analysis earns, so his panel is filled
        // just for a claimed one.
        if (match.AnalyzeOpponentDataContainer().AnalysisState() == AnalysisState::CLAIMED) {
            opponent->RefreshMatchCards(SelectionOf(team));
        }
        // These matches have no analysis to buy: the values are revealed at once and the block is
        // put in its claimed state.
        if (match.MatchType() == MatchType::CHALLENGE || match.IsQualification()) {
            live->RevealOpponentsTeamValues();
            opponent->SetAnalysisState(AnalysisState::CLAIMED);
        }
    });
    // Does not wait for the group above, so the arena's name can appear before the opponent's
    // block is filled.
    SetArenaName();
}

void UpcomingMatchDataController::SetArenaName() {
    using live_match::match::LiveMatch;
    // Copied now, so that the name built in the answer belongs to the match for which the arena
    // was requested.
    const std::string homeTeamName = LiveMatch::HomeTeam().Name();
    const auto show = [self = Me(*this), homeTeamName](std::optional<std::string> name) {
        UpcomingMatchDataController* live = self.Get();
        if (live == nullptr) return;
        std::string text;
        // An arena without a name of its own is called after the home team and the word for an
        // arena: for Reds, the text is Reds, a space and that word.
        if (name) {
            text = *name;
        } else {
            std::string facility;
            if (const auto translations = shell::references::TranslationReferenceManager::Instance()) {
                facility = translations->GetString(::Enum::Services::Club::FacilityType::ARENA);
            }
            text = homeTeamName + " " + facility;
        }
        live->SetText(live->arenaNameText, text);
        Logger::LogInfo("Arena name: " + text);
    };
    // The match is played at the home side's arena, so the user's own is asked for when he is at
    // home and the opponent's, by his team GUID, when he is away.
    if (LiveMatch::IsUserHomeTeam()) {
        SetText(homeOrAwayText, Term("match/home"));
        DataRequest(&ArenaRequests::RequestGetArenaName, show, {});
    } else {
        SetText(homeOrAwayText, Term("match/away"));
        DataRequest(&ArenaRequests::RequestGetArenaNameInTeam, show, {}, upcomingMatchOpponentGUID_);
    }
}

void UpcomingMatchDataController::OpenOpponentInfoPopup() {
    const auto transitions = TransitionManager::Instance();
    if (!transitions) return;
    // The popup's context carries the opponent's team GUID as its ID, not the match's.
    transitions->OpenPopup(SceneType::MATCH_OPPONENT_INFO,
                           std::make_shared<framework::core::identifiers::DataContext>(upcomingMatchOpponentGUID_));
}

void UpcomingMatchDataController::OpenCardSelectionPopup() {
    if (const auto transitions = TransitionManager::Instance()) transitions->OpenPopup(SceneType::MATCH_CARD_SELECTION);
}

// ---- helpers ----

namespace {

// The action is taken by value, so the routine keeps its own copy through the wait; a reference
// would outlive the caller's variable.
engine::Routine RunDelayed(std::function<void()> action, double delayInSeconds) {
    co_await engine::WaitSeconds(delayInSeconds);
    action();
}

}  // namespace

// Runs the action later, or within this very call when the delay is zero or less. That immediate
// case does not ask whether the screen is active, so callers must be ready for the action to
// finish before this returns.
void UpcomingMatchDataController::Delayed(std::function<void()> action, double delayInSeconds) {
    if (!action) return;
    if (delayInSeconds <= 0.0) {
        action();
        return;
    }
    // The wait belongs to the screen: it ends when the screen goes inactive.
    if (!IsActiveInScene()) return;
    StartRoutine(RunDelayed(std::move(action), delayInSeconds));
}

void UpcomingMatchDataController::ClearLiveTeamCallbacks() {
    // Clears every live team's callbacks, including any registered by others, so it belongs before
    // a new registration or when the screen is done with the match.
    for (live_match::team::LiveTeam* team : live_match::match::LiveMatch::AllTeams()) team->ClearCallbacks();
}

void UpcomingMatchDataController::SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) const {
    // Layouts may lack a label, and its text is then dropped.
    if (engine::TextLabel* shown = label.Get()) shown->SetText(text);
}

}  // namespace game::screens::match::upcoming
