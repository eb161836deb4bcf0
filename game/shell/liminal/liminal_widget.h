#pragma once
// LiminalWidget: the base of displays that remember several values at once.
// The derived display says what its values are (the virtual operations, all
// neutral here); the base runs the sign-in and log-out hooks, the badge and
// the timing. Run checks for a running transition first and then waits
// `delay` seconds as a local timed action of the event manager (dropped at
// the next screen transition), the reverse of LiminalObject's order.
//
// Main thread only.

#include <functional>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/text_label.h"

namespace game::shell::liminal {

class LiminalWidget : public engine::Component {
public:
    static constexpr int TICK_TIME = 100;
    static constexpr int MIN_TICK_RATE = 1;

    engine::EasingCurve valueCurve = engine::EasingCurve::EaseInOut();
    engine::Handle<engine::SceneObject> changeDisplayObject;
    engine::Handle<engine::TextLabel> changeText;
    int tickSpeed = 1;
    bool isFreshLogin = false;
    // "+" followed by the number, also for a negative change ("+-5").
    std::function<std::string(int)> changeTextFormatFunc;

    ~LiminalWidget() override = default;

    bool IsAnimating() const noexcept { return activeAnimation_.IsRunning(); }

    void Run(bool useAnimation, double delay);
    // Shows the old values and the change, then the badge and TickUp.
    void RunAnimation();

    virtual void OnLogin();
    virtual void OnLogOut() {}
    virtual void SetVisualsToOldValues() {}
    virtual void SetOldValuesFromPreferences() {}
    virtual void SaveUpcomingValuesToPreferences() {}
    // One step of the count; the base waits one fixed-rate tick.
    virtual engine::Routine TickUp();
    virtual bool InstantUpdateInsteadOfAnimation() { return false; }
    virtual void InstantUpdate() {}
    virtual bool HasChanged() { return false; }
    virtual int GetChange() { return 0; }
    virtual void SaveUpcomingValues() {}

protected:
    LiminalWidget();
    LiminalWidget(const LiminalWidget& other);

    void OnStart() override;
    void OnEnabled() override { OnLogin(); }
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void LogIn() { OnLogin(); }
    void LogOut() { OnLogOut(); }

    engine::RoutineHandle activeAnimation_;
    bool subscribed_ = false;
};

}  // namespace game::shell::liminal
