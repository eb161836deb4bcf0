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

#include "platform/engine/layout/geometry.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/draw_list.h"
#include "platform/engine/widgets/graphic.h"
#include "platform/engine/widgets/mesh.h"

namespace game::toolkit::charts {

class LineRenderer final : public platform::engine::CopyableComponent<LineRenderer, platform::engine::Graphic> {
public:
    static constexpr float DEFAULT_THICKNESS = 2.0F;

    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    const std::vector<platform::engine::Vector2>& Points() const noexcept { return points_; }
    // An empty list clears the line.
    void SetPoints(std::vector<platform::engine::Vector2> points);
    float Thickness() const noexcept { return thickness_; }
    // Negative (or NaN) thicknesses read as 0.
    void SetThickness(float thickness);

    void AppendDrawEntries(platform::engine::DrawContext& context) const override;

protected:
    void PopulateMesh(platform::engine::Mesh& mesh, const platform::engine::LayoutRect& rect) const override;

private:
    std::vector<platform::engine::Vector2> points_;
    float thickness_ = DEFAULT_THICKNESS;
};

}  // namespace game::toolkit::charts
