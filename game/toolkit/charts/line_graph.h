#pragma once
// LineGraph: named series of points in the graph's own value space, each
// drawn by a LineRenderer on a child object named after it (made when the
// series is first named) as straight segments between its points, in the
// order they were added. The view window (horizontal and vertical origin and
// size) maps value space onto the graph's rectangle: the origin lands on the
// lower-left corner, origin + size on the upper-right one; points outside
// are drawn where they fall. A view size of 0 draws the series flat on the
// origin's edge.
//
// Points added between StartBatch and EndBatch are drawn once at EndBatch;
// outside a batch each one is drawn as it comes. Changing the view redraws
// every series and relabels the vertical axis.
//
// GraphVerticalAxis: the value labels beside a graph, the first at the
// view's bottom and the last at its top, evenly between, each the value to
// one decimal followed by the axis' suffix.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/charts/line_renderer.h"

namespace game::toolkit::charts {

class GraphVerticalAxis final : public engine::Component {
public:
    // Scene data, bottom to top.
    std::vector<engine::Handle<engine::TextLabel>> labels;

    const std::string& Suffix() const noexcept { return suffix_; }
    void SetSuffix(std::string suffix);
    // Labels the view from `origin` to `origin + size`.
    void Refresh(double origin, double size);

private:
    void Relabel();

    std::string suffix_;
    double origin_ = 0;
    double size_ = 0;
};

class LineGraph final : public engine::Component {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    // Scene data: the look of the series' lines and the optional axis.
    engine::Color lineColor{1.0F, 1.0F, 1.0F, 1.0F};
    float lineThickness = LineRenderer::DEFAULT_THICKNESS;
    engine::Handle<GraphVerticalAxis> verticalAxis;

    // Empties the series `name`, making it when there is none.
    void ClearCategory(const std::string& name);
    // The series' points; empty for a series never named.
    std::vector<Point> Points(const std::string& name) const;
    // The series' line; null for a series never named.
    LineRenderer* Line(const std::string& name) const;

    double HorizontalViewOrigin() const noexcept { return horizontalOrigin_; }
    double HorizontalViewSize() const noexcept { return horizontalSize_; }
    double VerticalViewOrigin() const noexcept { return verticalOrigin_; }
    double VerticalViewSize() const noexcept { return verticalSize_; }
    void SetHorizontalView(double origin, double size);
    void SetVerticalView(double origin, double size);

    void StartBatch() noexcept { batching_ = true; }
    // Adds to the series `name`, making it when there is none.
    void AddPointToCategory(const std::string& name, double x, double y);
    void EndBatch();

private:
    struct Series {
        std::string name;
        std::vector<Point> points;
        engine::Handle<LineRenderer> line;
    };

    Series& Category(const std::string& name);
    const Series* Find(const std::string& name) const;
    void Draw(const Series& series) const;
    void DrawAll() const;

    std::vector<Series> series_;
    double horizontalOrigin_ = 0;
    double horizontalSize_ = 1;
    double verticalOrigin_ = 0;
    double verticalSize_ = 1;
    bool batching_ = false;
};

}  // namespace game::toolkit::charts
