/*
 * Runs the league page: it loads the ladder of leagues and the data of the league being viewed,
 * draws them, and moves the user's row through the table when a standing change is to be shown.
 * LoadContent fills State and draws it; SwapLeague, SwitchGroup and SwitchRound change the
 * selection in State, request its data and redraw. Drawing reads what the requests stored, so
 * storing comes first. Answers and routines may resume after the controller is gone or loading
 * anew, so they hold handles, and the data requests also compare the load number.
 */
#include "game/screens/league/league_data_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "client_data/values/vkd_range.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"
#include "engine/loop/routine.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/league/league_screen_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/league/league_emblem.h"
#include "game/views/league/league_leaderboard_element.h"
#include "game/views/league/league_placement_reward.h"
#include "game/views/league/league_round_match.h"
#include "game/views/league/league_top_player_widget.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/player/simple/skill_container.h"

namespace game::screens::league {

using client_data::league::LeagueDataContainer;
using client_data::league::LeagueLeaderboardDataContainer;
using client_data::league::LeagueSeasonSummaryDataContainer;
using client_data::league::LeagueStatsDataContainer;
using client_data::league::LeagueTopPlayerCategoryDataContainer;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using toolkit::color::ColorUtilities;
using toolkit::color::VKDGradient;
using RoundMatches = LeagueScreenRequests::Matches::RoundMatches;
using Category = LeagueScreenRequests::Category;
using framework::utilities::animation::Tweener;

// The selection, the data last answered for it and the state of running animations. LoadContent
// replaces the contents as a whole, which also drops a swap or placement change left from the load
// before.
struct LeagueDataController::State {
    // Highest league first, without qualification leagues. A larger index therefore means a lower
    // league, which the navigation and the header both rely on.
    std::vector<LeagueDataContainer> allLeagues;
    std::string myLeagueID;
    std::int32_t myLeagueGroup = 0;
    std::optional<std::string> currentLeagueID;
    // Groups count from 0 and rounds from 1; the group and round bars convert between these and
    // their labels or button indices.
    std::int32_t currentLeagueGroup = 0;
    std::int32_t currentLeagueRound = 0;
    LeagueLeaderboardDataContainer currentLeagueLeaderboard;
    RoundMatches currentRoundMatches;
    LeagueTopPlayerCategoryDataContainer currentTopAssists;
    LeagueTopPlayerCategoryDataContainer currentTopGoalkeepers;
    LeagueTopPlayerCategoryDataContainer currentTopGoalscorers;
    LeagueTopPlayerCategoryDataContainer currentTopMVPs;
    LeagueSeasonSummaryDataContainer currentSeasonSummary;
    LeagueStatsDataContainer currentLeagueStats;
    // Kept from the load until SceneEnabled, which stores it as seen when the screen is shown.
    std::int32_t lastLeagueSeasonSummaryNumber = 0;
    // True from PrepareSeasonEnd until LeaveSeasonReward. While it is set, SetDefault poses the
    // reward panel at the start of its leaving clip.
    bool showEndOfSeasonAnimation = false;
    // Set when a table draw meets the user's row. RefreshLeagueVisuals clears it before drawing;
    // the header and the info dialog's opacity depend on it.
    bool myEntryIsSetup = false;
    // The two ends that BlendGradients mixes. With both ends equal the background stays the same
    // whatever the tween's value.
    VKDGradient startBackgroundGradient;
    VKDGradient endBackgroundGradient;
    // A league switch from its press until its data answered or failed.
    bool swapping = false;
    // The separators of the last table draw.
    engine::Handle<engine::SceneObject> promotionSeparator;
    engine::Handle<engine::SceneObject> demotionSeparator;
    // The wiggle run writes the row and a value between -1 and 1 here, and returns the value to 0
    // when it ends.
    engine::Handle<engine::SceneObject> wiggleTarget;
    float wiggleRotation = 0.0F;
    // Drawn while the screen was not shown yet: starts once it is.
    bool placementChangePending = false;

    // Gives -1 for no id and for a league outside the ladder, such as a qualification league, so
    // callers have to check before indexing.
    std::int32_t IndexOf(const std::optional<std::string>& id) const {
        if (!id) return -1;
        for (std::size_t i = 0; i < allLeagues.size(); ++i) {
            if (allLeagues[i].GUID() == id) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    const LeagueDataContainer& CurrentLeague() const {
        // An unknown id yields a shared empty league, which spares the drawing code a null check.
        // Otherwise the reference points into allLeagues and holds until a load replaces that
        // list.
        static const LeagueDataContainer empty;
        const std::int32_t index = IndexOf(currentLeagueID);
        return index >= 0 ? allLeagues[static_cast<std::size_t>(index)] : empty;
    }
    bool OwnGroup() const {
        // Another group of the user's own league does not count: it is read through the general
        // requests, not those for the user's own group.
        return !myLeagueID.empty() && currentLeagueID == myLeagueID && currentLeagueGroup == myLeagueGroup;
    }
    static bool Any(const LeagueTopPlayerCategoryDataContainer& category) {
        // A category may have no list or an empty one; both count as having nothing to show.
        return category.Top5Players() && !category.Top5Players()->empty();
    }
    bool StatsAvailable() const {
        return Any(currentTopAssists) || Any(currentTopGoalkeepers) || Any(currentTopGoalscorers) ||
               Any(currentTopMVPs);
    }
    bool StandingsAvailable() const {
        return currentLeagueLeaderboard.Entries() && !currentLeagueLeaderboard.Entries()->empty();
    }
    bool RoundMatchesAvailable() const { return currentRoundMatches && !currentRoundMatches->empty(); }
    // Drops the answers but keeps the selection, so a league without data can still be drawn with
    // its own name and colours.
    void ClearLeagueData() {
        currentLeagueLeaderboard = {};
        currentRoundMatches = nullptr;
        currentTopAssists = {};
        currentTopGoalkeepers = {};
        currentTopGoalscorers = {};
        currentTopMVPs = {};
        currentSeasonSummary = {};
        currentLeagueStats = {};
    }
};

namespace {

// A scene object is switched directly, a component through the object it sits on. The choice is
// made at compile time because the two types do not share the same calls. An unset or dead handle
// is skipped.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if (T* live = handle.Get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            live->SetActive(shown);
        } else {
            live->Object().SetActive(shown);
        }
    }
}

void SetText(const engine::Handle<engine::TextLabel>& handle, const std::string& text) {
    if (engine::TextLabel* live = handle.Get()) live->SetText(text);
}

std::string Term(const char* key) { return LocalizationManager::Term(key); }

std::string WithParameters(const char* key, std::vector<std::string> parameters) {
    return StringExtensions::InsertParameters(Term(key), parameters);
}

// Every graphic on `object` and below it.
void CollectGraphics(engine::SceneObject& object, std::vector<engine::Graphic*>& graphics) {
    if (auto* graphic = object.GetComponent<engine::Graphic>()) graphics.push_back(graphic);
    for (engine::SceneObject* child : object.Children()) CollectGraphics(*child, graphics);
}

// Each graphic keeps its own alpha.
void TintGraphics(engine::SceneObject* object, const engine::Color& color) {
    if (object == nullptr) return;
    // The graphics are gathered from the whole subtree first, then coloured; the object may be a
    // plain container without a graphic of its own.
    std::vector<engine::Graphic*> graphics;
    CollectGraphics(*object, graphics);
    for (engine::Graphic* graphic : graphics) {
        graphic->SetColor({color.r, color.g, color.b, graphic->GetColor().a});
    }
}

// Linear in each channel: t = 0 gives the first colour, t = 1 the second. The range of t is left
// to the caller, and BlendGradients clamps it.
engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void SetToggle(const LeagueDataController::Toggle& toggle, bool on, bool triggerCallback) {
    if (auto* live = toggle.Get()) live->Set(on, triggerCallback);
}

bool IsOn(const LeagueDataController::Toggle& toggle) {
    const auto* live = toggle.Get();
    return live != nullptr && live->IsToggled();
}

// A disabled toggle is hidden as well, so a tab without data disappears from the bar.
void EnableToggle(const LeagueDataController::Toggle& toggle, bool enabled) {
    if (auto* live = toggle.Get()) {
        live->SetEnabled(enabled);
        live->Object().SetActive(enabled);
    }
}

// Page numbers of the info dialog. Page 0 belongs to the closed dialog, the other two to the
// opened one, and OnInfoToggleChange uses that difference to choose its animation.
constexpr int kMyPositionPage = 0;
constexpr int kTablePage = 1;
constexpr int kRewardPage = 2;

}  // namespace

LeagueDataController::LeagueDataController() : state_(std::make_unique<State>()) {}

// Defined here, where State is complete, because the owning pointer needs the full type to delete
// it.
LeagueDataController::~LeagueDataController() = default;

std::optional<std::string> LeagueDataController::CurrentLeagueID() const { return state_->currentLeagueID; }
std::int32_t LeagueDataController::CurrentLeagueGroup() const { return state_->currentLeagueGroup; }
std::int32_t LeagueDataController::CurrentLeagueRound() const { return state_->currentLeagueRound; }
std::int32_t LeagueDataController::MyLeagueIndex() const {
    // The empty id is caught first, so a user without a league cannot match a ladder entry whose
    // id is empty too.
    return state_->myLeagueID.empty() ? -1 : state_->IndexOf(state_->myLeagueID);
}
std::int32_t LeagueDataController::CurrentLeagueIndex() const { return state_->IndexOf(state_->currentLeagueID); }
std::int32_t LeagueDataController::LeagueCount() const { return static_cast<std::int32_t>(state_->allLeagues.size()); }
bool LeagueDataController::ShowEndOfSeasonAnimation() const { return state_->showEndOfSeasonAnimation; }
bool LeagueDataController::MyEntryIsSetup() const { return state_->myEntryIsSetup; }

// ---- hooks -----------------------------------------------------------------

void LeagueDataController::LoadContent() {
    // Each load takes a new number. Answers compare the number they captured with the present one,
    // so those of an earlier load cannot overwrite the state of a later one.
    const std::uint64_t load = ++load_;
    const auto requests = LeagueScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    // The answers reach the callback in the order in which the requests are added, so these calls
    // and the callback's parameters have to be changed together.
    group->AddRequest(requests->RequestGetMyLeagueLeaderboard, {RequestStatusCode::IsOnboarding});
    group->AddRequest(requests->RequestGetAllMyLeagues, {});
    group->AddRequest(requests->RequestGetLastLeagueSeasonSummary, {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = engine::Handle<LeagueDataController>(*this), load](
                                    LeagueLeaderboardDataContainer leaderboard,
                                    LeagueScreenRequests::Leagues::Leagues leagues,
                                    LeagueSeasonSummaryDataContainer summary) {
        LeagueDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        State& state = *live->state_;
        // Emptied when the answers arrive, not when the load starts, so the page keeps its old
        // data to draw in the meantime.
        state = State{};
        // The data layer lists the ladder lowest first; the page runs highest first.
        if (leagues) {
            for (auto league = leagues->rbegin(); league != leagues->rend(); ++league) {
                if (!league->IsQualificationLeague()) state.allLeagues.push_back(*league);
            }
        }
        state.myLeagueID = leaderboard.LeagueId().value_or("");
        state.myLeagueGroup = state.currentLeagueGroup = leaderboard.LeagueGroup();
        // A user without a league starts at the top of the ladder in group 0; everyone else starts
        // in their own league and group.
        if (state.myLeagueID.empty()) {
            state.currentLeagueID =
                state.allLeagues.empty() ? std::nullopt : state.allLeagues.front().GUID();
            state.currentLeagueGroup = 0;
        } else {
            state.currentLeagueID = state.myLeagueID;
            state.currentLeagueGroup = state.myLeagueGroup;
        }
        // Read through CurrentLeague, so this has to follow the choice of the league above.
        state.currentLeagueRound = state.CurrentLeague().CurrentRound();
        state.showEndOfSeasonAnimation = false;
        // The unfiltered list is passed on, because the finished season may have been played in a
        // qualification league, which allLeagues leaves out.
        if (summary.LeagueId() && !summary.LeagueId()->empty()) live->PrepareSeasonEnd(summary, leagues);
        // Nothing to show: no league of the user's and an empty ladder.
        if (!state.currentLeagueID || state.currentLeagueID->empty()) return;
        // The second stage needs the league, group and round chosen above. It draws when that
        // league's data has arrived, again provided that no newer load has begun.
        live->RefreshLeagueData([self, load] {
            LeagueDataController* again = self.Get();
            if (again == nullptr || load != again->load_) return;
            again->RefreshLeagueVisuals();
            const std::int32_t index = again->CurrentLeagueIndex();
            if (index >= 0) {
                // Both ends take the league's own gradient, so the background shows it unmixed
                // until SwapLeague sets two different ends.
                const VKDGradient gradient(again->state_->CurrentLeague().LeagueColorGradient());
                again->state_->startBackgroundGradient = gradient;
                again->state_->endBackgroundGradient = gradient;
                // Puts the content at its resting place with the new gradient in force.
                again->contentUpTweener.Set(0.0F);
            }
        });
    });
}

// Decides whether the season-end panel is due and fills its texts. The number of the last season
// seen is kept in the preferences, and a summary no newer than that ends the method before any
// text is written.
void LeagueDataController::PrepareSeasonEnd(const LeagueSeasonSummaryDataContainer& summary,
                                            const std::shared_ptr<std::vector<LeagueDataContainer>>& leagues) {
    State& state = *state_;
    state.lastLeagueSeasonSummaryNumber = summary.LeagueSeasonNumber();
    const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE();
    // The smallest integer stands for no stored value, which sets a first visit apart from a
    // season number.
    std::int32_t seen = PreferenceUtilities::GetPreference(key, INT32_MIN);
    if (seen == INT32_MIN) {
        // A first visit: this season counts as seen.
        PreferenceUtilities::SetPreference(key, state.lastLeagueSeasonSummaryNumber);
        seen = state.lastLeagueSeasonSummaryNumber;
    }
    // With season 7 stored, a summary of season 7 stops here and one of season 8 goes on. A first
    // visit has just stored the present season and so stops as well.
    if (seen >= state.lastLeagueSeasonSummaryNumber) return;
    state.showEndOfSeasonAnimation = true;
    // Stays null when the season's league is not in the list; the texts then keep to the neutral
    // wording for a user who remained.
    const LeagueDataContainer* league = nullptr;
    if (leagues) {
        for (const auto& candidate : *leagues) {
            if (candidate.GUID() == summary.LeagueId()) {
                league = &candidate;
                break;
            }
        }
    }
    const std::int32_t placement = summary.Placement();
    const char* header = "league/keep_on_fighting";
    const char* subHeader = "league/remained";
    // Placements count from 1. In a group of 10 with 3 promoted and 2 relegated, places 1 to 3 are
    // promoted, 9 and 10 demoted (above 10 - 2 = 8), and 4 to 8 remain.
    if (league != nullptr && placement >= 1) {
        const auto& grouped = league->LeagueGrouped();
        if (placement <= grouped.PromotionAmount()) {
            header = "league/congratulations";
            subHeader = "league/promoted";
        } else if (placement > grouped.GroupSize() - grouped.RelegationAmount()) {
            subHeader = "league/demoted";
        }
    }
    SetText(seasonEndHeaderText, Term(header));
    SetText(seasonEndSubHeaderText, Term(subHeader));
    SetText(seasonEndPlacementText, WithParameters("league/ended_on_position", {std::to_string(placement)}));
    SetText(seasonEndRewardText, toolkit::basics::NumericExtensions::ToKMB(summary.CashBonusAmount()));
}

void LeagueDataController::SceneEnabled() {
    // The row animations switch the blocker on and release it at their end, so each entry starts
    // from a clickable page.
    SetShown(clickBlocker, false);
    // Has to come before the pending change, because it switches the table toggle off and returns
    // the dialog to its start page, which would undo the opened table.
    SetDefault();
    if (state_->placementChangePending) {
        // Cleared before the call: ShowPlacementChange sets the flag again if the screen still is
        // not active.
        state_->placementChangePending = false;
        ShowPlacementChange();
    }
    // Stored on showing and not on loading, so a summary that was loaded but not reached is
    // offered again next time. The flag itself stays set for the panel.
    if (state_->showEndOfSeasonAnimation) {
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE(),
                                           state_->lastLeagueSeasonSummaryNumber);
    }
}

void LeagueDataController::TransitionedTo() {
    if (PreferenceUtilities::SingleTriggerPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE())) {
        services::analytics::AnalyticsManager::LogEvent(framework::core::identifiers::AnalyticsIdentifiers::League::VIEWED());
    }
}

void LeagueDataController::TutorialStateRefreshed() {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialManager;
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = framework::core::identifiers::TutorialStateIdentifiers::ExplainPromotion::LEAGUE();
    tutorials->TryTriggerTutorialState(subState, [&subState] {
        const auto highlighter = Highlighter::Instance();
        if (!highlighter) return;
        Highlighter::TutorialSettings settings;
        settings.Header = Term("general/league");
        // Without the image manager the tutorial is still shown, just without a picture in its
        // header.
        if (const auto images = shell::references::ImageReferenceManager::Instance()) {
            settings.HeaderSuffixImage = images->GetImage(shell::references::TutorialHeaderImageType::LEAGUE);
        }
        settings.ShowSkipButton = true;
        highlighter->HighlightTutorial(Term("tutorial/new/explain_league/league_generic"), subState, settings);
    });
}

void LeagueDataController::OnUpdate() {
    engine::Animator* animator = leagueAnimationController.Get();
    if (animator == nullptr || !animator->IsEnabled()) return;
    // A normalised time of 1 is the end of the clip. This ends the clip that LeaveSeasonReward
    // starts; PoseSeasonReward switches the animator off by itself.
    if (animator->CurrentStateInfo(0).normalizedTime >= 1.0F) animator->SetEnabled(false);
}

// ---- layout and the season-end panel -----------------------------------------

void LeagueDataController::SetDefault() {
    // Brings the page to its resting state: content in place, dialog closed and visible, toggles
    // off. The toggles are set without their callbacks, so no dialog animation starts while the
    // page is being set up.
    contentUpTweener.Set(0.0F);
    contentDownTweener.Set(0.0F);
    infoDialogContentAlphaTweener.Set(1.0F);
    infoDialogResizeTweener.Set(0.0F);
    SetToggle(tableToggle, false, false);
    SetToggle(rewardToggle, false, false);
    if (auto* pages = infoDialogPageRoot.Get()) pages->SetToStartPage();
    // Time 0 of the leaving clip is the panel still in place, time 1 the panel gone.
    PoseSeasonReward(state_->showEndOfSeasonAnimation ? 0.0F : 1.0F);
}

// Shows one moment of the clip as a still. The animator has to be enabled to take the pose, the
// update by zero seconds applies it at once, and disabling it keeps the clip from running on.
void LeagueDataController::PoseSeasonReward(float normalizedTime) {
    engine::Animator* animator = leagueAnimationController.Get();
    if (animator == nullptr) return;
    animator->SetEnabled(true);
    animator->Play(LEAVE_SEASON_REWARD_CLIP, -1, normalizedTime);
    animator->Update(0.0F);
    animator->SetEnabled(false);
}

void LeagueDataController::LeaveSeasonReward() {
    // Cleared before the animator is looked up, so the season end counts as left even in a scene
    // without one.
    state_->showEndOfSeasonAnimation = false;
    engine::Animator* animator = leagueAnimationController.Get();
    if (animator == nullptr) return;
    animator->SetEnabled(true);
    // Plays from the start this time and leaves the animator on; OnUpdate switches it off at the
    // end.
    animator->Play(LEAVE_SEASON_REWARD_CLIP);
}

// ---- requests ---------------------------------------------------------------

void LeagueDataController::RefreshLeagueData(std::function<void()> callback, std::function<void()> failed) {
    // Loads everything shown for the selected league, group and round. The callback runs after the
    // answers are stored; failed runs when the group of requests fails, and the old data then
    // stays in State.
    State& state = *state_;
    const LeagueDataController::State& view = state;
    const LeagueDataContainer& league = view.CurrentLeague();
    const bool own = state.OwnGroup();
    // A void or qualification league, or no league at all, has nothing to request unless it is the
    // user's own. The data is emptied and the callback runs before this method returns, so callers
    // must have their state ready before the call.
    if (!own && (league.IsVoidLeague() || league.IsQualificationLeague() || !state.currentLeagueID ||
                 state.currentLeagueID->empty())) {
        state.ClearLeagueData();
        state.swapping = false;
        if (callback) callback();
        return;
    }
    const auto requests = LeagueScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    const std::vector<RequestStatusCode> notFound{RequestStatusCode::NotFound};
    // Copied together with the group and round, so the requests all describe the selection as it
    // stood at the call.
    const auto id = state.currentLeagueID;
    const std::int32_t leagueGroup = state.currentLeagueGroup;
    const std::int32_t round = state.currentLeagueRound;
    // This order has to match the callback's assists, goalkeepers, goals and ratings. Those four
    // share one type, so a changed order would still compile and put the lists under the wrong
    // headings.
    const Category categories[] = {Category::ASSISTS, Category::GOALKEEPER_RATING, Category::GOALS,
                                   Category::PLAYER_RATING};
    // Both branches add the same kinds of answer in the same order: table, matches, four
    // categories. One callback can therefore serve either.
    if (own) {
        group->AddRequest(requests->RequestGetMyLeagueLeaderboard, notFound);
        group->AddRequest(requests->RequestGetRoundMatchesMyCurrentLeague, notFound, round);
        for (const Category category : categories)
            group->AddRequest(requests->RequestGetBestPlayerRecordsFromMyLeague, notFound, category);
    } else {
        group->AddRequest(requests->RequestGetGroupLeagueLeaderboard, notFound, id, leagueGroup);
        group->AddRequest(requests->RequestGetRoundMatchesInLeague, notFound, id, leagueGroup, round);
        for (const Category category : categories)
            group->AddRequest(requests->RequestGetBestPlayerRecordsFromLeague, notFound, category, id, leagueGroup);
    }
    group->AddRequest(requests->RequestGetClosestLeagueSeasonSummary, notFound, id);
    group->AddRequest(requests->RequestGetLeagueStats, notFound, id);
    const std::uint64_t load = load_;
    const engine::Handle<LeagueDataController> self(*this);
    // The controller's own finish step records the group on the load's wait.
    group->OnFinished = [self, load, failed = std::move(failed), recorded = std::move(group->OnFinished)](
                            RequestStatus status) {
        // The step that was installed before runs first, even if the controller is gone or has
        // begun a new load.
        if (recorded) recorded(status);
        LeagueDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        // Released on success and on failure alike; otherwise one failed league switch would block
        // every later one. An outdated load returns above, since the newer load's fresh State has
        // cleared the flag already.
        live->state_->swapping = false;
        if (status.IsFail() && failed) failed();
    };
    group->StartHandledRequests([self, load, callback = std::move(callback)](
                                    LeagueLeaderboardDataContainer leaderboard, RoundMatches matches,
                                    LeagueTopPlayerCategoryDataContainer assists,
                                    LeagueTopPlayerCategoryDataContainer goalkeepers,
                                    LeagueTopPlayerCategoryDataContainer goals,
                                    LeagueTopPlayerCategoryDataContainer ratings,
                                    LeagueSeasonSummaryDataContainer summary, LeagueStatsDataContainer stats) {
        LeagueDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        State& state = *live->state_;
        // The answers are stored together and only then is the callback run, so a redraw does not
        // mix the data of two leagues.
        state.currentLeagueLeaderboard = std::move(leaderboard);
        state.currentRoundMatches = std::move(matches);
        state.currentTopAssists = std::move(assists);
        state.currentTopGoalkeepers = std::move(goalkeepers);
        state.currentTopGoalscorers = std::move(goals);
        state.currentTopMVPs = std::move(ratings);
        state.currentSeasonSummary = std::move(summary);
        state.currentLeagueStats = std::move(stats);
        if (callback) callback();
    });
}

// Loads just the matches of the selected round, for SwitchRound. One store function takes the
// result of all three branches, so the check for an outdated load is the same for each.
void LeagueDataController::RefreshRoundMatchData(std::function<void()> callback) {
    State& state = *state_;
    const std::uint64_t load = load_;
    auto store = [self = engine::Handle<LeagueDataController>(*this), load,
                  callback = std::move(callback)](RoundMatches matches) {
        LeagueDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        live->state_->currentRoundMatches = std::move(matches);
        if (callback) callback();
    };
    const auto requests = LeagueScreenRequests::Current();
    const std::vector<RequestStatusCode> notFound{RequestStatusCode::NotFound};
    if (state.OwnGroup()) {
        DataRequest(requests->RequestGetRoundMatchesMyCurrentLeague, std::move(store), notFound,
                    state.currentLeagueRound);
    } else if (state.CurrentLeague().IsVoidLeague()) {
        // A void league has no matches to ask for; an empty list goes through the same path and
        // makes the matches tab disappear.
        store(std::make_shared<std::vector<client_data::match::records::RoundMatchDataContainer>>());
    } else {
        DataRequest(requests->RequestGetRoundMatchesInLeague, std::move(store), notFound, state.currentLeagueID,
                    state.currentLeagueGroup, state.currentLeagueRound);
    }
}

// ---- navigation ---------------------------------------------------------------

void LeagueDataController::SwapLeague(std::int32_t indexModifier) {
    // Moves by indexModifier places through the ladder. The old page slides out once the new data
    // has arrived, the page is redrawn while it is out of view, and then it slides in from the
    // other side.
    State& state = *state_;
    // A second press is ignored from the first press until the last slide has ended: swapping
    // covers the request, the two tweeners cover the movement.
    if (indexModifier == 0 || contentUpTweener.IsRunning() || contentDownTweener.IsRunning() || state.swapping)
        return;
    const std::int32_t index = CurrentLeagueIndex();
    const std::int32_t target = index + indexModifier;
    // Steps past either end are ignored, and so is a step from a league outside the ladder, whose
    // index is -1.
    if (index < 0 || target < 0 || target >= LeagueCount()) return;
    const LeagueDataContainer& next = state.allLeagues[static_cast<std::size_t>(target)];
    // Taken before the selection changes, because CurrentLeague still means the old league here.
    state.startBackgroundGradient = VKDGradient(state.CurrentLeague().LeagueColorGradient());
    state.endBackgroundGradient = VKDGradient(next.LeagueColorGradient());
    // These name members of the controller, so the callbacks may keep the references after this
    // method returns, as long as they check the handle first. For a larger index the old page
    // leaves downward and the new one enters from above.
    Tweener& out = indexModifier > 0 ? contentDownTweener : contentUpTweener;
    Tweener& in = indexModifier > 0 ? contentUpTweener : contentDownTweener;
    // Set before the request, since RefreshLeagueData may clear it and call back at once for a
    // league without data.
    state.swapping = true;
    const std::uint64_t load = load_;
    const engine::Handle<LeagueDataController> self(*this);
    // A failed load keeps the page, so the league shown stays the current one.
    auto failed = [self, previous = Shown{state.currentLeagueID, state.currentLeagueGroup, state.currentLeagueRound}] {
        if (LeagueDataController* live = self.Get()) live->Show(previous);
    };
    state.currentLeagueID = next.GUID();
    // Returning to the user's league opens their own group; any other league opens at its first.
    state.currentLeagueGroup = target == MyLeagueIndex() ? state.myLeagueGroup : 0;
    state.currentLeagueRound = next.CurrentRound();
    RefreshLeagueData([self, load, &out, &in] {
        LeagueDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        out.Set(0.0F);
        out.Run(1.0F, [self, load, &in] {
            LeagueDataController* again = self.Get();
            if (again == nullptr || load != again->load_) return;
            // At this point both tweens give an even mix, so exchanging the ends causes no jump.
            // The outward slide went from the old gradient to the middle; the inward one runs its
            // value from 1 to 0 and so goes from the middle to the new gradient.
            std::swap(again->state_->startBackgroundGradient, again->state_->endBackgroundGradient);
            again->RefreshLeagueVisuals();
            // Places the redrawn page outside the view before it starts moving in.
            in.Set(1.0F);
            in.Run(0.0F);
        });
    }, std::move(failed));
}

// Restores league, group and round together, because a round or group of one league need not exist
// in another.
void LeagueDataController::Show(const Shown& shown) {
    state_->currentLeagueID = shown.league;
    state_->currentLeagueGroup = shown.group;
    state_->currentLeagueRound = shown.round;
}

// Redraws just what depends on the group. A full RefreshLeagueVisuals would also rebuild the group
// bar the user is operating and reset the open dialog.
void LeagueDataController::SwitchGroup(std::int32_t group) {
    state_->currentLeagueGroup = group;
    RefreshLeagueData([self = engine::Handle<LeagueDataController>(*this)] {
        LeagueDataController* live = self.Get();
        if (live == nullptr) return;
        live->RefreshStatsVisuals();
        live->RefreshStandingVisuals();
        live->RefreshRoundMatchVisuals();
    });
}

// Loads and redraws the matches alone; table and statistics stay, as they are requested without a
// round.
void LeagueDataController::SwitchRound(std::int32_t round) {
    state_->currentLeagueRound = round;
    RefreshRoundMatchData([self = engine::Handle<LeagueDataController>(*this)] {
        if (LeagueDataController* live = self.Get()) live->RefreshRoundMatchVisuals();
    });
}

// ---- drawing ------------------------------------------------------------------

void LeagueDataController::RefreshLeagueVisuals() {
    // Draws the selected league from State in full and closes the info dialog. It makes no
    // requests, so the league's data has to be stored beforehand.
    State& state = *state_;
    const LeagueDataContainer& league = state.CurrentLeague();
    const std::int32_t current = CurrentLeagueIndex();
    const std::int32_t mine = MyLeagueIndex();
    // A league of the user's that the ladder leaves out gives -1 on both sides, so it still counts
    // as their own.
    SetShown(myLeagueRoot, mine == current);
    SetShown(otherLeagueRoot, mine != current);
    for (const auto& emblem : leagueEmblems) {
        if (auto* live = emblem.Get()) live->Setup(league);
    }
    for (const auto& container : skillContainers) {
        auto* live = container.Get();
        if (live == nullptr) continue;
        // An average of zero means there is nothing to show; the parent is hidden so that the
        // widget's surroundings go with it. The manager level below follows the same rule.
        live->Apply(state.currentLeagueStats);
        if (engine::SceneObject* parent = live->Object().Parent())
            parent->SetActive(state.currentLeagueStats.AverageTeamSkill() != 0);
    }
    for (const auto& widget : managerLevelWidgets) {
        auto* live = widget.Get();
        if (live == nullptr) continue;
        live->SetManagerLevel(state.currentLeagueStats.AverageManagerLevel(), 1.0F);
        live->SetColor(state.currentLeagueStats.ManagerLevelTierData());
        if (engine::SceneObject* parent = live->Object().Parent())
            parent->SetActive(state.currentLeagueStats.AverageManagerLevel() != 0);
    }

    const auto& grouped = league.LeagueGrouped();
    const std::int32_t promotion = grouped.PromotionAmount();
    const std::int32_t relegation = grouped.RelegationAmount();
    const std::int32_t size = grouped.GroupSize();
    // For a group of 10 with 3 promoted and 2 relegated the lines name the top 3, places 4 to 8,
    // and the bottom 2. A line for zero places is left out together with its line break.
    std::string explanation;
    if (promotion > 0)
        explanation += WithParameters("league/promotion_explanation_top", {std::to_string(promotion)}) + "\n";
    explanation += WithParameters("league/promotion_explanation_remain",
                                  {std::to_string(promotion + 1), std::to_string(size - relegation)});
    if (relegation > 0)
        explanation += "\n" + WithParameters("league/promotion_explanation_bottom", {std::to_string(relegation)});
    SetText(promotionExplanationText, explanation);

    using client_data::values::VKDRange;
    // Neighbouring ranges share their bounds: the same group of 10 gives 0 to 3, 3 to 8 and 8 to
    // 10.
    if (auto* view = promotionReward.Get()) view->Apply(VKDRange{0, promotion}, league.PlacementRewards());
    if (auto* view = neutralReward.Get()) view->Apply(VKDRange{promotion, size - relegation}, league.PlacementRewards());
    if (auto* view = demotionReward.Get()) view->Apply(VKDRange{size - relegation, size}, league.PlacementRewards());

    const std::int32_t count = LeagueCount();
    // At either end of the ladder the button leading further is hidden; an index of -1 hides both.
    SetShown(nextLeagueButton, current >= 0 && current < count - 1);
    SetShown(previousLeagueButton, current > 0 && current < count);

    const engine::Color primary = ColorUtilities::HexToColor(league.LeaguePrimaryColorHex().value_or(""));
    const engine::Color secondary = ColorUtilities::HexToColor(league.LeagueSecondaryColorHex().value_or(""));
    for (const auto& graphic : primaryColorGraphics) {
        if (auto* live = graphic.Get()) live->SetColor(primary);
    }
    for (const auto& graphic : secondaryColorGraphics) {
        if (auto* live = graphic.Get()) live->SetColor(secondary);
    }
    // The arrows take a text colour that suits a background: the secondary colour for the next
    // button, the primary for the previous.
    TintGraphics(nextLeagueButton.Get(), ColorUtilities::GetTextColorBasedOnBackground(secondary));
    TintGraphics(previousLeagueButton.Get(), ColorUtilities::GetTextColorBasedOnBackground(primary));

    if (auto* group = tableToggleGroup.Get()) group->ResetToggles();
    SetShown(tableToggle, state.StatsAvailable() || state.StandingsAvailable() || state.RoundMatchesAvailable());
    // Unlike in SetDefault, these two resets ask for the toggles' callbacks.
    SetToggle(tableToggle, false, true);
    SetToggle(rewardToggle, false, true);
    SetShown(rewardToggle, !league.IsQualificationLeague());

    RefreshGroupBar();
    RefreshRoundBar();

    // Cleared before the standings are drawn, which set it again if the user's row is in the
    // table. RefreshHeader reads the outcome, so it has to come after them.
    state.myEntryIsSetup = false;
    RefreshStatsVisuals();
    RefreshStandingVisuals();
    RefreshRoundMatchVisuals();
    infoDialogResizeTweener.Set(0.0F);
    RefreshHeader();
    // Comes last because it opens the table, which the resets above would close again.
    if (ShowsStandingChange()) ShowPlacementChange();
}

// Rebuilds the group buttons and moves the bar to the selected group. A league with a single group
// gets no buttons.
void LeagueDataController::RefreshGroupBar() {
    const State& state = *state_;
    const LeagueDataContainer& league = state.CurrentLeague();
    const engine::Color primary = ColorUtilities::HexToColor(league.LeaguePrimaryColorHex().value_or(""));
    if (groupButtonPool.IsDefined()) groupButtonPool.ResetPooledObjects();
    auto* snap = groupScrollSnap.Get();
    // The snap's states belong to the buttons just returned to the pool, so they are reset before
    // new ones are taken.
    if (snap != nullptr) snap->ResetStates();
    if (league.LeagueGroupAmount() > 1 && groupButtonPool.IsDefined()) {
        for (std::int32_t i = 0; i < league.LeagueGroupAmount(); ++i) {
            auto* button = groupButtonPool.GetPooledObject<toolkit::scroll::SnapButton>();
            if (button == nullptr) continue;
            button->index = i;
            // The index counts from 0 and the label from 1: index 2 reads as group 3.
            button->SetText(WithParameters("league/group_x", {std::to_string(i + 1)}));
            button->SetColor(primary);
        }
    }
    // Without buttons there are no active children, so no target is set.
    if (snap != nullptr && state.currentLeagueGroup < snap->ActiveChildCount()) {
        snap->SetTarget(state.currentLeagueGroup, true);
        snap->SnapToTarget(false);
    }
}

// Works like the group bar, with rounds that count from 1: the button of round 5 has index 4.
void LeagueDataController::RefreshRoundBar() {
    const State& state = *state_;
    const LeagueDataContainer& league = state.CurrentLeague();
    const engine::Color primary = ColorUtilities::HexToColor(league.LeaguePrimaryColorHex().value_or(""));
    if (roundButtonPool.IsDefined()) roundButtonPool.ResetPooledObjects();
    auto* snap = roundScrollSnap.Get();
    if (snap != nullptr) snap->ResetStates();
    if (roundButtonPool.IsDefined()) {
        for (std::int32_t round = 1; round <= league.MaxRounds() - 1; ++round) {
            auto* button = roundButtonPool.GetPooledObject<toolkit::scroll::SnapButton>();
            if (button == nullptr) continue;
            button->index = round - 1;
            button->SetText(WithParameters("match/round_x", {std::to_string(round)}));
            button->SetColor(primary);
        }
    }
    const std::int32_t target = state.currentLeagueRound - 1;
    // A round without a button of its own, such as round 0, sets no target.
    if (snap != nullptr && league.MaxRounds() > 0 && target >= 0 && target < snap->ActiveChildCount()) {
        snap->SetTarget(target, true);
        snap->SnapToTarget(false);
    }
}

// Chooses one of four headers: the game number where the user's row is in the table, the season
// record for a league above the user's, the promotion reward for one below it, or an empty line.
void LeagueDataController::RefreshHeader() {
    const State& state = *state_;
    const LeagueDataContainer& league = state.CurrentLeague();
    const std::int32_t current = CurrentLeagueIndex();
    const std::int32_t mine = MyLeagueIndex();
    const auto& summaryId = state.currentSeasonSummary.LeagueId();
    if (state.myEntryIsSetup) {
        SetText(headerText, WithParameters("match/league_game_x_of_y", {std::to_string(league.CurrentRound()),
                                                                         std::to_string(league.MaxRounds())}));
        SetShown(promotionRewardText, false);
        SetShown(seasonRoot, false);
        return;
    }
    // A smaller index is a higher league. For a user without a league the own index is -1, so this
    // case cannot apply to them.
    if (summaryId && !summaryId->empty() && current < mine) {
        SetShown(promotionRewardText, false);
        SetShown(seasonRoot, true);
        SetText(seasonWinsText, std::to_string(state.currentSeasonSummary.LeagueWins()));
        SetText(seasonLossesText, std::to_string(state.currentSeasonSummary.LeagueLosses()));
        SetText(seasonDrawsText, std::to_string(state.currentSeasonSummary.LeagueDraws()));
        return;
    }
    // With an own index of -1 each league but the first comes here. The first has no higher
    // neighbour, hence the check for at least 1.
    if (current > mine && current >= 1) {
        const LeagueDataContainer& higher = state.allLeagues[static_cast<std::size_t>(current - 1)];
        const std::int32_t promotion = higher.LeagueGrouped().PromotionAmount();
        if (promotion >= 1) {
            std::vector<std::int64_t> rewards;
            if (const auto& list = higher.PlacementRewards()) {
                // The reward list may be shorter than the number of promoted places: with 3 places
                // and 2 rewards, 2 are taken.
                const std::size_t taken = std::min(list->size(), static_cast<std::size_t>(promotion));
                rewards.assign(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(taken));
            }
            SetText(headerText, Term("league/promotional_reward"));
            SetShown(promotionRewardText, true);
            SetText(promotionRewardText,
                    shell::text::StringUtilities::GetCurrencyString(shell::text::StringUtilities::GameCurrencyType::CASH,
                                                                    client_data::values::VKDRange(rewards)));
            SetShown(seasonRoot, false);
            return;
        }
    }
    SetText(headerText, "");
    SetShown(promotionRewardText, false);
    SetShown(seasonRoot, false);
}

// Fills the lists of top players. When no category has entries the tab is hidden and the old rows
// stay untouched, as they cannot be seen.
void LeagueDataController::RefreshStatsVisuals() {
    const State& state = *state_;
    const bool available = state.StatsAvailable();
    EnableToggle(statisticsToggle, available);
    if (!available) return;
    SetShown(mvpRoot, State::Any(state.currentTopMVPs));
    SetShown(goalscorerRoot, State::Any(state.currentTopGoalscorers));
    SetShown(assistRoot, State::Any(state.currentTopAssists));
    SetShown(goalkeeperRoot, State::Any(state.currentTopGoalkeepers));
    const engine::Color secondary =
        ColorUtilities::HexToColor(state.CurrentLeague().LeagueSecondaryColorHex().value_or(""));
    // The entries hold references to the data and the pools, so the loop works on the controller's
    // own pools and not on copies.
    const struct {
        const LeagueTopPlayerCategoryDataContainer& category;
        toolkit::pools::ObjectPool& pool;
        toolkit::pools::ObjectPool& spacers;
    } lists[] = {{state.currentTopMVPs, mvpPool, mvpSpacerPool},
                 {state.currentTopGoalscorers, goalscorerPool, goalscorerSpacerPool},
                 {state.currentTopAssists, assistPool, assistSpacerPool},
                 {state.currentTopGoalkeepers, goalkeeperPool, goalkeeperSpacerPool}};
    for (const auto& list : lists) {
        if (!State::Any(list.category) || !list.pool.IsDefined()) continue;
        list.pool.ResetPooledObjects();
        if (list.spacers.IsDefined()) list.spacers.ResetPooledObjects();
        std::int32_t position = 1;
        for (const auto& entry : *list.category.Top5Players()) {
            // A spacer goes before each row but the first, so five players get four spacers.
            if (position > 1 && list.spacers.IsDefined()) TintGraphics(list.spacers.GetPooledObject(), secondary);
            if (entry.IsMyPlayer() && entry.GUID()) {
                // Drawing the list is what counts as the user having seen their own player in it;
                // a player without an id is not recorded.
                PreferenceUtilities::AddElementToPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON(),
                                                            *entry.GUID());
            }
            if (auto* widget = list.pool.GetPooledObject<views::league::LeagueTopPlayerWidget>())
                widget->SetTopPlayer(entry, position, list.category.BonusCoins());
            ++position;
        }
    }
}

void LeagueDataController::RefreshRoundMatchVisuals() {
    const State& state = *state_;
    const bool available = state.RoundMatchesAvailable();
    EnableToggle(roundMatchesToggle, available);
    if (!available) return;
    // The whole round is dated by its first match. The front exists, because an empty list has
    // returned above.
    SetText(roundDateText, shell::formats::DateFormats::MonthDay(state.currentRoundMatches->front().StartTime()));
    if (!roundMatchPool.IsDefined()) return;
    roundMatchPool.ResetPooledObjects();
    const bool separators = roundMatchSeparatorPool.IsDefined();
    if (separators) {
        roundMatchSeparatorPool.ResetPooledObjects();
        // One separator comes before the first match and one after each, so three matches get
        // four.
        roundMatchSeparatorPool.GetPooledObject();
    }
    for (const auto& match : *state.currentRoundMatches) {
        if (auto* view = roundMatchPool.GetPooledObject<views::league::LeagueRoundMatch>()) view->Setup(match);
        if (separators) roundMatchSeparatorPool.GetPooledObject();
    }
}

// ---- the info dialog ------------------------------------------------------------

void LeagueDataController::OnInfoToggleChange() {
    // Moves the info dialog to the page that the two toggles ask for. Going between the two large
    // pages just turns the page; opening or closing fades the content out, changes page and
    // height, and fades it in again.
    auto* pages = infoDialogPageRoot.Get();
    if (pages == nullptr) return;
    const bool table = IsOn(tableToggle);
    const bool reward = IsOn(rewardToggle);
    const bool expand = table || reward;
    // The reward toggle wins if both are on; with both off the dialog goes back to the user's
    // position.
    const int target = reward ? kRewardPage : (table ? kTablePage : kMyPositionPage);
    const int shown = pages->CurrentPage();
    // Both pages use the opened height, so nothing has to be resized.
    if (target != kMyPositionPage && shown != kMyPositionPage) {
        pages->GoToPage(target);
        return;
    }
    infoDialogContentAlphaTweener.Run(0.0F, [self = engine::Handle<LeagueDataController>(*this), target, expand] {
        LeagueDataController* live = self.Get();
        if (live == nullptr) return;
        // The page is exchanged while its content is faded out, before the height starts to
        // change.
        if (auto* root = live->infoDialogPageRoot.Get()) root->SetPage(target);
        live->infoDialogResizeTweener.Run(expand ? 1.0F : 0.0F, [self] {
            if (LeagueDataController* again = self.Get()) again->infoDialogContentAlphaTweener.Run(1.0F);
        });
    });
}

void LeagueDataController::BlendGradients(float value) {
    // A slide covers half of the mix: a value of 1 gives t = 0.5. SwapLeague's two slides together
    // make the full change from one gradient to the other.
    const float t = std::clamp(value * 0.5F, 0.0F, 1.0F);
    auto* gradient = backgroundGradient.Get();
    if (gradient == nullptr) return;
    const State& state = *state_;
    gradient->SetColor1(Blend(state.startBackgroundGradient.Color1, state.endBackgroundGradient.Color1, t));
    gradient->SetColor2(Blend(state.startBackgroundGradient.Color2, state.endBackgroundGradient.Color2, t));
}

// Moves both vertical anchors by the same amount, so the content keeps its height. A value of 1
// puts it one full container height above its place.
void LeagueDataController::TweenRootContentContainerUp(float value) {
    BlendGradients(value);
    if (auto* rect = rootContentContainer.Get()) {
        rect->SetAnchors({rect->AnchorMin().x, value}, {rect->AnchorMax().x, value + 1.0F});
    }
}

// The mirror image of the upward tween: a value of 1 gives anchors from -1 to 0, one container
// height below.
void LeagueDataController::TweenRootContentContainerDown(float value) {
    BlendGradients(value);
    if (auto* rect = rootContentContainer.Get()) {
        rect->SetAnchors({rect->AnchorMin().x, -value}, {rect->AnchorMax().x, 1.0F - value});
    }
}

void LeagueDataController::TweenInfoDialogAlpha(float value) {
    auto* group = infoDialogGroup.Get();
    if (group == nullptr) return;
    // While the user's row is set up and no season end is showing, the dialog stays fully visible
    // and ignores the tween.
    group->SetOpacity(state_->myEntryIsSetup && !state_->showEndOfSeasonAnimation ? 1.0F : value);
}

void LeagueDataController::TweenInfoDialogContentAlpha(float value) {
    if (auto* group = infoDialogContentGroup.Get()) group->SetOpacity(value);
}

void LeagueDataController::TweenInfoDialogHeight(float value) {
    // Goes from the closed height at 0 to the opened height at 1; with 100 and 300, a value of 0.5
    // gives 200. Values outside the range are clamped, so the dialog keeps within the two heights.
    if (auto* layout = infoDialogLayout.Get())
        layout->SetPreferredHeight(closedHeight + (openedHeight - closedHeight) * std::clamp(value, 0.0F, 1.0F));
}

}  // namespace game::screens::league

// ---- the standings ------------------------------------------------------------

namespace game::screens::league {

namespace {

using Element = views::league::LeagueLeaderboardElement;
using Entry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;

float FrameSeconds(const engine::Component& host) {
    return static_cast<float>(host.Loop().FrameTime().TotalSeconds());
}

void SetScale(engine::SceneObject& object, engine::Vector2 scale) { engine::LayoutRect::On(object).SetLocalScale(scale); }

// Lays the object out at once. The row animation reads positions right after changing scales and
// would otherwise get those of the previous layout.
void Relayout(engine::SceneObject* object) {
    if (object != nullptr) engine::RebuildNow(engine::LayoutRect::On(*object));
}

// Prefers the height the object asks for and falls back to the one it was laid out with when none
// is set or it is not above zero.
float PreferredHeight(engine::SceneObject& object) {
    if (const auto* size = object.GetComponent<engine::LayoutSize>()) {
        if (size->PreferredHeight().value_or(0.0F) > 0.0F) return *size->PreferredHeight();
    }
    return engine::LayoutRect::On(object).Height();
}

engine::Color ChangeColor(const Entry& entry, const engine::Color& promotion, const engine::Color& demotion) {
    // The difference is the present placement less the previous one, so a negative value is a
    // rise: from 5 to 3 gives -2. No change gives a transparent colour.
    if (entry.LeagueRankDifference() < 0) return promotion;
    if (entry.LeagueRankDifference() > 0) return demotion;
    return {0.0F, 0.0F, 0.0F, 0.0F};
}

// The user's row sorts at its place before the change (its previous
// placement, nudged so a tie keeps it on the right side); others by placement.
std::int32_t SortKey(const Entry& entry) {
    if (!entry.IsMyTeam()) return entry.Placement();
    const std::int32_t difference = entry.LeagueRankDifference();
    // A rise from 5 to 3 gives 3 + 2 + 1 = 6: the row lands after the team now fifth and, by the
    // stable sort, before the sixth. A fall from 3 to 5 gives 5 - 2 - 1 = 2, just after the team
    // now second. Both match the old places, given entries listed by placement.
    return entry.Placement() - difference + (difference <= 0 ? 1 : -1);
}

}  // namespace

// The vertical scale at which a spacer takes up practically no room. It is negative to cancel the
// gap the stack adds around one more child: spacing 8 and height 64 give -0.13, and 64 * -0.13 is
// about -8.3. The height divides, so it must not be zero.
float LeagueDataController::HiddenScale(float spacing, float preferredHeight) {
    const float hidden = -0.005F - spacing / preferredHeight;
    // Two decimals, halves to even (the default rounding mode).
    return static_cast<float>(std::nearbyint(static_cast<double>(hidden) * 100.0) / 100.0);
}

// Takes a row index counted from 0. In a group of 10 with 3 promoted and 2 relegated, 0 to 2 get
// the promotion colour, 3 to 7 the neutral one, and 8 onward the demotion colour.
engine::Color LeagueDataController::GetPlacementColor(std::int32_t index) const {
    const auto& grouped = state_->CurrentLeague().LeagueGrouped();
    if (index < grouped.PromotionAmount()) return promotionColor;
    if (index < grouped.GroupSize() - grouped.RelegationAmount()) return neutralColor;
    return demotionColor;
}

// The change is shown when the screen was entered with this key set to true; a missing context or
// key counts as no.
bool LeagueDataController::ShowsStandingChange() const {
    bool show = false;
    return DataContext() && DataContext()->TryGet(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), show) && show;
}

LeagueDataController::Object LeagueDataController::PromotionSeparator() const { return state_->promotionSeparator; }
LeagueDataController::Object LeagueDataController::DemotionSeparator() const { return state_->demotionSeparator; }
float LeagueDataController::WiggleRotation() const { return state_->wiggleRotation; }

// Draws the table with its zone separators and the user's own position. When a change is to be
// shown, the rows stand in the order before it, so that MovePlayerAnimation has a place to start
// from.
void LeagueDataController::RefreshStandingVisuals() {
    State& state = *state_;
    const bool available = state.StandingsAvailable();
    EnableToggle(standingsToggle, available);
    if (!available) return;
    if (standingsRowPool.IsDefined()) standingsRowPool.ResetPooledObjects();
    if (standingsSeparatorPool.IsDefined()) standingsSeparatorPool.ResetPooledObjects();
    // A separator of an earlier draw may be handed out again as the other one.
    state.promotionSeparator = {};
    state.demotionSeparator = {};
    const LeagueDataContainer& league = state.CurrentLeague();
    const engine::Color leagueColor = ColorUtilities::HexToColor(league.LeaguePrimaryColorHex().value_or(""));
    const auto& grouped = league.LeagueGrouped();
    const std::int32_t promotion = grouped.PromotionAmount();
    const std::int32_t demotion = grouped.GroupSize() - grouped.RelegationAmount();

    // Sorted as a copy, so the stored leaderboard keeps the present order for later draws.
    std::vector<Entry> entries(state.currentLeagueLeaderboard.Entries()->begin(),
                               state.currentLeagueLeaderboard.Entries()->end());
    if (ShowsStandingChange()) {
        // The sort has to be stable, because SortKey can give the user's row the same key as
        // another team.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return SortKey(a) < SortKey(b); });
    }
    // Takes a separator and remembers it, so that the animation can tell later which rows have to
    // cross it.
    const auto separator = [this](Object& remembered, const engine::Color& color) {
        if (!standingsSeparatorPool.IsDefined()) return;
        engine::SceneObject* taken = standingsSeparatorPool.GetPooledObject();
        if (taken == nullptr) return;
        remembered = Object(*taken);
        TintGraphics(taken, color);
    };
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const Entry& entry = entries[at];
        const auto i = static_cast<std::int32_t>(at);
        // Coloured by the row's place in the drawn order, not by the entry's placement; before the
        // animation the user's row therefore shows the zone it comes from.
        const engine::Color placement = GetPlacementColor(i);
        const engine::Color change = ChangeColor(entry, promotionColor, demotionColor);
        if (entry.IsMyTeam()) {
            state.myEntryIsSetup = true;
            if (auto* mine = myPositionElement.Get()) {
                mine->Setup(entry, leagueColor, placement, change);
                mine->SetStanding(i, placement);
            }
        }
        // A separator stands between rows i - 1 and i.
        if (i != 0 && i == promotion) {
            // Taken before the row of this index, so the separator lies above it. With 3 promoted
            // it comes between indices 2 and 3, and with none promoted it is left out.
            separator(state.promotionSeparator, promotionColor);
        } else if (i == demotion) {
            separator(state.demotionSeparator, demotionColor);
        }
        if (!standingsRowPool.IsDefined()) continue;
        if (auto* row = standingsRowPool.GetPooledObject<Element>()) row->Setup(entry, leagueColor, placement, change);
    }
}

// Lists the active rows in the order they have on screen. Separators and spacers share the parent
// but carry no table element, and a row lifted out for the animation is absent until it returns.
std::vector<engine::SceneObject*> LeagueDataController::StandingRows() const {
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* parent = standingsRowPool.Parent();
    if (parent == nullptr) return rows;
    for (engine::SceneObject* child : parent->Children()) {
        if (child->IsActiveSelf() && child->GetComponent<Element>() != nullptr) rows.push_back(child);
    }
    return rows;
}

// Numbers and colours the rows by their present order, so it is called after a moved row is back
// in the table.
void LeagueDataController::RefreshNumbers() {
    const std::vector<engine::SceneObject*> rows = StandingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        rows[i]->GetComponent<Element>()->SetStanding(index, GetPlacementColor(index));
    }
}

void LeagueDataController::SetClickBlocker(bool on) { SetShown(clickBlocker, on); }

// Starts the user's row moving from its old place to its new one. It needs the table drawn in the
// old order, which RefreshStandingVisuals does under the same condition.
void LeagueDataController::ShowPlacementChange() {
    const auto& entries = state_->currentLeagueLeaderboard.Entries();
    if (!entries) return;
    const auto mine = std::find_if(entries->begin(), entries->end(), [](const Entry& entry) { return entry.IsMyTeam(); });
    if (mine == entries->end()) return;
    // A routine runs only on a shown screen.
    if (!engine::Component::Object().IsActiveInHierarchy()) {
        // SceneEnabled picks this up once the screen is shown.
        state_->placementChangePending = true;
        return;
    }
    // The table is opened first, so the movement happens in view.
    SetToggle(tableToggle, true, true);
    // Turns placements into row indices: third place with a difference of -2 moves from index 3 +
    // 2 - 1 = 4 to index 2.
    const std::int32_t from = mine->Placement() - mine->LeagueRankDifference() - 1;
    const std::int32_t to = mine->Placement() - 1;
    StartRoutine(MovePlayerAnimation(engine::Handle<LeagueDataController>(*this), from, to));
}

// Brings the row into view, waits, and then starts one run for the user's row and one for each row
// that has to change sides of a separator. The handle is a parameter by value, so the routine
// keeps its own copy and can look the controller up after each wait.
engine::Routine LeagueDataController::MovePlayerAnimation(engine::Handle<LeagueDataController> self, std::int32_t from,
                                                          std::int32_t to) {
    LeagueDataController* live = self.Get();
    if (live == nullptr) co_return;
    const auto& grouped = live->state_->CurrentLeague().LeagueGrouped();
    // The index of the last row above each separator: with 3 promoted and 2 relegated of 10 these
    // are 2 and 7.
    const std::int32_t promotionIndex = grouped.PromotionAmount() - 1;
    const std::int32_t demotionIndex = grouped.GroupSize() - grouped.RelegationAmount() - 1;
    // The user's own row of the table to the middle of the list.
    auto* scroll = live->tableTargetScroll.Get();
    const std::vector<engine::SceneObject*> before = live->StandingRows();
    if (scroll != nullptr && from >= 0 && static_cast<std::size_t>(from) < before.size())
        scroll->GoToTarget(&engine::LayoutRect::On(*before[static_cast<std::size_t>(from)]),
                           toolkit::scroll::VKDTargetScroll::TargetType::CENTER, false);
    co_await engine::WaitSeconds(LIST_CHANGE_PRE_DELAY);
    live = self.Get();
    if (live == nullptr) co_return;
    // Collected anew, because the table may have been redrawn during the wait.
    const std::vector<engine::SceneObject*> rows = live->StandingRows();
    const auto count = static_cast<std::int32_t>(rows.size());
    // Indices outside the rows drawn end the routine before anything is moved.
    if (from < 0 || to < 0 || from >= count || to >= count) co_return;
    const Object target(*rows[static_cast<std::size_t>(from)]);
    if (from == to) {
        live->StartRoutine(AnimateNoPlacementChange(self, target));
        co_return;
    }
    // Here up means toward a larger index, that is down the table. The index arithmetic below and
    // in AnimateSwitchPlacements is built on this sense.
    const bool up = from < to;
    live->StartRoutine(AnimateSwitchPlacements(self, target, Object(*rows[static_cast<std::size_t>(to)]),
                                                        live->playerFromSpacer, live->playerToSpacer, true, up));
    const struct {
        std::int32_t index;
        Object separator;
        Object fromSpacer;
        Object toSpacer;
    } separators[] = {
        {promotionIndex, live->state_->promotionSeparator, live->promotionSeparatorFromSpacer,
         live->promotionSeparatorToSpacer},
        {demotionIndex, live->state_->demotionSeparator, live->demotionSeparatorFromSpacer,
         live->demotionSeparatorToSpacer},
    };
    for (const auto& crossed : separators) {
        // A separator after index k is crossed when k lies from the smaller index up to, but not
        // including, the larger. Moving from 4 to 2 crosses the one after 2, but not the one after
        // 7.
        if (crossed.index < std::min(from, to) || crossed.index >= std::max(from, to)) continue;
        const engine::SceneObject* separator = crossed.separator.Get();
        if (separator == nullptr || !separator->IsActiveSelf()) continue;
        // The number of rows in a zone is fixed, so when the user's row enters, the row at the
        // border has to leave. Moving from 4 to 2 sends the row at index 2 below the separator; in
        // the other direction the first row beneath goes above it.
        const Object row(*rows[static_cast<std::size_t>(up ? crossed.index + 1 : crossed.index)]);
        live->StartRoutine(
            AnimateSwitchPlacements(self, row, crossed.separator, crossed.fromSpacer, crossed.toSpacer, false, up));
    }
}

// Lifts a row out of the table and moves it to the place of gotoElement. One spacer closes the gap
// it left while another opens the gap it will fill, so the rows between slide along. The user's
// row is also enlarged and wiggles at the end; a row crossing a separator just moves.
engine::Routine LeagueDataController::AnimateSwitchPlacements(engine::Handle<LeagueDataController> self, Object target,
                                                              Object gotoElement, Object fromSpacer, Object toSpacer,
                                                              bool isPlayer, bool up) {
    LeagueDataController* live = self.Get();
    engine::SceneObject* moved = target.Get();
    engine::SceneObject* destination = gotoElement.Get();
    engine::SceneObject* from = fromSpacer.Get();
    engine::SceneObject* to = toSpacer.Get();
    // The parts are checked before the blocker is switched on or a row is moved, so a scene
    // lacking one keeps its table intact and clickable.
    engine::SceneObject* hover = live != nullptr ? live->hoverParent.Get() : nullptr;
    if (live == nullptr || moved == nullptr || destination == nullptr || from == nullptr || to == nullptr ||
        hover == nullptr || moved->Parent() == nullptr)
        co_return;
    live->SetClickBlocker(true);
    engine::SceneObject* rowsParent = moved->Parent();
    const auto* stack = rowsParent->GetComponent<engine::VerticalStack>();
    const float hidden = HiddenScale(stack != nullptr ? stack->Spacing() : 0.0F, PreferredHeight(*moved));

    // Read before the children change. The number stays right afterwards, since the from spacer
    // goes in where the moved row comes out.
    const std::size_t gotoIndex = destination->IndexInParent();
    from->SetParent(rowsParent);
    from->SetActive(true);
    SetScale(*from, {1.0F, 1.0F});
    // Placed while the row is still in the table, so the spacer takes over exactly its index.
    from->SetIndexInParent(moved->IndexInParent());
    // Kept where it is drawn while it leaves the stack.
    engine::LayoutRect& movedRect = engine::LayoutRect::On(*moved);
    const engine::Vector2 stood = movedRect.PivotWorldPosition();
    moved->SetParent(hover);
    movedRect.SetPivotWorldPosition(stood);
    to->SetParent(rowsParent);
    to->SetActive(true);
    // Starts practically without height, so that at first the table looks unchanged.
    SetScale(*to, {1.0F, hidden});
    // The new place is after the goal when the user's row goes to a larger index, and before it
    // when it goes to a smaller one. A row crossing a separator moves against the user's row, so
    // its case is the reverse.
    to->SetIndexInParent(isPlayer == up ? gotoIndex + 1 : gotoIndex);
    Relayout(rowsParent);

    float progress = 0.0F;
    if (isPlayer) {
        while (true) {
            progress += FrameSeconds(*live) / LIST_CHANGE_ENLARGE_DURATION;
            const float t = std::clamp(progress, 0.0F, 1.0F);
            // Grows in a straight line from 1 to LIST_CHANGE_ENLARGE_SIZE; at a size of 1.2, half
            // the time gives 1.1.
            const float scale = 1.0F + (LIST_CHANGE_ENLARGE_SIZE - 1.0F) * t;
            movedRect.SetLocalScale({scale, scale});
            if (progress >= 1.0F) break;
            co_await engine::NextFrame{};
            // The controller or the row may have gone during the frame, so both are looked up
            // again before use.
            if ((live = self.Get()) == nullptr || target.Get() == nullptr) co_return;
        }
        movedRect.SetLocalScale({LIST_CHANGE_ENLARGE_SIZE, LIST_CHANGE_ENLARGE_SIZE});
        co_await engine::WaitSeconds(LIST_CHANGE_STAGGER_DURATION);
    } else {
        // A crossing row is not enlarged; it waits two stagger times where the user's row grows
        // and then waits one.
        co_await engine::WaitSeconds(LIST_CHANGE_STAGGER_DURATION);
        co_await engine::WaitSeconds(LIST_CHANGE_STAGGER_DURATION);
    }

    progress = 0.0F;
    while (true) {
        // Checked at the top of each step, since every step but the first follows a wait of one
        // frame, and the first follows the stagger.
        if ((live = self.Get()) == nullptr || !target.Get() || !fromSpacer.Get() || !toSpacer.Get()) co_return;
        progress += FrameSeconds(*live) / LIST_CHANGE_MOVE_DURATION;
        const float t = std::clamp(progress, 0.0F, 1.0F);
        // The two scales add up to 1 + hidden at each step, so spacers of equal height keep the
        // table's length. With hidden at -0.13, halfway gives both 0.435.
        const float toScale = hidden + (1.0F - hidden) * t;
        SetScale(*to, {1.0F, toScale});
        SetScale(*from, {1.0F, hidden + 1.0F - toScale});
        // The spacers where this step's scales put them, so the row never overshoots.
        Relayout(rowsParent);
        const engine::Vector2 start = engine::LayoutRect::On(*from).PivotWorldPosition();
        const engine::Vector2 end = engine::LayoutRect::On(*to).PivotWorldPosition();
        // The row follows the line between the spacers' present positions, not one fixed at the
        // start, because both shift as the scales change.
        movedRect.SetPivotWorldPosition({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
        if (progress >= 1.0F) break;
        co_await engine::NextFrame{};
    }
    // Sets the exact final scales, so that no rounding from the last step remains.
    SetScale(*from, {1.0F, hidden});
    SetScale(*to, {1.0F, 1.0F});
    Relayout(rowsParent);
    co_await engine::WaitSeconds(LIST_CHANGE_STAGGER_DURATION);

    if (isPlayer) {
        progress = 0.0F;
        while (true) {
            if ((live = self.Get()) == nullptr || target.Get() == nullptr) co_return;
            progress += FrameSeconds(*live) / LIST_CHANGE_ENLARGE_DURATION;
            const float t = std::clamp(progress, 0.0F, 1.0F);
            // Shrinks back along the same straight line that it grew by.
            const float scale = LIST_CHANGE_ENLARGE_SIZE - (LIST_CHANGE_ENLARGE_SIZE - 1.0F) * t;
            movedRect.SetLocalScale({scale, scale});
            if (progress >= 1.0F) break;
            co_await engine::NextFrame{};
        }
        movedRect.SetLocalScale({1.0F, 1.0F});
    } else {
        co_await engine::WaitSeconds(LIST_CHANGE_STAGGER_DURATION);
    }
    // The waits above may have outlived any of these, and the lines below use the plain pointers.
    if ((live = self.Get()) == nullptr || !target.Get() || !fromSpacer.Get() || !toSpacer.Get()) co_return;

    // Back into the table at the place the to spacer kept.
    moved->SetParent(rowsParent);
    // Takes the to spacer's index while that spacer still holds the place; hiding the spacers
    // first would lose it.
    moved->SetIndexInParent(to->IndexInParent());
    for (engine::SceneObject* spacer : {from, to}) {
        SetScale(*spacer, {1.0F, 0.0F});
        // The spacers go inactive and behind the rows, so they take no room and are ready for the
        // next run.
        spacer->SetActive(false);
        spacer->SetIndexInParent(rowsParent->ChildCount());
    }
    co_await engine::NextFrame{};
    if ((live = self.Get()) == nullptr) co_return;
    if (!isPlayer) {
        // The user's run may have renumbered while this row was away.
        live->RefreshNumbers();
        Relayout(rowsParent);
        live->SetClickBlocker(false);
        co_return;
    }
    // The row has its new place now, so the numbers and zone colours change from the old standing
    // to the new.
    live->RefreshNumbers();
    Relayout(rowsParent);
    // Awaited and not started separately, so the run of the user's row ends with the wiggle, which
    // also releases the blocker.
    co_await AnimateNoPlacementChange(self, target);
}

// Wiggles the row in place, both after a move and when the placement stayed the same. It stores
// the target and the value in State, where WiggleRotation makes the value available, and does not
// turn the row itself.
engine::Routine LeagueDataController::AnimateNoPlacementChange(engine::Handle<LeagueDataController> self,
                                                               Object target) {
    LeagueDataController* live = self.Get();
    if (live == nullptr) co_return;
    live->SetClickBlocker(true);
    float progress = 0.0F;
    while (progress < 1.0F) {
        // Each count is half a wave, alternating in sign: with a count of 4, progress 0.125 gives
        // 1 and 0.375 gives -1.
        live->state_->wiggleRotation = static_cast<float>(
            std::sin(progress * std::numbers::pi * LIST_CHANGE_WIGGLE_COUNT));
        live->state_->wiggleTarget = target;
        progress += FrameSeconds(*live) / LIST_CHANGE_WIGGLE_DURATION;
        co_await engine::NextFrame{};
        if ((live = self.Get()) == nullptr) co_return;
    }
    // The last step seldom falls exactly on the end of the wave, so the value is set to rest here.
    live->state_->wiggleRotation = 0.0F;
    live->SetClickBlocker(false);
}

}  // namespace game::screens::league
