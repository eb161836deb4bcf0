/*
 * Keeps one TutorialState per loop type, filled from the server's answer, and decides which loop
 * may advance on the client. Control runs in a circle: a refresh calls the screens' controllers,
 * they offer steps to TryTriggerTutorialState, a finished step comes back through
 * TryFinishTutorialState, and that asks for the next refresh or, after a loop's last step, for a
 * reload. The flags queuedCheck_ and queuedRefresh_ keep refreshes and reloads from overlapping,
 * so a path that sets one has to clear it again. Initiated ties the manager to the sign-in events,
 * the transition manager and two hook chains.
 */
#include "game/screens/guided_content/tutorial/tutorial_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/onboarding/requests/tutorial_requests.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/services/network/status_policy_hooks.h"
#include "network/core/enums/enum_extensions.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace game::screens::guided_content::tutorial {

namespace {

using client_data::events::SubscribableEventManager;
using client_data::onboarding::TutorialRequests;
using framework::core::controllers::DataController;
using framework::core::events::Handler;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::app_events::EventManager;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using engine::Handle;
using engine::SceneObject;
using framework::core::debug::DebugWrapper;
using Loops = TutorialRequests::Loops;

// The request of every loop (the function is overloaded).
void GetAllLoops(TutorialRequests::LoopsCallback callback) { TutorialRequests::RequestGetTutorialLoops(std::move(callback)); }

// The result reaches the analytics event of a skip as well as the log, so renaming an enum member
// changes the reported location.
std::string TypeName(TutorialLoopType type) { return network::core::enums::EnumExtensions::MemberName(type); }

// Walks depth first, an object's own controllers before those of its children. It collects handles
// rather than pointers because a hook that runs later may destroy a controller still in the list.
void AddControllers(const SceneObject& object, std::vector<Handle<DataController>>& controllers) {
    object.ForEachComponent<DataController>([&](DataController& controller) { controllers.emplace_back(controller); });
    for (const SceneObject* child : object.Children()) AddControllers(*child, controllers);
}

// Every data controller of every scene, for a refresh without a scene
// handling manager.
std::vector<Handle<DataController>> AllControllers(const engine::Engine& engine) {
    std::vector<Handle<DataController>> controllers;
    for (const engine::Scene* scene : engine.Scenes()) {
        for (const SceneObject* root : scene->Roots()) AddControllers(*root, controllers);
    }
    return controllers;
}

}  // namespace

// The status policy's tutorial reset goes to the manager; the rest stays
// with the hooks bound before.
class TutorialManager::Hooks final : public services::network::ForwardingStatusPolicyHooks {
public:
    explicit Hooks(TutorialManager& manager) : manager_(manager) {}

    void ResetActiveTutorials() override {
        // The handle tests false once the manager is gone; the reset then falls through to the
        // hooks bound before.
        if (const auto manager = manager_) {
            manager->ResetActiveTutorials();
        } else {
            Next().ResetActiveTutorials();
        }
    }

private:
    Handle<TutorialManager> manager_;
};

// A shop purchase's tutorial step; the purchase's other steps stay with the
// hooks bound before.
class TutorialManager::ShopHooks final : public services::shop::ForwardingShopPurchaseHooks {
public:
    explicit ShopHooks(TutorialManager& manager) : manager_(manager) {}

    // No callback is passed on, and a step that is not current is ignored, so a purchase outside
    // the tutorial changes nothing here.
    void FinishTutorialState(const SubState& subState) override {
        if (const auto manager = manager_) {
            manager->TryFinishTutorialState(subState);
        } else {
            Next().FinishTutorialState(subState);
        }
    }

private:
    Handle<TutorialManager> manager_;
};

// ---- life cycle ----

void TutorialManager::Initiated() {
    // SetCurrent hands back the source it replaces, which OnDestroyed needs to restore it.
    previousSource_ = SetCurrent(this);
    // A missing instance skips its binding with no later retry, so the event and transition
    // managers must exist before this runs.
    if (const auto events = EventManager::Instance()) {
        events->OnLogIn.Subscribe(Handler<>::Of(*this, &TutorialManager::OnLogIn));
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &TutorialManager::OnLogOut));
    }
    if (const auto transitions = TransitionManager::Instance()) {
        // The function captures nothing and looks the manager up at each call, so the transition
        // manager holds no pointer that could outlive it.
        transitions->SetTutorialRefresh([] {
            if (const auto manager = Instance()) manager->TriggerTutorialStateRefresh();
        });
    }
    hooks_.Bind(std::make_shared<Hooks>(*this));
    shopHooks_.Bind(std::make_shared<ShopHooks>(*this));
}

void TutorialManager::OnDestroyed() {
    // Restored only while this manager is still the current source; one set later stays in place.
    if (Current() == this) SetCurrent(previousSource_);
    if (listening_) SubscribableEventManager::OnTutorialRefresh().Desubscribe(&TutorialManager::OnDataLayerTutorialRefresh);
    listening_ = false;
    // An empty function takes the refresh back from the transition manager.
    if (const auto transitions = TransitionManager::Instance()) transitions->SetTutorialRefresh({});
    // The hook scopes are released in the reverse order of their binding in Initiated.
    shopHooks_.Unbind();
    hooks_.Unbind();
    SceneSingleton::OnDestroyed();
}

void TutorialManager::OnLogIn() {
    // Passes false because after a sign-out no local progress is left to protect. The answer only
    // fills the loops: unlike RefreshTutorials, it asks for no screen refresh.
    DataRequest(&GetAllLoops, [this](Loops loops) { SetupStates(loops, false); }, {});
    // The flag keeps a second sign-in without a sign-out between them from subscribing twice,
    // which would double every reload.
    if (!listening_) SubscribableEventManager::OnTutorialRefresh().Subscribe(&TutorialManager::OnDataLayerTutorialRefresh);
    listening_ = true;
}

void TutorialManager::OnLogOut() {
    if (listening_) SubscribableEventManager::OnTutorialRefresh().Desubscribe(&TutorialManager::OnDataLayerTutorialRefresh);
    listening_ = false;
    // An overlay left over the sign-in screen would take all its input.
    if (const auto highlighter = Highlighter::Instance()) highlighter->CloseAndResetCallbacks();
    // Every TutorialState pointer handed out earlier dangles from here on.
    tutorialStates_.clear();
}

// Static, so that subscribing and desubscribing name the same plain function; the live manager is
// looked up when the event arrives.
void TutorialManager::OnDataLayerTutorialRefresh() {
    if (const auto manager = Instance()) manager->RefreshTutorials();
}

// ---- set-up ----

void TutorialManager::SetupState(TutorialLoopType type, TutorialLoopState state, bool overrideOnTrigger,
                                 int priority) {
    // Looking the type up before touching the map keeps a loop without step classes out of
    // tutorialStates_ altogether.
    const CatalogueClass* identifiers = TutorialLoopClasses::Find(type);
    if (identifiers == nullptr) return;
    // An existing entry is reused, so a reload keeps the position inside the loop; the step lists
    // are filled only when the entry is new.
    const auto [entry, created] = tutorialStates_.try_emplace(type);
    TutorialState& loop = entry->second;
    if (created) {
        loop.LogSubStates = fullyLoggedTypes_.contains(type);
        loop.OptionalSubStates = TutorialLoopClasses::OptionalSubStates(*identifiers);
        loop.RequiredSubStates = TutorialLoopClasses::RequiredSubStates(*identifiers);
    }
    loop.Type = type;
    loop.SetAvailability(state);
    loop.OverrideOnTrigger = overrideOnTrigger;
    loop.Priority = priority;
    // A loop that is merely ACTIVE waits for TryTriggerTutorialState to activate it. Nothing here
    // deactivates a loop that was activated before.
    if (state == TutorialLoopState::FORCED_ACTIVE) loop.Activate();
}

void TutorialManager::SetupState(const TutorialLoopDataContainer& loop, int priority) {
    SetupState(loop.Type(), loop.State(), loop.CanOverrideCurrentLoop(), priority);
}

// Loops absent from the answer are left as they are, not erased, and a null list changes nothing.
void TutorialManager::SetupStates(const Loops& loops, bool keepPromotion) {
    if (!loops) return;
    int priority = 0;
    for (const TutorialLoopDataContainer& loop : *loops) {
        // The index advances for a skipped loop too, so the others keep their place in the
        // server's list: with the promotion loop skipped at 0, the next loop still gets priority
        // 1.
        const int index = priority++;
        if (keepPromotion && loop.Type() == TutorialLoopType::EXPLAIN_PROMOTION &&
            loop.State() == TutorialLoopState::INACTIVE) {
            TutorialState* local = nullptr;
            // Both tests must hold: a promotion loop not yet begun, or one already FINISHED, does
            // take the INACTIVE answer. When it is kept, its old priority and override flag stay
            // as well.
            if (TryGetTutorialState(loop.Type(), local) && local->IsInProgress() &&
                local->Availability() != TutorialLoopState::FINISHED) {
                continue;
            }
        }
        SetupState(loop, index);
    }
}

void TutorialManager::SetupDebugTutorialStates() {
    using T = TutorialLoopType;
    for (const T type : {T::EXPLAIN_FIRST_MATCH, T::EXPLAIN_MATCH_SUMMARY, T::EXPLAIN_SECOND_MATCH,
                         T::EXPLAIN_MATCH_SECOND_SUMMARY}) {
        SetupState(type, TutorialLoopState::ACTIVE, true, 0);
    }
    for (const T type : {T::SIGN_ACADEMY_PLAYER, T::QUEUE_CHALLENGE_MATCH, T::EXPLAIN_TRANSFER_FACILITY}) {
        SetupState(type, TutorialLoopState::ACTIVE, false, 0);
    }
    // Priority 0 puts this loop ahead of the forced ones below, which start at 1. The ACTIVE loops
    // above do not compete, since SetupState leaves them unactivated.
    SetupState(T::EXPLAIN_HOME, TutorialLoopState::FORCED_ACTIVE, false, 0);
    int priority = 1;
    for (const T type : {T::EXPLAIN_TEAM_PREPARATION, T::PERFORM_TEAM_TRAINING, T::START_QUALIFICATION_MATCH,
                         T::EXPLAIN_TEAM_LINEUP, T::ANALYZE_PLAYER, T::CLAIM_SPECIAL_ABILITY,
                         T::EXPLAIN_TEAM_LINEUP_CONTINUED, T::EXPLAIN_BOOST_ENERGY, T::EXPLAIN_TEAM_LINEUP_FINALE,
                         T::SELECT_MATCH_CARD, T::EXPLAIN_PROMOTION, T::CLAIM_PACK, T::OPEN_PACK, T::EXPLAIN_INVENTORY,
                         T::EXPLAIN_MISSIONS}) {
        // The number advances for an unplayable type as well, so EXPLAIN_MISSIONS, the fifteenth
        // name, gets 15.
        SetupState(type, TutorialLoopState::FORCED_ACTIVE, false, priority++);
    }
}

// ---- look-ups ----

const TutorialState* TutorialManager::GetActiveTutorialState() const {
    const TutorialState* best = nullptr;
    for (const auto& [type, loop] : tutorialStates_) {
        if (!loop.IsActive()) continue;
        // An overriding loop with priority 5 beats a plain one with 0; between two of the same
        // kind 1 beats 2. On a full tie the first in type order stays, because the comparison is
        // strict.
        if (best == nullptr || (loop.OverrideOnTrigger && !best->OverrideOnTrigger) ||
            (loop.OverrideOnTrigger == best->OverrideOnTrigger && loop.Priority < best->Priority)) {
            best = &loop;
        }
    }
    return best;
}

TutorialState* TutorialManager::GetActiveTutorialState() {
    // The const overload does the search. Dropping const from its result is allowed because this
    // overload runs on a non-const manager.
    return const_cast<TutorialState*>(std::as_const(*this).GetActiveTutorialState());
}

bool TutorialManager::TryGetActiveTutorialState(const TutorialState*& state) const {
    state = GetActiveTutorialState();
    return state != nullptr;
}

bool TutorialManager::TryGetTutorialState(TutorialLoopType type, TutorialState*& state) {
    const auto found = tutorialStates_.find(type);
    // The out parameter is written on failure too, so a caller's old pointer never survives a
    // miss.
    state = found == tutorialStates_.end() ? nullptr : &found->second;
    return state != nullptr;
}

bool TutorialManager::TryGetTutorialState(const Identifier& subState, TutorialState*& state) {
    state = Owner(subState);
    return state != nullptr;
}

std::vector<TutorialState*> TutorialManager::GetTutorialStates() {
    std::vector<TutorialState*> loops;
    // Map nodes do not move on insertion, so these pointers stay valid when a later SetupState
    // adds loops.
    for (auto& [type, loop] : tutorialStates_) loops.push_back(&loop);
    return loops;
}

const TutorialState* TutorialManager::Owner(const Identifier& subState) const {
    for (const auto& [type, loop] : tutorialStates_) {
        // A negative index means the loop does not hold the step. The linear search returns the
        // first owner, so a step shared by two loops belongs to the one of the lower type.
        if (loop.GetIndexOfSubState(subState) >= 0) return &loop;
    }
    return nullptr;
}

TutorialState* TutorialManager::Owner(const Identifier& subState) {
    return const_cast<TutorialState*>(std::as_const(*this).Owner(subState));
}

bool TutorialManager::IsSkippable(const Identifier& subState) const {
    const TutorialState* owner = Owner(subState);
    // A step without an owner counts as not skippable.
    return owner != nullptr && !unskippableTutorialLoops_.contains(owner->Type);
}

void TutorialManager::LogCurrentState() const {
    const TutorialState* active = GetActiveTutorialState();
    if (active == nullptr) {
        DebugWrapper::Log("No active tutorial");
        return;
    }
    DebugWrapper::Log(TypeName(active->Type) + " | " + active->SubState().GetIdentifierName());
}

// ---- steps ----

void TutorialManager::TryTriggerTutorialState(const Identifier& subState, Callback callback) {
    TutorialState* loop = Owner(subState);
    if (loop == nullptr) return;
    const TutorialState* active = GetActiveTutorialState();
    // The same loop passes at once. Another one may take over only by overriding a plain loop
    // still at its first step: at position 0 it gives way, at position 1 it blocks.
    if (active != nullptr && active->Type != loop->Type &&
        !(loop->OverrideOnTrigger && !active->OverrideOnTrigger && active->IsAtFirstSubState())) {
        return;
    }
    const TutorialLoopState availability = loop->Availability();
    if (availability != TutorialLoopState::ACTIVE && availability != TutorialLoopState::FORCED_ACTIVE) return;
    if (loop->IsOptional(subState) && !loop->OverrideOnTrigger && availability != TutorialLoopState::FORCED_ACTIVE) {
        return;
    }
    // This moves the position, so it must follow the guards above, or a refused offer would skip
    // steps. It must precede the comparison below, since a required step behind optional ones
    // becomes current only through it.
    loop->FinishPreviousOptionalSubStates(subState);
    if (loop->SubState() != subState) return;
    // Activated before the callback, so that code run by the callback already finds this loop
    // active.
    loop->Activate();
    if (callback) callback();
}

void TutorialManager::TryFinishTutorialState(const Identifier& subState, Callback callback) {
    TutorialState* loop = Owner(subState);
    if (loop == nullptr) return;
    // Called without the callback, which belongs to the finish below and would otherwise run
    // twice.
    if (loop->OverrideOnTrigger) TryTriggerTutorialState(subState);
    // The order matters: TryFinishSubState advances the loop, and the short circuit keeps it from
    // running for a loop that is not the active one.
    if (GetActiveTutorialState() != loop || !loop->TryFinishSubState(subState)) return;
    if (callback) callback();
    DebugWrapper::Log("Finished SubState " + subState.GetIdentifierName());
    if (loop->Availability() == TutorialLoopState::FINISHED) {
        // The reload's answer refreshes the screens itself, so no refresh is asked for here.
        RefreshTutorials();
        return;
    }
    const auto transitions = TransitionManager::Instance();
    if (!transitions) {
        TriggerTutorialStateRefresh();
        return;
    }
    transitions->CheckNotInTransition([self = Handle<TutorialManager>(*this)] {
        if (TutorialManager* manager = self.Get()) manager->TriggerTutorialStateRefresh();
    });
}

// ---- refreshing ----

void TutorialManager::TriggerTutorialStateRefresh() {
    // Calls made while one waits are merged into it; during a reload they are dropped, because its
    // successful answer triggers a refresh.
    if (queuedCheck_ || queuedRefresh_) return;
    // Set before the hand-over because the function may run at once and clear it; set afterwards,
    // it would stay true and block later refreshes.
    queuedCheck_ = true;
    auto run = [self = Handle<TutorialManager>(*this)] {
        if (TutorialManager* manager = self.Get()) manager->RunTutorialStateRefresh();
    };
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->CheckTransition(std::move(run));
    } else {
        run();
    }
}

void TutorialManager::RunTutorialStateRefresh() {
    // Cleared before the checks, so an early return does not leave later refreshes blocked.
    queuedCheck_ = false;
    const auto highlighter = Highlighter::Instance();
    // Checked here again because a reload or a highlight may have begun while this call waited for
    // a transition.
    if (queuedRefresh_ || (highlighter && highlighter->IsHighlighting())) return;
    const auto handling = SceneHandlingManager::Instance();
    const std::vector<Handle<DataController>> controllers =
        handling ? handling->GetCurrentDataControllers() : AllControllers(GetEngine());
    for (const Handle<DataController>& controller : controllers) {
        // A hook may destroy controllers further down the list, so each handle is resolved just
        // before its use.
        if (DataController* live = controller.Get()) live->TriggerTutorialStateRefresh();
    }
    if (const auto events = EventManager::Instance()) events->OnTutorialRefresh.Trigger();
}

void TutorialManager::RefreshTutorials() {
    if (queuedRefresh_) return;
    queuedRefresh_ = true;
    // This request form passes the status of a failure to the callback too, which is what lets the
    // flag be cleared on every outcome.
    UnhandledDataRequest(&GetAllLoops, [this](framework::core::singleton::RequestStatus status, Loops loops) {
        // Every answer ends the reload, or no later reload or refresh would run.
        queuedRefresh_ = false;
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        SetupStates(loops, true);
        // Must come after queuedRefresh_ is cleared, or the call would return at its first line.
        TriggerTutorialStateRefresh();
    });
}

// ---- resets and skipping ----

void TutorialManager::ResetTutorialStates(const std::vector<TutorialLoopType>& types) {
    std::vector<TutorialState*> loops;
    for (const TutorialLoopType type : types) {
        TutorialState* loop = nullptr;
        // Unknown types are dropped and a type named twice is kept once, so each loop is reset a
        // single time.
        if (TryGetTutorialState(type, loop) && std::find(loops.begin(), loops.end(), loop) == loops.end()) {
            loops.push_back(loop);
        }
    }
    if (loops.empty()) return;
    // The highlight has to go before the refresh at the end, which does nothing while one shows.
    if (const auto highlighter = Highlighter::Instance()) highlighter->CloseAndResetCallbacks();
    for (TutorialState* loop : loops) {
        loop->Deactivate();
        loop->ResetSubState();
    }
    TriggerTutorialStateRefresh();
}

void TutorialManager::ResetCurrentState() {
    if (const TutorialState* active = GetActiveTutorialState()) ResetTutorialState(active->Type);
}

// Narrower than ResetTutorialStates: it neither closes the highlight nor deactivates a loop nor
// refreshes the screens.
void TutorialManager::ResetActiveTutorials() {
    for (auto& [type, loop] : tutorialStates_) {
        const TutorialLoopState availability = loop.Availability();
        if (availability == TutorialLoopState::ACTIVE || availability == TutorialLoopState::FORCED_ACTIVE) {
            loop.ResetSubState();
        }
    }
    TutorialRequests::RequestResetTutorialObjects(nullptr);
}

void TutorialManager::ForceFinishSkippableTutorials() {
    const TutorialState* active = GetActiveTutorialState();
    // Taken before the request goes out, since by the time of the answer another loop, or none,
    // may be active.
    std::string location = active != nullptr ? TypeName(active->Type) : std::string();
    std::vector<TutorialLoopType> types;
    // Walks the enum rather than tutorialStates_, so loop types that were never set up here are
    // finished on the server too.
    for (const TutorialLoopType type : ::Enum::Services::GameAccount::TutorialLoopTypeExtensions::Values) {
        if (!unskippableTutorialLoops_.contains(type)) types.push_back(type);
    }
    DataRequest(
        &TutorialRequests::RequestFinishTutorialLoops,
        [this, location = std::move(location)] {
            services::analytics::AnalyticsManager::LogEvent(
                AnalyticsIdentifiers::Tutorial::TUTORIAL_SKIP(),
                AnalyticsIdentifiers::Tutorial::Parameters::SKIP_LOCATION().Parameter(location));
            RefreshTutorials();
        },
        {}, std::move(types));
}

void TutorialManager::ForceFinishTutorial(TutorialLoopType type) {
    DataRequest(&TutorialRequests::RequestFinishTutorialLoop, [this] { RefreshTutorials(); }, {}, type);
}

}  // namespace game::screens::guided_content::tutorial
