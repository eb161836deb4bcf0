#pragma once
// The canvas of a root object: a reference size (a phone held upright by
// default) scaled to the backend's output so that the width stays the
// reference width; the height follows the output's shape. The root's
// rectangle is the whole canvas, whatever its own fields say.
//
// A canvas on an object that is not a scene root has no effect. A root
// without a canvas is placed in a canvas of the default reference size.
//
// Drawing order across scenes: roots whose enabled canvas has a higher sort
// order are drawn, and hit by the pointer, above those with a lower one,
// whatever their scenes; a root without a canvas counts as 0, and roots of
// one order keep the order of their scenes' loading and of the roots.

#include <cstdint>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Canvas final : public CopyableComponent<Canvas> {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_SIZE{360.0F, 640.0F};

    int SortOrder() const noexcept { return sortOrder_; }
    void SetSortOrder(int order) noexcept;
    // Changes whenever any canvas's sort order or enabled state changes, so
    // a kept view of the drawing order can tell that it is stale.
    static std::uint64_t OrderVersion() noexcept;

    Vector2 ReferenceSize() const noexcept { return referenceSize_; }
    // ArgumentError for a width or height not above zero.
    void SetReferenceSize(Vector2 size);

    // Pixels per canvas unit, and the canvas's size in its units.
    float ScaleFactor() const;
    Vector2 Size() const;
    // A backend's pixel position (y down from the top-left corner) in canvas
    // units (y up from the lower-left corner), and back.
    Vector2 ToCanvasPoint(Vector2 pixel) const;
    Vector2 ToPixelPoint(Vector2 point) const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector2 referenceSize_ = DEFAULT_REFERENCE_SIZE;
    int sortOrder_ = 0;
};

class Engine;

// The roots of every scene of the engine in drawing order (see above).
std::vector<SceneObject*> RootsInDrawingOrder(const Engine& engine);

// The scale and size of a canvas of `reference` size on an output of
// `output` pixels.
struct CanvasMetrics {
    float scale = 1.0F;
    Vector2 size = Canvas::DEFAULT_REFERENCE_SIZE;

    static CanvasMetrics For(Vector2 reference, Vector2 output) noexcept;
};

}  // namespace engine
