#pragma once
// Tweener: a reusable value tween that a component owns (not a component
// itself). Its value moves toward a target at 1 / duration per second of
// frame time (1 per second for a duration of 0 or less) and every listener
// of tweenAction receives curve(value) after each step.
//
//   Tweener fade(*this, 0.3F, [this](float alpha) { group->SetOpacity(alpha); });
//   fade.Run(1.0F, [this] { OnShown(); });
//
// The routine is hosted by the event manager, so it keeps running while the
// owner's object is disabled; once the owner is destroyed it ends at its next
// step without calling the listeners or the callback. Without an event
// manager the owner hosts it. A tweener that goes stops its routine.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/ui_event.h"

namespace game::framework::utilities::animation {

using engine::Component;
using engine::EasingCurve;

class Tweener {
public:
    using Listener = std::function<void(float)>;
    using Callback = std::function<void()>;

    Tweener();
    Tweener(Component& owner, float duration, Listener action);
    Tweener(Component& owner, float duration, EasingCurve curve, Listener action);
    // A copy has the fields, not the listeners (like a widget event's copy)
    // or the running tween.
    Tweener(const Tweener& other);
    Tweener& operator=(const Tweener&) = delete;
    ~Tweener();

    engine::Handle<Component> owner;
    EasingCurve curve = EasingCurve::Linear();
    // Seconds for the value to move by 1.
    float duration = 1.0F;

    engine::UiEvent<float>& TweenAction() noexcept { return state_->tweenAction; }
    float CurrentValue() const noexcept { return state_->currentValue; }
    bool IsRunning() const noexcept { return state_->routine.IsRunning(); }

    // Set(target) unless the tweener was ever set or run.
    void Initiate(float target);
    // Stops a running tween, takes the value and tells the listeners.
    void Set(float target);
    // Stops a running tween and tweens toward the target when the owner's
    // object is active in the hierarchy; otherwise Set(target) and the
    // callback at once.
    void Run(float target, Callback callback = nullptr);

private:
    struct State {
        engine::UiEvent<float> tweenAction{"Tweener.tweenAction"};
        float currentValue = 0.0F;
        bool initiated = false;
        engine::RoutineHandle routine;
        engine::Handle<Component> host;
    };

    static engine::Routine Tween(std::shared_ptr<State> state, engine::Handle<Component> owner,
                                           EasingCurve curve, float speed, float target, Callback callback);
    void Stop();

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game::framework::utilities::animation
