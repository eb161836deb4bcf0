/*
 * Holds what graphics share: their colour, their link to the layout and a cached mesh for those
 * that draw triangles. Setters stamp a graphic or modifier with a fresh version number, and
 * AppendMesh compares the stamps and the rectangle with those of the last build to decide whether
 * to build again. A build runs in a fixed order: PopulateMesh, then the enabled modifiers, both in
 * local space, then the move to world space.
 */
#include "engine/widgets/graphic.h"

#include <atomic>
#include <utility>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/mesh_modifier.h"

namespace engine {

// Counting starts at 1, so the 0 in a new MeshCache matches no graphic. Relaxed order is enough
// because only the uniqueness of the numbers matters.
std::uint64_t NextMeshVersion() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

MeshModifier::MeshModifier() : version_(NextMeshVersion()) {}

MeshModifier::MeshModifier(const MeshModifier& other) : Component(other), version_(NextMeshVersion()) {}

void MeshModifier::SetVerticesDirty() noexcept { version_ = NextMeshVersion(); }

// What the last mesh was built from. Versions are never reused, so a
// modifier destroyed and another made at its address still differ.
struct Graphic::MeshCache {
    std::shared_ptr<Mesh> mesh;
    std::uint64_t graphicVersion = 0;
    Rect worldRect;
    Vector2 pivot;
    Vector2 scale;
    std::vector<std::pair<const MeshModifier*, std::uint64_t>> modifiers;
    bool visible = false;
};

Graphic::Graphic() : version_(NextMeshVersion()) {}

// The cached mesh and the modifier list are left out, since they belong to the other graphic's
// object.
Graphic::Graphic(const Graphic& other)
    : Component(other), color_(other.color_), hitTarget_(other.hitTarget_), version_(NextMeshVersion()) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) noexcept {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() noexcept { version_ = NextMeshVersion(); }

void Graphic::OnWake() {
    LayoutRect::On(Object());
    DrawSystem::Of(GetEngine());
}

void Graphic::MarkLayoutDirty() {
    if (IsDestroyed()) return;
    if (LayoutRect* rect = GetComponent<LayoutRect>()) rect->MarkDirty();
}

// The list is kept until the structure version moves; the initial all-ones value makes the first
// call gather it. Disabled modifiers stay in it, so callers test IsEnabled themselves.
const std::vector<MeshModifier*>& Graphic::Modifiers() const {
    const std::uint64_t version = GetEngine().StructureVersion();
    if (modifiersFound_ != version) {
        modifiers_.clear();
        Object().ForEachComponent<MeshModifier>([this](MeshModifier& modifier) { modifiers_.push_back(&modifier); });
        modifiersFound_ = version;
    }
    return modifiers_;
}

bool Graphic::HasMeshModifier() const {
    for (const MeshModifier* modifier : Modifiers()) {
        if (!modifier->IsDestroyed() && modifier->IsEnabled()) return true;
    }
    return false;
}

// A 100 x 50 rectangle with pivot (0.5, 0.5) gets its corner at (-50, -25).
Rect Graphic::LocalRect(const LayoutRect& rect) noexcept {
    const Vector2 size{rect.Width(), rect.Height()};
    const Vector2 corner = Vector2{} - rect.Pivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

void Graphic::PopulateMesh(Mesh& mesh, const LayoutRect& rect) const {
    const Rect local = LocalRect(rect);
    const auto corner = [&](float x, float y, float u, float v) {
        MeshVertex vertex;
        vertex.position = {x, y};
        vertex.color = color_;
        vertex.uv0 = {u, v, 0.0F, 0.0F};
        return vertex;
    };
    mesh.AddQuad(corner(local.x, local.y, 0, 0), corner(local.x, local.YMax(), 0, 1),
                 corner(local.XMax(), local.YMax(), 1, 1), corner(local.XMax(), local.y, 1, 0));
}

void Graphic::AppendMesh(DrawContext& context, std::shared_ptr<const SpriteImage> sprite,
                         const std::string& spriteName) const {
    const LayoutRect& rect = context.Rect();
    if (!mesh_) mesh_ = std::make_unique<MeshCache>();
    MeshCache& cache = *mesh_;
    bool stale = !cache.mesh || cache.graphicVersion != version_ || !(cache.worldRect == rect.WorldRect()) ||
                 !(cache.pivot == rect.PivotWorldPosition()) || !(cache.scale == rect.WorldScale());
    const std::vector<MeshModifier*>& modifiers = Modifiers();
    std::size_t enabled = 0;
    for (const MeshModifier* modifier : modifiers) {
        if (modifier->IsDestroyed() || !modifier->IsEnabled()) continue;
        // The enabled modifiers must match the cached ones in order, identity and version, so
        // enabling, reordering or changing one forces a build.
        if (enabled >= cache.modifiers.size() || cache.modifiers[enabled].first != modifier ||
            cache.modifiers[enabled].second != modifier->Version()) {
            stale = true;
        }
        ++enabled;
    }
    // Catches a modifier gone from the end: with A and B cached and only A left, the loop finds no
    // difference.
    if (enabled != cache.modifiers.size()) stale = true;
    if (stale) {
        // The last frame's list may still hold the old mesh: never change it in place then.
        if (!cache.mesh || cache.mesh.use_count() > 1) {
            cache.mesh = std::make_shared<Mesh>();
        } else {
            cache.mesh->Clear();
        }
        PopulateMesh(*cache.mesh, rect);
        const Rect local = LocalRect(rect);
        cache.modifiers.clear();
        for (MeshModifier* modifier : modifiers) {
            if (modifier->IsDestroyed() || !modifier->IsEnabled()) continue;
            modifier->ModifyMesh(*cache.mesh, local);
            // The version is read after ModifyMesh, so a modifier that marks itself dirty while
            // working does not force a build next frame.
            cache.modifiers.emplace_back(modifier, modifier->Version());
        }
        const Vector2 pivot = rect.PivotWorldPosition();
        const Vector2 scale = rect.WorldScale();
        cache.visible = false;
        for (MeshVertex& vertex : cache.mesh->vertices) {
            // Done last, because modifiers expect local units. With pivot (100, 50) and scale 2,
            // the vertex (-50, -25) lands on (0, 0).
            vertex.position = pivot + vertex.position * scale;
            if (vertex.color.a > 0.0F) cache.visible = true;
        }
        cache.graphicVersion = version_;
        cache.worldRect = rect.WorldRect();
        cache.pivot = pivot;
        cache.scale = scale;
    }
    if (cache.mesh->Empty() || !cache.visible) return;
    // The colour is already in the vertices, so the tint is white. Add puts the group opacity into
    // it, and a fade therefore needs no new mesh.
    if (DrawEntry* entry = context.Add(DrawEntry::Kind::MESH, rect.WorldRect(), Color{})) {
        entry->mesh = cache.mesh;
        entry->image = std::move(sprite);
        entry->spriteName = spriteName;
    }
}

}  // namespace engine
