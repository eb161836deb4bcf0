#pragma once
// A component that changes the vertices of the graphics on its object.
//
// An image with an enabled modifier draws a mesh in place of its rectangle
// or image: its quad, in the corner order of Graphic::QuadCorner, goes
// through every enabled modifier of the object in component order. Other
// mesh graphics (circles, lines, particles) hand their own vertices to the
// modifiers the same way. Text labels do not.
//
// The mesh is built again only when the graphic, its rectangle or a
// modifier changed since it was last built (a modifier was enabled,
// disabled, added or removed, or called SetVerticesDirty).

#include <cstdint>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/mesh.h"

namespace engine {

class MeshModifier : public Component {
public:
    ~MeshModifier() override = default;

    // Changes `mesh` in place: what the graphic and the modifiers before
    // this one built, in the graphic's local space (graphic.h). `rect` is
    // the graphic's rectangle in that space. It must not add or remove
    // components.
    virtual void ModifyMesh(Mesh& mesh, const Rect& rect) = 0;

    // The graphics on the object build their meshes again in the next frame;
    // a modifier calls it when a setting changed.
    void SetVerticesDirty() noexcept;
    // Differs after every change.
    std::uint64_t Version() const noexcept { return version_; }

protected:
    MeshModifier();
    // A copy is a modifier of its own.
    MeshModifier(const MeshModifier& other);

private:
    std::uint64_t version_;
};

// A number never handed out before, for versions of meshes and their makers.
std::uint64_t NextMeshVersion() noexcept;

}  // namespace engine
