#pragma once
// The base of what draws: a colour and whether pointer input can hit it.
// A graphic makes sure its object has a LayoutRect.
//
// Graphics that draw meshes (mesh.h) build them through AppendMesh, which
// keeps the last mesh until the graphic (SetVerticesDirty, a new colour),
// its rectangle or a modifier on its object (mesh_modifier.h) changes.
// Meshes are built, and modified, in the graphic's local space: its
// rectangle's units with the origin at its pivot, y up; the draw list gets
// them in world space.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/mesh.h"

namespace engine {

class LayoutRect;
class MeshModifier;

class Graphic : public Component, public PointerHitTarget {
public:
    // The corners of a graphic's quad, in the order its mesh holds them.
    enum QuadCorner { LOWER_LEFT = 0, UPPER_LEFT = 1, UPPER_RIGHT = 2, LOWER_RIGHT = 3 };

    ~Graphic() override;

    const Color& GetColor() const noexcept { return color_; }
    void SetColor(const Color& color) noexcept;
    // Whether pointer input stops here (true by default).
    bool IsHitTarget() const noexcept override { return hitTarget_; }
    void SetHitTarget(bool hitTarget) noexcept { hitTarget_ = hitTarget; }

    // Appends what the graphic draws this frame.
    virtual void AppendDrawEntries(DrawContext& context) const = 0;

    // Its mesh, if it draws one, is built again in the next frame.
    void SetVerticesDirty() noexcept;

protected:
    Graphic();
    // A copy builds its own mesh.
    Graphic(const Graphic& other);

    void OnWake() override;
    // Its natural size changed: the layout asks again.
    void MarkLayoutDirty();

    // Whether an enabled mesh modifier is on the object.
    bool HasMeshModifier() const;
    // Appends the graphic's mesh: PopulateMesh, then the enabled modifiers
    // in component order, built again only after a change; textured by
    // `sprite` when given. Nothing for a mesh without triangles or without
    // a visible vertex.
    void AppendMesh(DrawContext& context, std::shared_ptr<const SpriteImage> sprite = nullptr,
                    const std::string& spriteName = {}) const;
    // The graphic's own vertices in local space: by default the quad of its
    // rectangle (LocalRect) in its colour, corners in QuadCorner order with
    // first coordinates from (0, 0) to (1, 1).
    virtual void PopulateMesh(Mesh& mesh, const LayoutRect& rect) const;
    // The rectangle in local space: its lower-left corner at minus the
    // pivot times the size.
    static Rect LocalRect(const LayoutRect& rect) noexcept;

private:
    struct MeshCache;

    // The modifiers on the object, found again when the engine's structure changed.
    const std::vector<MeshModifier*>& Modifiers() const;

    Color color_;
    bool hitTarget_ = true;
    std::uint64_t version_;
    mutable std::unique_ptr<MeshCache> mesh_;
    mutable std::uint64_t modifiersFound_ = ~std::uint64_t{0};
    mutable std::vector<MeshModifier*> modifiers_;
};

}  // namespace engine
