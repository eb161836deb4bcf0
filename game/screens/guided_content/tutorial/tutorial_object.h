#pragma once
// TutorialObject: a component that changes how its screen element looks and
// reacts while certain tutorial steps are current: hidden, faded or locked,
// so that the user's attention stays on the highlighted step.
//
// `connectedStates` maps a step to a setting; the key DEFAULT gives the
// setting for any active loop. With an active loop (ActiveTutorialSource),
// the setting is that of the latest step, from the current one back to the
// first, that has one, else the DEFAULT entry: a setting made for one step
// holds for the steps after it. While a setting applies, the object adds a
// GroupVisibility to its element and sets it:
//
//   modifier              opacity  interactable  blocks input
//   DEFAULT               1        yes           yes
//   HIDE_OBJECT           0        no            no
//   FADE_OUT              0.5      no            no
//   DISABLE_INTERACTION   1        no            no
//
// Without an active loop, or once no setting applies any more, the group is
// set back to DEFAULT and removed; an element that never had a setting is
// left alone. Settings are applied when the element is shown and at every
// OnTutorialRefresh of the event manager while it is shown.
//
// An element that already has a GroupVisibility when the object wakes is
// not the object's to change: it logs one ERROR with the element's path and
// does nothing from then on.
//
// Main thread only.

#include <string>

#include "game/framework/core/identifiers/unique_identifier.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::screens::guided_content::tutorial {

enum class ObjectModifier : int { DEFAULT = 0, HIDE_OBJECT = 1, FADE_OUT = 2, DISABLE_INTERACTION = 3 };

// Steps to settings, as scene data holds them.
class DictionaryTutorialStateSettings
    : public framework::core::identifiers::UniqueSerializableDictionaryBase<ObjectModifier> {
public:
    using UniqueSerializableDictionaryBase::UniqueSerializableDictionaryBase;

    // The step named by its dotted path
    // ("TutorialStateIdentifiers.ExplainHome.HOME_GENERIC"); a later entry of
    // the same step replaces the earlier one.
    void Set(std::string path, ObjectModifier modifier);
};

class TutorialObject final : public engine::CopyableComponent<TutorialObject> {
public:
    DictionaryTutorialStateSettings connectedStates;

    // Applies the setting of the current step (see the top).
    void RefreshObject();
    // The group exists and is interactable.
    bool IsInteractible() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Apply(ObjectModifier modifier);
    void Remove();

    engine::Handle<engine::GroupVisibility> canvasGroup_;
    bool isDisabled_ = false;
    bool hasModifiedTutorialState_ = false;
};

}  // namespace game::screens::guided_content::tutorial
