#pragma once
// MirrorEffect: draws the graphics on its object mirrored left to right
// across their rectangle's centre while its horizontal flag is on (an arrow
// that points the other way when a panel is open). The top-to-bottom flip is
// VerticalFlipEffect.
//
// Main thread only.

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/mesh.h"
#include "engine/widgets/mesh_modifier.h"

namespace game::toolkit::shapes {

class MirrorEffect final : public engine::CopyableComponent<MirrorEffect, engine::MeshModifier> {
public:
    MirrorEffect() = default;
    MirrorEffect(const MirrorEffect&) = default;

    bool Horizontal() const noexcept { return horizontal_; }
    // A change redraws the graphics.
    void SetHorizontal(bool horizontal);

    void ModifyMesh(engine::Mesh& mesh, const engine::Rect& rect) override;

private:
    bool horizontal_ = false;
};

}  // namespace game::toolkit::shapes
