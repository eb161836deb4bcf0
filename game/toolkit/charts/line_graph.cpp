/*
 * Keeps each named series in value space and projects it into fractions of the view window, which
 * its line renderer then scales to the rectangle. Writes look a series up by name and make it when
 * absent; the const reads only search. Since the stored points stay unscaled, a view change
 * projects them afresh and no rounding builds up. Batching holds back only the drawing of added
 * points: clearing a series or changing the view draws at once.
 */
#include "game/toolkit/charts/line_graph.h"

#include <cmath>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "platform/text/number_text.h"

namespace game::toolkit::charts {
namespace {

// Subtracts and divides in double and narrows last, so large values close together stay apart.
// With origin -2 and size 8, the value 2 gives 0.5.
float Fraction(double value, double origin, double size) {
    return size == 0 ? 0.0F : static_cast<float>((value - origin) / size);
}

std::string Label(double value) {
    double rounded = std::round(value * 10.0) / 10.0;
    if (rounded == 0) rounded = 0;  // no "-0"
    return platform::text::FormatDouble(rounded);
}

}  // namespace

void GraphVerticalAxis::SetSuffix(std::string suffix) {
    suffix_ = std::move(suffix);
    Relabel();
}

void GraphVerticalAxis::Refresh(double origin, double size) {
    origin_ = origin;
    size_ = size;
    Relabel();
}

void GraphVerticalAxis::Relabel() {
    const std::size_t count = labels.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::TextLabel* label = labels[i].Get();
        if (label == nullptr) continue;
        // A lone label shows the origin, which avoids 0 / 0. A null label is skipped but keeps its
        // place, so the others' values don't shift.
        const double share = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        label->SetText(Label(origin_ + size_ * share) + suffix_);
    }
}

void LineGraph::ClearCategory(const std::string& name) {
    Series& series = Category(name);
    series.points.clear();
    Draw(series);
}

std::vector<LineGraph::Point> LineGraph::Points(const std::string& name) const {
    const Series* series = Find(name);
    return series != nullptr ? series->points : std::vector<Point>{};
}

LineRenderer* LineGraph::Line(const std::string& name) const {
    const Series* series = Find(name);
    return series != nullptr ? series->line.Get() : nullptr;
}

void LineGraph::SetHorizontalView(double origin, double size) {
    horizontalOrigin_ = origin;
    horizontalSize_ = size;
    DrawAll();
}

void LineGraph::SetVerticalView(double origin, double size) {
    verticalOrigin_ = origin;
    verticalSize_ = size;
    DrawAll();
    if (GraphVerticalAxis* axis = verticalAxis.Get()) axis->Refresh(origin, size);
}

void LineGraph::AddPointToCategory(const std::string& name, double x, double y) {
    Series& series = Category(name);
    series.points.push_back({x, y});
    if (!batching_) Draw(series);
}

void LineGraph::EndBatch() {
    batching_ = false;
    DrawAll();
}

// The reference points into series_, so making another series may invalidate it.
LineGraph::Series& LineGraph::Category(const std::string& name) {
    for (Series& series : series_) {
        if (series.name == name) return series;
    }
    engine::SceneObject& child = Object().CreateChild(name);
    // Filling the graph's rectangle makes fractions of the line's rectangle equal fractions of the
    // graph's.
    engine::LayoutRect::On(child).FillParent();
    auto& line = *child.AddComponent<LineRenderer>();
    // Colour and thickness are copied here once; later changes to the graph's fields don't reach
    // existing lines.
    line.SetColor(lineColor);
    line.SetThickness(lineThickness);
    line.SetHitTarget(false);
    series_.push_back({name, {}, engine::Handle<LineRenderer>(line)});
    return series_.back();
}

const LineGraph::Series* LineGraph::Find(const std::string& name) const {
    for (const Series& series : series_) {
        if (series.name == name) return &series;
    }
    return nullptr;
}

void LineGraph::Draw(const Series& series) const {
    LineRenderer* line = series.line.Get();
    if (line == nullptr) return;
    std::vector<engine::Vector2> points;
    points.reserve(series.points.size());
    for (const Point& point : series.points) {
        points.push_back({Fraction(point.x, horizontalOrigin_, horizontalSize_),
                          Fraction(point.y, verticalOrigin_, verticalSize_)});
    }
    line->SetPoints(std::move(points));
}

void LineGraph::DrawAll() const {
    for (const Series& series : series_) Draw(series);
}

}  // namespace game::toolkit::charts
