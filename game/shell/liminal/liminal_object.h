#pragma once
// Remembered-value displays: a component on a widget that shows one number
// or bar and remembers on the device (one float in the preference store, per
// display place) the last value the user saw there. Given a new value it
// shows the remembered one first, then animates to the new one.
//
//   coins->SetUpcomingValue(float(club.coins));
//   coins->Run(true, 0.3);
//
// The key is "(" scene ")(" object name ")(" guid ")" followed by
// "_<index>" for each parented object from the topmost down to this one
// (each part can be left out). The value is stored before the animation
// plays, so it counts as seen even when the animation never does. The first
// value after a sign-in with nothing stored is shown and stored at once; a
// log-out deletes the key.
//
// Run's animation comes through a global timed action of the event manager
// and then the transition manager's end of any running transition; it is
// skipped when the display is destroyed or inactive by then. Without those
// managers the step runs at once.
//
// Main thread only.

#include <string>

#include "engine/scene/scene_object.h"

namespace game::shell::liminal {

class LiminalObject : public engine::Component {
public:
    // Scene data: the parts left out of the key.
    bool ignoreHierarchy = false;
    bool ignoreObjectName = false;
    bool ignoreSceneName = false;

    ~LiminalObject() override = default;

    float OldValue() const noexcept { return oldValue_; }
    float UpcomingValue() const noexcept { return upcomingValue_; }
    const std::string& Guid() const noexcept { return guid_; }
    bool IsFreshLogin() const noexcept { return isFreshLogin_; }

    std::string GetPreferenceID() const;
    // Sets the key part and loads the old value under the new key (0 when
    // missing); the visuals and the fresh-login flag stay.
    void SetGuid(std::string guid);
    // After a sign-in with nothing stored, also InstantUpdate.
    void SetUpcomingValue(float value);
    // Shows the old value, then animates (or, without animation, jumps) to
    // the upcoming one when it differs; `delay` in seconds.
    void Run(bool useAnimation, double delay);
    // Stores the upcoming value, makes it the old one and shows it.
    void InstantUpdate();

    float GetValueFromPreferences() const;
    void SaveValueToPreferences() const;
    void SetOldValueFromPreferences();

    // Animates the visuals from one value to the other.
    virtual void RunAnimation(float startValue, float endValue) = 0;
    // Shows a value at once.
    virtual void SetVisualsToOldValue(float oldValue) = 0;
    // Stops and hides what an animation shows.
    virtual void ResetObjects() {}

protected:
    LiminalObject() = default;
    LiminalObject(const LiminalObject& other)
        : Component(other),
          ignoreHierarchy(other.ignoreHierarchy),
          ignoreObjectName(other.ignoreObjectName),
          ignoreSceneName(other.ignoreSceneName),
          guid_(other.guid_) {}

    void OnEnabled() override { OnLogin(); }
    void OnStart() override;
    void OnDisabled() override { ResetObjects(); }
    void OnDestroyed() override;

private:
    void OnLogin();
    void OnLogOut();

    float oldValue_ = 0.0F;
    float upcomingValue_ = 0.0F;
    std::string guid_;
    bool isFreshLogin_ = false;
    bool subscribed_ = false;
};

}  // namespace game::shell::liminal
