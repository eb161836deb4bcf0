/*
 * Keeps the number a display last showed in the preference store and brings a new one on screen,
 * at once or animated. SetUpcomingValue comes first; Run then compares it with the old value,
 * stores it and passes the animation through the event manager and the transition manager. Log-in
 * and enabling load the old value again. These paths meet in the key from GetPreferenceID, so a
 * change to the key's parts loses sight of what was stored.
 */
#include "game/shell/liminal/liminal_object.h"

#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "engine/preferences/preference_store.h"
#include "engine/scene/handle.h"

namespace game::shell::liminal {

using framework::core::events::Handler;
using engine::Handle;
using framework::core::app_events::EventManager;
using shell::scenes::TransitionManager;

namespace {

// Runs `step` when no screen transition runs (at once without a manager).
void WhenNoTransition(std::function<void()> step) {
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->CheckTransition(std::move(step));
    } else {
        step();
    }
}

}  // namespace

std::string LiminalObject::GetPreferenceID() const {
    const engine::SceneObject& object = Object();
    std::string suffix;
    if (!ignoreHierarchy) {
        // The topmost object has no parent and adds no index. An object at index 3, under one at
        // index 1 of the root, ends in "_1_3". Reordering siblings therefore changes the key.
        for (const engine::SceneObject* current = &object; current->Parent() != nullptr;
             current = current->Parent()) {
            suffix.insert(0, "_" + std::to_string(current->IndexInParent()));
        }
    }
    const std::string sceneName = ignoreSceneName ? std::string() : object.SceneName();
    const std::string objectName = ignoreObjectName ? std::string() : object.Name();
    return "(" + sceneName + ")(" + objectName + ")(" + guid_ + ")" + suffix;
}

void LiminalObject::SetGuid(std::string guid) {
    guid_ = std::move(guid);
    SetOldValueFromPreferences();
}

void LiminalObject::SetUpcomingValue(float value) {
    upcomingValue_ = value;
    if (isFreshLogin_) {
        isFreshLogin_ = false;
        InstantUpdate();
    }
}

void LiminalObject::Run(bool useAnimation, double delay) {
    SetVisualsToOldValue(oldValue_);
    if (upcomingValue_ - oldValue_ == 0.0F) return;
    if (!useAnimation) {
        InstantUpdate();
        return;
    }
    // Copied now: oldValue_ is overwritten below, and both fields may change again before the
    // animation starts.
    const float from = oldValue_;
    const float to = upcomingValue_;
    SaveValueToPreferences();
    oldValue_ = upcomingValue_;

    // The step can run after this display is destroyed, so it holds a handle and not `this`.
    const Handle<LiminalObject> self(*this);
    auto animate = [self, from, to] {
        LiminalObject* live = self.Get();
        if (live != nullptr && live->Object().IsActiveInHierarchy()) live->RunAnimation(from, to);
    };
    auto step = [animate] { WhenNoTransition(animate); };
    if (const auto events = EventManager::Instance()) {
        events->InvokeGlobalAction(std::move(step), delay);
    } else {
        step();
    }
}

void LiminalObject::InstantUpdate() {
    SaveValueToPreferences();
    oldValue_ = upcomingValue_;
    SetVisualsToOldValue(oldValue_);
}

float LiminalObject::GetValueFromPreferences() const {
    return engine::CurrentPreferenceStore()->GetFloat(GetPreferenceID(), 0.0F);
}

void LiminalObject::SaveValueToPreferences() const {
    engine::CurrentPreferenceStore()->SetFloat(GetPreferenceID(), upcomingValue_);
}

void LiminalObject::SetOldValueFromPreferences() { oldValue_ = GetValueFromPreferences(); }

void LiminalObject::OnStart() {
    const auto events = EventManager::Instance();
    if (!events) return;
    events->OnLogIn.Subscribe(Handler<>::Of(*this, &LiminalObject::OnLogin));
    events->OnLogOut.Subscribe(Handler<>::Of(*this, &LiminalObject::OnLogOut));
    subscribed_ = true;
}

void LiminalObject::OnDestroyed() {
    // Without a subscription from OnStart there is nothing to take back.
    if (!subscribed_) return;
    if (const auto events = EventManager::Instance()) {
        events->OnLogIn.Unsubscribe(Handler<>::Of(*this, &LiminalObject::OnLogin));
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &LiminalObject::OnLogOut));
    }
}

// Also runs on each enabling. With no key stored it leaves the old value and the visuals alone and
// only marks the display fresh, so the next SetUpcomingValue is shown at once.
void LiminalObject::OnLogin() {
    const std::string key = GetPreferenceID();
    const auto store = engine::CurrentPreferenceStore();
    if (store->HasKey(key)) {
        isFreshLogin_ = false;
        oldValue_ = store->GetFloat(key, 0.0F);
        SetVisualsToOldValue(oldValue_);
    } else {
        isFreshLogin_ = true;
    }
}

void LiminalObject::OnLogOut() {
    // Only the values and the key go; the visuals keep what they show.
    oldValue_ = 0.0F;
    upcomingValue_ = 0.0F;
    engine::CurrentPreferenceStore()->DeleteKey(GetPreferenceID());
}

}  // namespace game::shell::liminal
