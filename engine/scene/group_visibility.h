#pragma once
// Group visibility of an object and everything under it: opacity, whether
// it can be interacted with and whether it catches input. The effective
// values combine every enabled group from the object up to its root:
// opacities multiply, the two flags are and-ed.

#include "engine/scene/scene_object.h"

namespace engine {

struct GroupState {
    float opacity = 1.0F;
    bool interactable = true;
    bool blocksInput = true;
};

class GroupVisibility final : public CopyableComponent<GroupVisibility> {
public:
    float Opacity() const noexcept { return opacity_; }
    // Clamped to 0 to 1; NaN reads as 0.
    void SetOpacity(float opacity) noexcept;
    bool IsInteractable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }
    bool BlocksInput() const noexcept { return blocksInput_; }
    void SetBlocksInput(bool blocksInput) noexcept { blocksInput_ = blocksInput; }

    // The combined values for `object` (all defaults without any group).
    static GroupState Effective(const SceneObject& object);

private:
    float opacity_ = 1.0F;
    bool interactable_ = true;
    bool blocksInput_ = true;
};

}  // namespace engine
