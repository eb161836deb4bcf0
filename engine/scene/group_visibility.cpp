/*
 * Folds the groups on an object and its ancestors into one state: two enabled groups of opacity
 * 0.5 give 0.25.
 */
#include "engine/scene/group_visibility.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GroupVisibility::SetOpacity(float opacity) noexcept {
    // std::clamp hands NaN back unchanged, and one NaN would spoil the product for everything
    // below.
    opacity_ = std::isnan(opacity) ? 0.0F : std::clamp(opacity, 0.0F, 1.0F);
}

GroupState GroupVisibility::Effective(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        at->ForEachComponent<GroupVisibility>([&state](const GroupVisibility& group) {
            if (!group.IsEnabled()) return;
            state.opacity *= group.opacity_;
            state.interactable = state.interactable && group.interactable_;
            state.blocksInput = state.blocksInput && group.blocksInput_;
        });
    }
    return state;
}

}  // namespace engine
