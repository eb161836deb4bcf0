#include "engine/layout/canvas.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "platform/errors/errors.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> orderVersion{0};

void OrderChanged() noexcept { orderVersion.fetch_add(1, std::memory_order_relaxed); }

int SortOrderOf(const SceneObject& root) {
    const Canvas* canvas = root.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsEnabled() ? canvas->SortOrder() : 0;
}

}  // namespace

std::uint64_t Canvas::OrderVersion() noexcept { return orderVersion.load(std::memory_order_relaxed); }

void Canvas::SetSortOrder(int order) noexcept {
    if (sortOrder_ == order) return;
    sortOrder_ = order;
    OrderChanged();
}

std::vector<SceneObject*> RootsInDrawingOrder(const Engine& engine) {
    std::vector<std::pair<int, SceneObject*>> keyed;
    bool sorted = true;
    for (Scene* scene : engine.Scenes()) {
        for (SceneObject* root : scene->Roots()) {
            const int order = SortOrderOf(*root);
            if (!keyed.empty() && order < keyed.back().first) sorted = false;
            keyed.emplace_back(order, root);
        }
    }
    if (!sorted) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<SceneObject*> roots;
    roots.reserve(keyed.size());
    for (const auto& entry : keyed) roots.push_back(entry.second);
    return roots;
}

CanvasMetrics CanvasMetrics::For(Vector2 reference, Vector2 output) noexcept {
    if (output.x <= 0.0F || output.y <= 0.0F) return {1.0F, reference};
    const float scale = output.x / reference.x;
    return {scale, {reference.x, output.y / scale}};
}

void Canvas::SetReferenceSize(Vector2 size) {
    if (!(size.x > 0.0F) || !(size.y > 0.0F)) {
        throw platform::errors::MakeArgumentOutOfRangeError("size", "A canvas's reference size must be above zero.");
    }
    if (referenceSize_ == size) return;
    referenceSize_ = size;
    if (!IsDestroyed()) LayoutRect::On(Object()).MarkDirty();
}

float Canvas::ScaleFactor() const {
    return CanvasMetrics::For(referenceSize_, LayoutSystem::Of(GetEngine()).OutputSize()).scale;
}

Vector2 Canvas::Size() const {
    return CanvasMetrics::For(referenceSize_, LayoutSystem::Of(GetEngine()).OutputSize()).size;
}

Vector2 Canvas::ToCanvasPoint(Vector2 pixel) const {
    const CanvasMetrics metrics = CanvasMetrics::For(referenceSize_, LayoutSystem::Of(GetEngine()).OutputSize());
    return {pixel.x / metrics.scale, metrics.size.y - pixel.y / metrics.scale};
}

Vector2 Canvas::ToPixelPoint(Vector2 point) const {
    const CanvasMetrics metrics = CanvasMetrics::For(referenceSize_, LayoutSystem::Of(GetEngine()).OutputSize());
    return {point.x * metrics.scale, (metrics.size.y - point.y) * metrics.scale};
}

void Canvas::OnWake() { LayoutRect::On(Object()); }
void Canvas::OnEnabled() {
    LayoutRect::On(Object()).MarkDirty();
    if (sortOrder_ != 0) OrderChanged();
}
void Canvas::OnDisabled() {
    if (LayoutRect* rect = Object().GetComponent<LayoutRect>()) rect->MarkDirty();
    if (sortOrder_ != 0) OrderChanged();
}

}  // namespace engine
