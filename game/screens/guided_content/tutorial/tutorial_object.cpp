/*
 * Dims, hides or blocks a scene object according to the active tutorial's progress. Enabling the
 * object applies the current look at once and then subscribes to the tutorial refresh event, so
 * later changes rerun the same lookup until disabling unsubscribes. Each refresh picks a modifier
 * from the connected states and either applies it through a visibility group, added on demand, or
 * takes that group away again.
 */
#include "game/screens/guided_content/tutorial/tutorial_object.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/guided_content/tutorial/active_tutorial_source.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"

namespace game::screens::guided_content::tutorial {

namespace {

using framework::core::events::Handler;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::identifiers::UniqueIdentifier;
using framework::core::app_events::EventManager;
using engine::GroupVisibility;

using engine::GroupState;

constexpr float FADED_OPACITY = 0.5F;

// Only the default look accepts interaction and blocks input; a faded object stays visible at half
// opacity but lets input through. Unknown values fall back to the default look.
GroupState LookOf(ObjectModifier modifier) {
    switch (modifier) {
        case ObjectModifier::HIDE_OBJECT: return {0.0F, false, false};
        case ObjectModifier::FADE_OUT: return {FADED_OPACITY, false, false};
        case ObjectModifier::DISABLE_INTERACTION: return {1.0F, false, false};
        case ObjectModifier::DEFAULT:
        default: return {1.0F, true, true};
    }
}

}  // namespace

void DictionaryTutorialStateSettings::Set(std::string path, ObjectModifier modifier) {
    // Setting a path whose identifier is already present replaces its modifier, so the last call
    // wins.
    insert_or_assign(UniqueIdentifier<>::FromSceneData(std::move(path)), modifier);
}

void TutorialObject::OnWake() {
    if (GetComponent<GroupVisibility>() == nullptr) return;
    common::logging::Logger::LogError("TutorialObject - {0} already has a group visibility component; "
                                      "the tutorial object cannot modify it",
                                      Object().Path());
    // This flag makes enabling and refreshing return early, so the group that was already there is
    // never altered or destroyed here.
    isDisabled_ = true;
}

void TutorialObject::OnEnabled() {
    if (isDisabled_) return;
    RefreshObject();
    if (const auto events = EventManager::Instance()) {
        events->OnTutorialRefresh.Subscribe(Handler<>::Of(*this, &TutorialObject::RefreshObject));
    }
}

void TutorialObject::OnDisabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnTutorialRefresh.Unsubscribe(Handler<>::Of(*this, &TutorialObject::RefreshObject));
    }
}

void TutorialObject::RefreshObject() {
    if (isDisabled_) return;
    const TutorialState* active = nullptr;
    const ActiveTutorialSource* source = ActiveTutorialSource::Current();
    // With no active tutorial, any look left from an earlier one is undone.
    if (source == nullptr || !source->TryGetActiveTutorialState(active) || active == nullptr) {
        Remove();
        return;
    }
    std::optional<ObjectModifier> setting;
    const SubStateList steps = active->SubStates();
    // Steps without an entry inherit from the nearest earlier one. With three steps and index 5,
    // the start is clamped to 2 and the search runs 2, 1, 0. The guards matter: an empty list
    // would wrap size() - 1, and a negative index would cast to a huge value.
    if (!steps.empty() && active->SubStateIndex >= 0) {
        // Back from the current step (the last one past the end) to the first.
        for (std::size_t i = std::min(static_cast<std::size_t>(active->SubStateIndex), steps.size() - 1) + 1; i-- > 0;) {
            const auto found = connectedStates.find(steps[i]);
            if (found != connectedStates.end()) {
                setting = found->second;
                break;
            }
        }
    }
    // The default entry counts only when no step reached so far has its own.
    if (!setting) {
        const auto found = connectedStates.find(TutorialStateIdentifiers::DEFAULT());
        if (found != connectedStates.end()) setting = found->second;
    }
    if (setting) {
        hasModifiedTutorialState_ = true;
        Apply(*setting);
    } else if (hasModifiedTutorialState_) {
        Remove();
    }
}

bool TutorialObject::IsInteractible() const {
    const GroupVisibility* group = canvasGroup_.Get();
    return group != nullptr && group->IsInteractable();
}

void TutorialObject::Apply(ObjectModifier modifier) {
    GroupVisibility* group = canvasGroup_.Get();
    if (group == nullptr) {
        group = GetComponent<GroupVisibility>();
        if (group == nullptr) group = AddComponent<GroupVisibility>();
        canvasGroup_ = group;
    }
    const GroupState look = LookOf(modifier);
    group->SetOpacity(look.opacity);
    group->SetInteractable(look.interactable);
    group->SetBlocksInput(look.blocksInput);
}

void TutorialObject::Remove() {
    hasModifiedTutorialState_ = false;
    GroupVisibility* group = canvasGroup_.Get();
    if (group == nullptr) return;
    Apply(ObjectModifier::DEFAULT);
    // The handle is cleared before the component is destroyed, so the next Apply looks up or adds
    // a group afresh.
    canvasGroup_.Reset();
    engine::DestroyNow(*group);
}

}  // namespace game::screens::guided_content::tutorial
