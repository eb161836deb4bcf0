/*
 * Drives displays that remember several values, while overrides supply the values themselves. Run
 * stores the upcoming values, waits for a running transition and then for the event manager's
 * timer, and finally calls RunAnimation and SaveUpcomingValues. Being enabled and signing in both
 * lead to OnLogin, which reloads and shows the old values.
 */
#include "game/shell/liminal/liminal_widget.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/liminal/badge_sequence.h"
#include "engine/layout/layout_rect.h"

namespace game::shell::liminal {

using framework::core::events::Handler;
using engine::Handle;
using engine::LayoutRect;
using engine::Routine;
using framework::core::app_events::EventManager;
using shell::scenes::TransitionManager;

LiminalWidget::LiminalWidget() : changeTextFormatFunc([](int change) { return "+" + std::to_string(change); }) {}

// The running animation and subscribed_ are not copied, so a copy subscribes for itself in its own
// OnStart.
LiminalWidget::LiminalWidget(const LiminalWidget& other)
    : Component(other),
      valueCurve(other.valueCurve),
      changeDisplayObject(other.changeDisplayObject),
      changeText(other.changeText),
      tickSpeed(other.tickSpeed),
      isFreshLogin(other.isFreshLogin),
      changeTextFormatFunc(other.changeTextFormatFunc) {}

void LiminalWidget::OnLogin() {
    SetOldValuesFromPreferences();
    SetVisualsToOldValues();
}

Routine LiminalWidget::TickUp() { co_await engine::FixedTick{}; }

void LiminalWidget::Run(bool useAnimation, double delay) {
    if (InstantUpdateInsteadOfAnimation()) {
        InstantUpdate();
        return;
    }
    SetVisualsToOldValues();
    if (!HasChanged()) return;
    if (!useAnimation) {
        InstantUpdate();
        return;
    }
    // Stored before any waiting, so the new values are kept even if the animation is later
    // skipped.
    SaveUpcomingValuesToPreferences();
    // The widget may be destroyed during the wait; the handle then yields null, where a captured
    // this would dangle.
    const Handle<LiminalWidget> self(*this);
    auto animate = [self] {
        LiminalWidget* live = self.Get();
        if (live == nullptr || !live->Object().IsActiveInHierarchy()) return;
        live->RunAnimation();
        // Follows the start of the animation, not its end: RunAnimation only starts the routine
        // and returns.
        live->SaveUpcomingValues();
    };
    auto schedule = [animate, delay] {
        if (const auto events = EventManager::Instance()) {
            events->InvokeLocalAction(animate, delay);
        } else {
            animate();
        }
    };
    if (const auto transitions = TransitionManager::Instance()) {
        // The timer is set up inside the callback, so the delay counts from the end of a
        // transition and not from Run.
        transitions->CheckTransition(std::move(schedule));
    } else {
        schedule();
    }
}

void LiminalWidget::RunAnimation() {
    const int change = GetChange();
    SetVisualsToOldValues();
    if (engine::TextLabel* label = changeText.Get()) {
        label->SetText(changeTextFormatFunc ? changeTextFormatFunc(change) : std::to_string(change));
    }
    // Whole-number division: a change of 250 gives 2, while 40 gives 0 and is raised to 1, so the
    // count always moves.
    tickSpeed = std::max(std::abs(change) / TICK_TIME, MIN_TICK_RATE);
    StopRoutine(activeAnimation_);
    activeAnimation_ = {};
    if (!Object().IsActiveInHierarchy()) return;
    activeAnimation_ = StartRoutine(BadgeThenCount(changeDisplayObject, valueCurve, [this] { return TickUp(); }));
}

void LiminalWidget::OnStart() {
    const auto events = EventManager::Instance();
    if (!events) return;
    events->OnLogIn.Subscribe(Handler<>::Of(*this, &LiminalWidget::LogIn));
    events->OnLogOut.Subscribe(Handler<>::Of(*this, &LiminalWidget::LogOut));
    subscribed_ = true;
}

void LiminalWidget::OnDisabled() {
    StopRoutine(activeAnimation_);
    activeAnimation_ = {};
    if (engine::SceneObject* badge = changeDisplayObject.Get()) {
        // Moves the badge by its own height before hiding it, because a stopped sequence may leave
        // it anywhere along its slide.
        if (auto* rect = badge->GetComponent<LayoutRect>()) rect->SetAnchoredPosition({0.0F, rect->Height()});
        badge->SetActive(false);
    }
}

void LiminalWidget::OnDestroyed() {
    // Without an event manager at the start nothing was subscribed, so nothing is removed.
    if (!subscribed_) return;
    if (const auto events = EventManager::Instance()) {
        events->OnLogIn.Unsubscribe(Handler<>::Of(*this, &LiminalWidget::LogIn));
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &LiminalWidget::LogOut));
    }
}

}  // namespace game::shell::liminal
