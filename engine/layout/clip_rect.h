#pragma once
// A rectangular mask: what lies below the object (the object included) is
// drawn only inside its rectangle, and pointer input outside it does not
// reach that subtree. Nested masks clip to their common part.

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ClipRect final : public CopyableComponent<ClipRect> {
public:
    // Outside this mask's resolved world rectangle.
    bool IsClippedOut(Vector2 worldPoint) const;

protected:
    void OnWake() override;
};

// Whether an enabled mask on `object` or one of its ancestors hides the world point.
bool IsClippedOut(const SceneObject& object, Vector2 worldPoint);

}  // namespace engine
