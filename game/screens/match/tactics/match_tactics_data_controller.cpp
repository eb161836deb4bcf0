/*
 * Drives the menu as a loop through the live match layer: a tap sends a preview request, and the
 * categories are rebuilt when a team callback reports back, not by the tap itself. LoadContent
 * must come first, since it registers those callbacks and requests the tactics for the first
 * build. The fold state is shared by loading, rebuilding, opening and the late suggestion, and
 * each of them goes through SetCollapsed. Callbacks that use the controller hold a handle and test
 * it, because they can run after it is gone.
 */
#include "game/screens/match/tactics/match_tactics_data_controller.h"

#include <optional>
#include <string>
#include <utility>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "common/logging/logger.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/service/live_match_requests.h"
#include "live_match/service/match_service.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::match::tactics {

namespace {

namespace team = ::Enum::Services::Team;
using client_data::team::containers::TeamTacticsDataContainer;
using common::logging::Logger;
using framework::core::app_events::EventManager;
using live_match::match::LiveMatch;
using live_match::service::LiveMatchRequests;

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a caller can
// try one enum type after another. The match is exact: a plain integer in the any is refused.
template <class T>
bool PreviewIf(const std::any& selection, team::TacticsType type) {
    const T* value = std::any_cast<T>(&selection);
    if (value == nullptr) return false;
    LiveMatchRequests::RequestPreviewChangeTactic({type, static_cast<std::uint32_t>(*value)});
    Logger::LogInfo("Match Tactics - Changed {0} Tactics to {1}, enabling Apply Changes footer",
                    std::string(common::reflection::EnumTraits<T>::Desc().name),
                    ::network::core::enums::EnumExtensions::MemberName(*value));
    return true;
}

}  // namespace

void MatchTacticsDataController::OnWake() {
    const engine::Handle<MatchTacticsDataController> self(*this);
    // Both events end in the same close, which also takes down the footer and releases the menu
    // button.
    const auto close = [self] {
        if (self) self->CloseTacticsMenu();
    };
    if (const auto network = views::match::MatchNetworkManager::Instance()) network->OnConnectionProblemDetected.Subscribe(close);
    if (const auto manager = views::match::MatchManager::Instance()) manager->OnMatchCardDrag.Subscribe(close);
    if (auto* button = applyButton.Get()) {
        button->buttonCallback.ReplaceSlotListener([] { LiveMatchRequests::RequestApplyPreviewChanges(); });
    }
    if (auto* button = discardButton.Get()) {
        button->buttonCallback.ReplaceSlotListener([] { LiveMatchRequests::RequestDiscardPreviewChanges(); });
    }
}

void MatchTacticsDataController::LoadContent() {
    // Numbers this load so a late answer can be told apart: a reply captured with load 1 is
    // dropped once load_ is 2.
    ++load_;
    const engine::Handle<MatchTacticsDataController> self(*this);
    if (!liveListenersRegistered_) {
        // Live listeners stay for the process: registered once, each asks
        // whether this controller still is.
        liveListenersRegistered_ = true;
        LiveMatch::UsersTeamWithLocalChanges().RegisterTeamIgnoreChangesCallback([self] {
            if (self) self->RefreshTeamTactics();
        });
        live_match::service::MatchService::RegisterMatchEndCallback([self](auto) {
            if (self) self->CloseTacticsMenu();
        });
        // The live team's change is only the trigger; RefreshTeamTactics reads the preview team's
        // values.
        LiveMatch::UsersTeam().RegisterTeamTacticChangeCallback([self](auto, bool) {
            if (self) self->RefreshTeamTactics();
        });
        LiveMatch::UsersTeam().RegisterTeamApplyChangesCallback([self] {
            if (self) self->OnApplyChanges();
        });
    }
    // Each load allows one new suggestion.
    quickTacticsSuggestionMade_ = false;
    CloseTacticsMenu();
    const std::uint64_t load = load_;
    const auto requests = shell::game_requests::GameRequests::Current();
    DataRequest(
        requests->RequestGetTeamTactics,
        [self, load](TeamTacticsDataContainer tactics) {
            if (!self || self->load_ != load) return;
            self->SetupCategories(tactics);
            // SetupCategories keeps the previous fold, so a fresh load has to collapse the menu
            // itself.
            self->SetCollapsed(true);
            self->CloseTacticsMenu();
            // An apply made before this load may have left the panel locked.
            if (auto* panel = self->tacticsPanel.Get()) panel->UnlockCategories();
        },
        {});
}

void MatchTacticsDataController::SetupCategories(const TeamTacticsDataContainer& tactics) {
    auto* panel = tacticsPanel.Get();
    if (panel == nullptr) return;
    // Clears the old categories first, since the setup below adds all seven again on each refresh.
    panel->ResetCategories();
    const engine::Handle<MatchTacticsDataController> self(*this);
    const views::team::tactics::SelectionChangedCallback changed = [self](std::any selection) {
        if (self) self->ChangeStrategy(selection);
    };
    // Mentality's category is kept apart because it is the one that stays visible while the menu
    // is collapsed.
    views::team::tactics::TacticsCategory* mentality = panel->SetupCategory(tactics.Mentality(), changed);
    panel->SetupCategory(tactics.Tackle(), changed);
    panel->SetupCategory(tactics.Pass(), changed);
    panel->SetupCategory(tactics.PassingTempo(), changed);
    panel->SetupCategory(tactics.LongShoot(), changed);
    panel->SetupCategory(tactics.LongPass(), changed);
    panel->SetupCategory(tactics.Pressure(), changed);
    mentalityContainer_ = mentality != nullptr ? engine::Handle<views::team::tactics::TacticsCategory>(*mentality)
                                               : engine::Handle<views::team::tactics::TacticsCategory>();
    // A rebuilt panel keeps the menu's fold.
    SetCollapsed(collapsed_);
}

void MatchTacticsDataController::RefreshTeamTactics() {
    const std::optional<TeamTacticsDataContainer> tactics = LiveMatch::UsersTeamWithLocalChanges().GetTactics();
    // Without preview tactics the categories already shown are left as they are.
    if (tactics) SetupCategories(*tactics);
}

void MatchTacticsDataController::ChangeStrategy(const std::any& selection) {
    // The chain stops at the first type that matches, so one selection sends one preview. A
    // StrategyPass value fails the first two tests, is sent by the third, and the other four are
    // not tried.
    const bool previewed = PreviewIf<team::StrategyMentality>(selection, team::TacticsType::MENTALITY) ||
                           PreviewIf<team::StrategyTackle>(selection, team::TacticsType::TACKLE) ||
                           PreviewIf<team::StrategyPass>(selection, team::TacticsType::PASS) ||
                           PreviewIf<team::StrategyPassingTempo>(selection, team::TacticsType::PASSING_TEMPO) ||
                           PreviewIf<team::StrategyLongPass>(selection, team::TacticsType::LONG_PASS) ||
                           PreviewIf<team::StrategyLongShoot>(selection, team::TacticsType::LONG_SHOOT) ||
                           PreviewIf<team::StrategyPressure>(selection, team::TacticsType::PRESSURE);
    if (!previewed) Logger::LogInfo("Match Tactics - Changed an unknown tactic, enabling Apply Changes footer");
    EnableApplyChangesFooter();
}

void MatchTacticsDataController::EnableApplyChangesFooter() {
    if (auto* footer = applyChangesFooter.Get()) footer->SetActive(true);
}

void MatchTacticsDataController::OnApplyChanges() {
    // Locks at once and leaves the unlock to the delayed action, which looks the panel up again
    // because it may be gone by then.
    if (auto* panel = tacticsPanel.Get()) panel->LockCategories();
    if (const auto events = EventManager::Instance()) {
        const engine::Handle<MatchTacticsDataController> self(*this);
        events->InvokeGlobalAction(
            [self] {
                if (!self) return;
                if (auto* panel = self->tacticsPanel.Get()) panel->UnlockCategories();
            },
            TACTICS_CHANGE_COOLDOWN);
    }
    CloseTacticsMenu();
}

bool MatchTacticsDataController::IsOpen() const {
    const engine::SceneObject* menu = tacticsMenuParent.Get();
    // Asks for the hierarchy state, so a menu under an inactive parent counts as closed even if
    // its own flag is on.
    return menu != nullptr && menu->IsActiveInHierarchy();
}

void MatchTacticsDataController::OpenTacticsMenu() {
    SetCollapsed(true);
    if (auto* menu = tacticsMenuParent.Get()) menu->SetActive(true);
    if (auto* button = menuButton.Get()) button->ToggleOn();
}

void MatchTacticsDataController::CloseTacticsMenu() {
    if (auto* menu = tacticsMenuParent.Get()) menu->SetActive(false);
    // Only hides the footer: no discard request is sent from here, so closing does not itself
    // reset the previewed values.
    if (auto* footer = applyChangesFooter.Get()) footer->SetActive(false);
    if (auto* button = menuButton.Get()) button->ToggleOff();
}

void MatchTacticsDataController::ToggleTacticsMenuState() { SetCollapsed(!collapsed_); }

void MatchTacticsDataController::SetCollapsed(bool collapsed) {
    collapsed_ = collapsed;
    if (auto* height = menuHeight.Get()) height->SetPreferredHeight(collapsed ? COLLAPSED_HEIGHT : EXPANDED_HEIGHT);
    if (auto* arrow = expandImageObject.Get()) arrow->SetActive(collapsed);
    if (auto* arrow = collapseImageObject.Get()) arrow->SetActive(!collapsed);
    if (auto* panel = tacticsPanel.Get()) {
        panel->SetActiveCategories(!collapsed);
        panel->SetActiveSpacers(!collapsed);
    }
    // Must follow SetActiveCategories, which hides mentality along with the others when
    // collapsing; this brings it back.
    if (auto* mentality = mentalityContainer_.Get()) mentality->Object().SetActive(true);
}

void MatchTacticsDataController::OnUpdate() {
    // Runs every frame, so the two flags end it early once the suggestion is made or a retry is
    // waiting.
    if (quickTacticsSuggestionMade_ || suggestionRetryPending_) return;
    const auto* pages = contentPageRoot.Get();
    if (pages == nullptr || pages->CurrentPage() != MATCH_PAGE_INDEX) return;
    const auto manager = views::match::MatchManager::Instance();
    // The limit itself counts: 69 minutes returns here, 70 goes on.
    if (!manager || manager->MinutesPlayed() < MAKE_TACTICS_SUGGESTIONS_AFTER) return;
    if (isTutorialMatch && isTutorialMatch()) return;
    ShowTacticsSuggestion();
}

void MatchTacticsDataController::ShowTacticsSuggestion() {
    // Checked again because the delayed retry calls this directly, without passing through
    // OnUpdate.
    if (quickTacticsSuggestionMade_) return;
    const auto events = EventManager::Instance();
    const engine::Handle<MatchTacticsDataController> self(*this);
    const auto overlay = views::match::overlay::MatchOverlayManager::Instance();
    // Without an overlay manager nothing holds the suggestion back, and it shows straight away.
    if (overlay && !overlay->AllowOverlayElements()) {
        // One retry at a time: the frame test waits for it.
        if (suggestionRetryPending_ || !events) return;
        suggestionRetryPending_ = true;
        events->InvokeGlobalAction(
            [self] {
                if (!self) return;
                // Cleared before the next attempt; if it were still set, a second refusal by the
                // overlay would return early and schedule no further retry.
                self->suggestionRetryPending_ = false;
                self->ShowTacticsSuggestion();
            },
            SUGGESTION_RETRY_DELAY);
        return;
    }
    // Set before anything is shown, so the next frame's OnUpdate stops at its first test.
    quickTacticsSuggestionMade_ = true;
    SetCollapsed(true);
    // Activates the menu object directly rather than through OpenTacticsMenu, so the menu button
    // is not toggled on; the timed close below likewise leaves button and footer alone.
    if (auto* menu = tacticsMenuParent.Get()) menu->SetActive(true);
    if (auto* reactions = reactionController.Get()) reactions->CloseReactionMenu();
    if (!events) return;
    events->InvokeGlobalAction(
        [self] {
            if (!self) return;
            if (auto* menu = self->tacticsMenuParent.Get()) menu->SetActive(false);
        },
        TACTICS_SUGGESTION_DURATION);
}

}  // namespace game::screens::match::tactics
