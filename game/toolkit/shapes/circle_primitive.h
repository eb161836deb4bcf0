#pragma once
// A circle drawn as segment quads: a ring, or with the fill flag a disc of
// wedges, over the fill percent of its turn.
//
// Geometry, in the rectangle's units around its pivot (y up): the outer
// radius is the pivot's x times the width (half the width for the default
// centred pivot) and the inner radius is that less the thickness; with the
// fill flag the inner corners sit at the centre. Each segment is one quad of
// four vertices, corners in this order: previous outer, next outer, next
// inner, previous inner; quads follow in segment order, clockwise.
// - By default n segments start straight below the centre, each spanning
//   the fill percent of 360 / n degrees; first coordinates are the corner's
//   position over the rectangle's size, offset by one half.
// - Fixed to segments, whole segments of 360 / n degrees starting straight
//   above the centre: (fill percent x (n + 1)) / 100 steps, one quad for
//   each step after the first; each quad's first coordinates are (0, 1),
//   (1, 1), (1, 0), (0, 0).
// Every vertex takes the graphic's colour. Fewer than 3 segments draw as 3,
// a fill percent of 0 draws nothing and a negative thickness reads as 0.
// A changed setting redraws the circle in the next frame.
//
// Subclasses override PopulateMesh (calling this one, or BuildSegments for
// a count of their own, first) to colour the segments' vertices: vertex i
// belongs to segment i / 4.
//
// Main thread only.

#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/mesh.h"

namespace game::toolkit::shapes {

class CirclePrimitive : public engine::CopyableComponent<CirclePrimitive, engine::Graphic> {
public:
    static constexpr int MIN_SEGMENTS = 3;
    static constexpr int DEFAULT_SEGMENTS = 36;
    static constexpr float DEFAULT_THICKNESS = 5.0F;

    CirclePrimitive() = default;
    CirclePrimitive(const CirclePrimitive&) = default;

    // As set; drawn as at least MIN_SEGMENTS.
    int SegmentCount() const noexcept { return segments_; }
    void SetSegmentCount(int segments);
    int FillPercent() const noexcept { return fillPercent_; }
    // Clamped to 0 to 100.
    void SetFillPercent(int percent);
    bool IsFixedToSegments() const noexcept { return fixedToSegments_; }
    void SetFixedToSegments(bool fixed);
    // Wedges to the centre instead of a ring (on by default).
    bool IsFilled() const noexcept { return fill_; }
    void SetFill(bool fill);
    float Thickness() const noexcept { return thickness_; }
    // Negative (or NaN) thicknesses read as 0.
    void SetThickness(float thickness);

    void AppendDrawEntries(engine::DrawContext& context) const override;

protected:
    // Builds the segment quads (see above).
    void PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const override;
    // The same quads for exactly `segments` segments (nothing below 1), for
    // graphics whose segments stand for something and must not become 3.
    void BuildSegments(engine::Mesh& mesh, const engine::LayoutRect& rect, int segments) const;

private:
    int segments_ = DEFAULT_SEGMENTS;
    int fillPercent_ = 100;
    bool fixedToSegments_ = false;
    bool fill_ = true;
    float thickness_ = DEFAULT_THICKNESS;
};

}  // namespace game::toolkit::shapes
