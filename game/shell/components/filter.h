#pragma once
// Filter<T>: shows the objects listed for one value of T and hides the other
// listed objects, as a state filter on a row or a dialog does (the elements
// of a friend row per match state, a group's buttons per member type).
//
// `elements` is scene data: each an object and the values it is listed for;
// an object may be listed in several elements. An object is shown exactly
// when some element lists it for the current value; a value that no element
// lists hides them all. SetType re-applies only when the value changes (the
// first call applies whatever the value); UpdateElements(true) re-applies
// always, for when something else showed or hid the objects meanwhile.
//
// The typed filters of the views are aliases:
//   using FriendMatchStateFilter = Filter<FriendMatchState>;
//
// Main thread only.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::shell::components {

template <class T>
class Filter final : public ::engine::CopyableComponent<Filter<T>> {
public:
    struct Element {
        ::engine::Handle<::engine::SceneObject> object;
        std::vector<T> values;
    };

    // Scene field.
    std::vector<Element> elements;

    T CurrentType() const { return current_; }

    void SetType(T value) {
        if (applied_ && value == current_) return;
        current_ = std::move(value);
        Apply();
    }
    // The typed filters' name for SetType.
    void SetValue(T value) { SetType(std::move(value)); }

    // Applies the current value when forced or when nothing was applied yet.
    void UpdateElements(bool force) {
        if (force || !applied_) Apply();
    }

private:
    void Apply() {
        std::vector<::engine::SceneObject*> shown;
        for (const Element& element : elements) {
            if (element.object && std::find(element.values.begin(), element.values.end(), current_) !=
                                      element.values.end()) {
                shown.push_back(element.object.Get());
            }
        }
        for (const Element& element : elements) {
            ::engine::SceneObject* object = element.object.Get();
            if (object == nullptr) continue;
            object->SetActive(std::find(shown.begin(), shown.end(), object) != shown.end());
        }
        applied_ = true;
    }

    T current_{};
    bool applied_ = false;
};

}  // namespace game::shell::components
