#pragma once
// VerticalFlipEffect: mirrors the graphics on its object top to bottom inside
// their own rectangle (an arrow pointing up points down), while enabled.
// The texture coordinates and colours go with their vertices.
//
// Main thread only.

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/mesh.h"
#include "engine/widgets/mesh_modifier.h"

namespace game::toolkit::shapes {

class VerticalFlipEffect final : public engine::CopyableComponent<VerticalFlipEffect, engine::MeshModifier> {
public:
    void ModifyMesh(engine::Mesh& mesh, const engine::Rect& rect) override;
};

}  // namespace game::toolkit::shapes
