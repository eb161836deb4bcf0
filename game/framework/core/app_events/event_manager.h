#pragma once
// EventManager: the game layer's app-wide events, its one-shot timed actions
// and the host of routines that outlive screens. A SceneSingleton on the base
// scene's managers object:
//
//   EventManager::Instance()->OnLogIn.Trigger();
//   events.InvokeLocalAction(ActionKey::Bind(*this, &Loader::Finish), 2.0);
//   events.TryCancelInvokeLocalAction(ActionKey::Of(*this, &Loader::Finish));
//   events.StartRoutine(PollUntilDone());  // keeps running while screens change
//
// Timed actions are due at a time of the device's UTC clock and run by the
// manager's per-frame update, never inside the call that adds them: the
// global list first, then the local one; within a list the actions due in
// one frame run together, the most recently added first. A due action that
// throws is logged and skipped, the others still run. Global actions survive
// screen transitions; the transition manager drops the local ones at every
// transition (CleanUpLocalActions).
//
// InvokeDelayed and InvokeEndOfFrame are routines hosted by the manager:
// they count frame time (or wait for the frame's end), are not local
// actions, and survive transitions and CleanUpLocalActions.
//
// Focus: on a backend that offers it (the window), gaining the focus raises
// OnSuccessfullFocus and OnAppPause(false), losing it OnAppPause(true).
//
// While it is the instance, the manager binds its loop's queue as the
// main-thread dispatcher's (main_thread_dispatcher.h).
//
// Main thread only, like every manager.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/toolkit/drag/draggable.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/routine.h"
#include "engine/loop/timed_actions.h"
#include "engine/scene/signal.h"
#include "platform/time/date_time.h"

namespace game::framework::core::app_events {

using engine::ActionKey;
using engine::KeyedAction;

class EventManager final : public core::singleton::SceneSingleton<EventManager> {
public:
    template <class... Args>
    using Event = core::events::BaseEventHandler<Args...>;

    // What the manager runs later: any callable, or a component's member
    // bound by ActionKey::Bind, which carries the key that
    // TryCancelInvokeLocalAction compares and does nothing once the component
    // is destroyed.
    class Action {
    public:
        template <class F>
            requires(!std::is_same_v<std::decay_t<F>, Action> && !std::is_same_v<std::decay_t<F>, KeyedAction> &&
                     std::is_invocable_r_v<void, F&>)
        Action(F action)  // NOLINT: a callable converts to its action
            : run_(std::move(action)) {}
        Action(KeyedAction bound)  // NOLINT: as a bound member converts
            : run_(std::move(bound.action)), key_(std::move(bound.key)) {}

    private:
        friend class EventManager;
        std::function<void()> run_;
        std::optional<ActionKey> key_;
    };

    Event<scene_type::SceneType> OnCoreSceneChanged;
    Event<> OnPackOpeningCardFlipped;
    Event<> OnLoadingCompleted;
    Event<> OnLogIn;
    Event<> OnLogOut;
    Event<> OnLoginAndLoadingCompleted;
    Event<> OnSuccessfulBooster;
    Event<> OnMatchConnectionRegained;
    Event<bool> OnSocialAuthenticated;
    Event<> OnSuccessfullFocus;
    // True when the app is paused (it lost the focus).
    Event<bool> OnAppPause;
    Event<> OnShopRefreshFinished;
    Event<> OnCardSold;
    Event<> OnFacilityUpdated;
    Event<> OnSkillSelectorFinished;
    Event<> OnTutorialRefresh;
    // Whether the check found content to show.
    Event<bool> OnTriggeredContentCheckFinished;
    Event<core::identifiers::UniqueIdentifier<>> OnAnimationTrigger;
    Event<> OnMatchUpdate;
    // A line-up token dropped on a slot, before any slot changes: the token,
    // the slot it came from and the slot it was dropped on (the views'
    // DraggablePlayer and DraggablePlayerSlot).
    Event<toolkit::drag::Draggable*, toolkit::drag::DraggableSlot*, toolkit::drag::DraggableSlot*>
        OnPlayerFormationSwap;
    // A dragged token over another one; both null when the pointer leaves it.
    Event<toolkit::drag::Draggable*, toolkit::drag::Draggable*> OnPreviewFormationSwap;
    // A colour of the club being created was chosen in the colour popup.
    Event<> OnColorSelected;
    // A GIF was picked in the GIF selector and sent to the group chat.
    Event<> OnGifSelected;

    // Due at the device's UTC now plus the delay (negative and NaN read as
    // zero, a delay beyond the calendar never comes), or at `triggerTime`, a
    // UTC time.
    void InvokeGlobalAction(Action action, double delayInSeconds);
    void InvokeGlobalAction(Action action, platform::time::DateTime triggerTime);
    void InvokeLocalAction(Action action, double delayInSeconds);
    void InvokeLocalAction(Action action, platform::time::DateTime triggerTime);
    // Removes the earliest pending local action of the same target and
    // method; answers whether there was one.
    bool TryCancelInvokeLocalAction(const ActionKey& key);
    // Drops every pending local action; the global ones stay.
    void CleanUpLocalActions() noexcept;

    // Runs the action in the first frame at least `seconds` of frame time
    // later (negative and NaN read as zero: the next frame).
    engine::RoutineHandle InvokeDelayed(Action action, double seconds);
    // Runs the action at the end of the current frame (of the next one when
    // called outside a frame or already at its end).
    engine::RoutineHandle InvokeEndOfFrame(Action action);

protected:
    void Initiated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Add(engine::TimedActions& list, platform::time::DateTime due, Action action,
             const char* operation);
    platform::time::DateTime DueAfter(double delayInSeconds) const;

    engine::TimedActions global_;
    engine::TimedActions local_;
    engine::Signal<bool>* focus_ = nullptr;
    std::vector<engine::Signal<bool>::Token> focusTokens_;
    std::shared_ptr<engine::MainThreadQueue> dispatchQueue_;
};

}  // namespace game::framework::core::app_events
