/*
 * Runs a scripted tutorial inside a live match by pausing the simulator at set match minutes,
 * letting the tutorial states advance, and resuming once the script is idle or finished.
 * LoadContent gathers the card count and registers match callbacks, TutorialStateRefreshed marks
 * the match as a tutorial, and the first ball confirms that before OnUpdate may start timed steps.
 * A timed step pauses the match and finishes the idle states, and later state refreshes show the
 * highlights. currentMatchTutorial_, isTutorialMatch_ and lastTriggeredTime_ carry the progress
 * between these calls, and SceneDisabled resets them. A failed pause, a reconnect, joining in
 * progress or a timeout ends the tutorial through DisableTutorial.
 */
#include "game/screens/match/tutorial/match_tutorial_data_controller.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "client_data/match/live/live_match_card_records.h"
#include "client_data/team/records/team_data_container.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/match/cards/match_card_data_controller.h"
#include "game/screens/match/overlay/match_overlay_data_controller.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/match/cards/draggable_match_card.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"

namespace game::screens::match::tutorial {

namespace {

using client_data::match::live::LiveMatchCardPlayedDataContainer;
using framework::core::events::Handler;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialLoopType;
using guided_content::tutorial::TutorialManager;
using guided_content::tutorial::TutorialState;
using live_match::match::LiveMatch;
using views::match::MatchManager;
using views::match::MatchNetworkManager;
using Steps = framework::core::identifiers::TutorialStateIdentifiers::ExplainFirstMatch;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;

std::string Term(const char* term) { return shell::localization::LocalizationManager::Term(term); }

// Also passed as a callback to the tutorial manager, so it looks up the network manager on each
// call and does nothing when there is none.
void ResumeGame() {
    if (const auto network = MatchNetworkManager::Instance()) network->ResumeGame();
}

using Identifier = MatchTutorialDataController::Identifier;

// The steps of the script by role.
const Identifier& SetupState() { return Steps::MATCH_SETUP(); }
// An array cannot hold references, so this returns addresses; the identifiers must be long-lived
// objects, not temporaries.
std::array<const Identifier*, 2> IdleStates() { return {&Steps::MATCH_IDLE_1(), &Steps::MATCH_IDLE_2()}; }
const Identifier& FinishState() { return Steps::MATCH_FINISH(); }

}  // namespace

MatchTutorialDataController::MatchTutorialDataController() = default;
MatchTutorialDataController::~MatchTutorialDataController() = default;

// All conditions are read live, so the answer can change during a match. While
// currentMatchTutorial_ is 0 at least one counted card is required: 0 cards gives false, 2 cards
// gives true if the flag is set and pausing is allowed.
bool MatchTutorialDataController::IsTutorialMatch() const {
    const auto network = MatchNetworkManager::Instance();
    return isTutorialMatch_ && network && network->AllowPause() &&
           (numberOfCardsAtStart_ >= 1 || currentMatchTutorial_ != 0);
}

void MatchTutorialDataController::OnWake() {
    BindOverlay();
    if (const auto manager = MatchManager::Instance()) {
        manager->OnFirstBallReceived.Subscribe(Handler<>::Of(*this, &MatchTutorialDataController::MatchStarted));
    }
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnFailedToPause.Subscribe(Handler<>::Of(*this, &MatchTutorialDataController::DisableTutorial));
        network->OnReconnectAttempt.Subscribe(
            Handler<>::Of(*this, &MatchTutorialDataController::OnReconnectAttempt));
    }
    // Set even if a manager was absent above; it records that this method ran, and OnDestroyed
    // looks up each manager again.
    subscribed_ = true;
}

// Each handler is rebuilt from the same object and method as in OnWake, so the two lists must be
// kept in step.
void MatchTutorialDataController::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto manager = MatchManager::Instance()) {
        manager->OnFirstBallReceived.Unsubscribe(Handler<>::Of(*this, &MatchTutorialDataController::MatchStarted));
    }
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnFailedToPause.Unsubscribe(Handler<>::Of(*this, &MatchTutorialDataController::DisableTutorial));
        network->OnReconnectAttempt.Unsubscribe(
            Handler<>::Of(*this, &MatchTutorialDataController::OnReconnectAttempt));
    }
}

// Called on wake and again on each content load; without the overlay component it does nothing.
// The check holds a handle rather than a bare pointer, so it answers false once this controller is
// gone.
void MatchTutorialDataController::BindOverlay() {
    auto* overlay = Object().GetComponent<overlay::MatchOverlayDataController>();
    if (overlay == nullptr) return;
    overlay->BindTutorialMatchCheck([self = engine::Handle<MatchTutorialDataController>(*this)] {
        return self && self->IsTutorialMatch();
    });
}

void MatchTutorialDataController::OnReconnectAttempt() {
    const auto network = MatchNetworkManager::Instance();
    // A match that does not allow pausing cannot pass IsTutorialMatch, so its tutorial states are
    // left as they are.
    if (network && network->AllowPause()) DisableTutorial();
}

void MatchTutorialDataController::LoadContent() {
    // Starts a new generation before any early return, so callbacks from an earlier load are
    // dropped even when this load stops at the join check.
    ++load_;
    BindOverlay();
    bool joinInProgress = false;
    if (DataContext() &&
        DataContext()->TryGet(framework::core::identifiers::DataContextIdentifiers::Match::JOIN_IN_PROGRESS(),
                              joinInProgress) &&
        joinInProgress) {
        DisableTutorial();
        return;
    }
    const engine::Handle<MatchTutorialDataController> self(*this);
    const std::uint64_t load = load_;
    // Each callback below goes through this lookup. For example, a team reply requested when load_
    // was 1 gets a null pointer if load_ is 2 by the time it arrives, and so cannot overwrite the
    // newer count.
    const auto current = [self, load]() -> MatchTutorialDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    LiveMatch::UsersTeam().RegisterTeamCardPlayedCallback([current](LiveMatchCardPlayedDataContainer) {
        if (auto* me = current()) me->MatchCardPlayed();
    });
    DataRequest(shell::game_requests::GameRequests::Current()->RequestGetMyTeam,
                [current](client_data::team::records::TeamDataContainer team) {
                    auto* me = current();
                    if (me == nullptr) return;
                    // Counts into a local and then assigns, so a repeated reply replaces the total
                    // rather than adding to it. Three entries with one DEFAULT give 2.
                    int selected = 0;
                    for (const auto& card : team.SelectedMatchCards()) {
                        if (card.GetMatchCardType() != MatchCardType::DEFAULT) ++selected;
                    }
                    me->numberOfCardsAtStart_ = selected;
                },
                {});
    // The home or away side is read inside this callback, once setup has finished, rather than
    // while content is loading.
    LiveMatch::WhenSetupFinished([current] {
        if (auto* me = current()) me->RegisterStatsTutorialObject();
    });
}

void MatchTutorialDataController::RegisterStatsTutorialObject() {
    const auto& container = LiveMatch::IsUserHomeTeam() ? homeStatsContainer : awayStatsContainer;
    // Uses the same identifier that TutorialStateRefreshed asks for when it highlights the stats;
    // changing one without the other breaks the link.
    if (engine::SceneObject* stats = container.Get()) TutorialObjectLoaded(Steps::CARD_STATS_CHANGES(), *stats);
}

void MatchTutorialDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    // Entry to the tutorial is attempted while no tutorial is chosen. The callback sets both
    // fields together, because OnUpdate needs the flag and the value 0 before it runs timed steps.
    if (currentMatchTutorial_ == NO_TUTORIAL) {
        tutorials->TryFinishTutorialState(SetupState(), [this] {
            isTutorialMatch_ = true;
            currentMatchTutorial_ = 0;
        });
    }
    tutorials->TryTriggerTutorialState(Steps::CARD_DRAG_CARD(), [this] {
        const auto highlighter = Highlighter::Instance();
        if (!highlighter) return;
        auto* cards = Object().GetComponent<cards::MatchCardDataController>();
        auto* card = cards != nullptr ? cards->GetFirstCardInHand() : nullptr;
        if (card != nullptr) {
            highlighter->HighlightTutorial(card->Object(), Term(DRAG_AND_DROP_TERM), Steps::CARD_DRAG_CARD());
        } else {
            // Without a card to point at, the explanation still shows.
            highlighter->HighlightTutorial(Term(DRAG_AND_DROP_TERM), Steps::CARD_DRAG_CARD());
        }
    });
    tutorials->TryTriggerTutorialState(Steps::CARD_STATS_CHANGES(), [this] {
        CheckTutorialObjectLoaded(Steps::CARD_STATS_CHANGES(), [](TutorialObject object) {
            const auto highlighter = Highlighter::Instance();
            engine::SceneObject* target = object.Get();
            if (!highlighter || target == nullptr) return;
            Highlighter::TutorialSettings settings;
            settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
            settings.FlipSetting = Highlighter::Flip::FORCE_FLIP;
            highlighter->HighlightTutorial(*target, Term(AFFECTED_PLAYERS_TERM), Steps::CARD_STATS_CHANGES(),
                                           std::move(settings));
        });
    });
    tutorials->TryTriggerTutorialState(Steps::SUBSTITUTION(), [this] {
        const auto highlighter = Highlighter::Instance();
        engine::SceneObject* target = substitutionContainer.Get();
        if (!highlighter || target == nullptr) return;
        highlighter->HighlightTutorial(*target, Term(QUICK_SUBSTITUTION_TERM), Steps::SUBSTITUTION());
    });
    // Reaching an idle state means there is nothing to explain for now, so the match runs on until
    // the next timed step pauses it.
    for (const Identifier* idle : IdleStates()) tutorials->TryTriggerTutorialState(*idle, ResumeGame);
    tutorials->TryFinishTutorialState(FinishState(), ResumeGame);
    const TutorialState* active = nullptr;
    const auto network = MatchNetworkManager::Instance();
    // With no active state, nothing in the script would lead to a resume, so a simulator that is
    // still paused is released here.
    if (network && network->IsPausedOnSimulator() && !tutorials->TryGetActiveTutorialState(active)) ResumeGame();
}

void MatchTutorialDataController::SceneDisabled() {
    currentMatchTutorial_ = NO_TUTORIAL;
    matchStarted_ = false;
    isTutorialMatch_ = false;
    numberOfCardsAtStart_ = 0;
    // Below minute 0, so no timed step counts as already done in the next match.
    lastTriggeredTime_ = -1;
}

// The first ball is the deadline for qualifying: a match that fails the check now has its tutorial
// disabled, and matchStarted_ stays unset.
void MatchTutorialDataController::MatchStarted() {
    if (!IsTutorialMatch()) {
        DisableTutorial();
        return;
    }
    matchStarted_ = true;
    if (const auto tutorials = TutorialManager::Instance()) tutorials->TryFinishTutorialState(SetupState());
}

// Ends the state that CheckTimeout treats as waiting for the player.
void MatchTutorialDataController::MatchCardPlayed() {
    if (const auto tutorials = TutorialManager::Instance()) tutorials->TryFinishTutorialState(Steps::CARD_PLAYED_CARD());
}

void MatchTutorialDataController::TryFinishIdleStates() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    for (const Identifier* idle : IdleStates()) tutorials->TryFinishTutorialState(*idle);
}

// The idle states are finished inside the pause callback, so the next explanation begins with the
// match stopped. The substitution suggestion is requested first, before the script moves on. If
// the pause fails, OnFailedToPause leads to DisableTutorial instead.
void MatchTutorialDataController::PauseAndFinishIdle(bool suggestSubstitution) {
    const auto network = MatchNetworkManager::Instance();
    if (!network) return;
    network->PauseGame([self = engine::Handle<MatchTutorialDataController>(*this), suggestSubstitution] {
        if (!self) return;
        if (suggestSubstitution) self->ShowQuickSub();
        self->TryFinishIdleStates();
    });
}

void MatchTutorialDataController::StartCardTutorial() { PauseAndFinishIdle(false); }
void MatchTutorialDataController::StartGenericTutorial() { PauseAndFinishIdle(false); }
void MatchTutorialDataController::StartTacticsTutorial() { PauseAndFinishIdle(false); }
void MatchTutorialDataController::StartFormationTutorial() { PauseAndFinishIdle(false); }
void MatchTutorialDataController::ShowQuickSubTutorial() { PauseAndFinishIdle(true); }

void MatchTutorialDataController::ShowQuickSub() {
    if (auto* overlay = Object().GetComponent<overlay::MatchOverlayDataController>())
        overlay->TrySuggestLowestEnergyPlayerForQuickSubstitution(true);
}

// Does not resume the match; a caller that may hold a pause, such as CheckTimeout, must do that
// itself.
void MatchTutorialDataController::DisableTutorial() {
    isTutorialMatch_ = false;
    currentMatchTutorial_ = TUTORIAL_DISABLED;
    if (const auto tutorials = TutorialManager::Instance()) {
        tutorials->ResetTutorialStates({TutorialLoopType::EXPLAIN_FIRST_MATCH, TutorialLoopType::EXPLAIN_SECOND_MATCH,
                                        TutorialLoopType::EXPLAIN_THIRD_MATCH});
    }
}

void MatchTutorialDataController::OnUpdate() {
    // Runs before the tutorial checks, so a paused simulator is still timed when this match no
    // longer counts as a tutorial.
    CheckTimeout(Loop().FrameTime().TotalSeconds());
    if (!IsTutorialMatch() || !matchStarted_ || currentMatchTutorial_ != 0) return;
    // At most one step starts per frame. The substitution minute must be later than the card
    // minute, because TryTimedStep rejects minutes at or below the last one triggered.
    if (TryTimedStep(TIME_CARD, &MatchTutorialDataController::StartCardTutorial)) return;
    TryTimedStep(TIME_QUICK_SUBSTITUTION_1, &MatchTutorialDataController::ShowQuickSubTutorial);
}

// Compares with "at least", so a skipped minute still counts: for a step at minute 5, a clock
// jumping from 4 to 6 fires it. lastTriggeredTime_ then becomes 5, and the next frame returns
// false.
bool MatchTutorialDataController::TryTimedStep(std::int32_t minute, void (MatchTutorialDataController::*action)()) {
    const auto manager = MatchManager::Instance();
    if (!manager || manager->MinutesPlayed() < minute || lastTriggeredTime_ >= minute) return false;
    lastTriggeredTime_ = minute;
    (this->*action)();
    return true;
}

void MatchTutorialDataController::CheckTimeout(double frameSeconds) {
    const auto network = MatchNetworkManager::Instance();
    if (!network || !network->IsPausedOnSimulator()) {
        // Clearing the remembered state along with the counter makes each pause start its timing
        // afresh.
        lastSubState_ = Identifier();
        currentTimeoutCounter_ = 0.0;
        return;
    }
    const auto tutorials = TutorialManager::Instance();
    const TutorialState* active = nullptr;
    const bool hasActive = tutorials && tutorials->TryGetActiveTutorialState(active);
    // Progress to another sub-state restarts the clock, so the limits apply to each sub-state and
    // not to the pause as a whole.
    if (hasActive && !(active->SubState() == lastSubState_)) {
        currentTimeoutCounter_ = 0.0;
        lastSubState_ = active->SubState();
    }
    currentTimeoutCounter_ += frameSeconds;
    const auto highlighter = Highlighter::Instance();
    const bool highlighting = highlighter && highlighter->IsHighlighting();
    const bool waitingForCard = hasActive && active->SubState() == Steps::CARD_PLAYED_CARD();
    // The shorter wait is suspended while a highlight shows or a card is awaited, but the counter
    // keeps running. If the limit were 10 seconds, a highlight closing after 12 in the same
    // sub-state would time out at once.
    const bool idleTooLong = !highlighting && !waitingForCard && currentTimeoutCounter_ >= TUTORIAL_PAUSE_TIMEOUT_LENGTH;
    // The second limit applies even during a highlight or card wait, so an absent player cannot
    // hold the match paused indefinitely.
    if (idleTooLong || currentTimeoutCounter_ >= TUTORIAL_AFK_TIMEOUT_LENGTH) {
        currentTimeoutCounter_ = 0.0;
        // Disabling comes before resuming, so the match restarts with timed steps already off and
        // OnUpdate does not pause it again.
        DisableTutorial();
        ResumeGame();
    }
}

}  // namespace game::screens::match::tutorial
