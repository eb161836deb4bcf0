#pragma once
// A polyline through points given as fractions of its rectangle ((0, 0) its
// lower-left corner, (1, 1) its upper-right one), drawn as one quad per
// segment at a set thickness in the rectangle's units. Fewer than two points
// draw nothing; a segment of no length is left out; points outside 0..1 are
// drawn where they fall. The line follows its rectangle when that moves or
// is resized.
//
// Quad corners, looking from a segment's start to its end: start right,
// start left, end left, end right; first coordinates run along the segment
// (x) and across it (y).
//
// Main thread only.

#include <vector>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/mesh.h"

namespace game::toolkit::charts {

class LineRenderer final : public engine::CopyableComponent<LineRenderer, engine::Graphic> {
public:
    static constexpr float DEFAULT_THICKNESS = 2.0F;

    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    const std::vector<engine::Vector2>& Points() const noexcept { return points_; }
    // An empty list clears the line.
    void SetPoints(std::vector<engine::Vector2> points);
    float Thickness() const noexcept { return thickness_; }
    // Negative (or NaN) thicknesses read as 0.
    void SetThickness(float thickness);

    void AppendDrawEntries(engine::DrawContext& context) const override;

protected:
    void PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const override;

private:
    std::vector<engine::Vector2> points_;
    float thickness_ = DEFAULT_THICKNESS;
};

}  // namespace game::toolkit::charts
