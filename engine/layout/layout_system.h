#pragma once
// The engine's layout: one per engine, attached to the frame loop's layout
// step, where it resolves every dirty subtree once per frame.
//
// A pass takes each dirty rectangle's topmost dirty ancestor (or the group
// that places it) and resolves that subtree: first every horizontal
// position and size from the top down, groups before their children, then
// the vertical ones (so a text's height can follow its final width), then
// the world rectangles. Inactive objects are left out; they are resolved
// when they become active. After the pass each component that is a
// RectSizeObserver is told once if its object's size changed.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"

namespace engine {

class StackLayout;

// What the layout asks of a backend: the size of its output in pixels.
class OutputSurface {
public:
    virtual Vector2 OutputSize() const = 0;

protected:
    ~OutputSurface() = default;
};

// Implemented by components that follow their object's size.
class RectSizeObserver {
public:
    // After a pass (or RebuildNow) in which the object's resolved size changed.
    virtual void OnRectSizeChanged() = 0;

protected:
    ~RectSizeObserver() = default;
};

class LayoutSystem final : private FrameSteps {
public:
    // Made through Of (the engine's service slot).
    explicit LayoutSystem(Engine& engine);
    ~LayoutSystem() override;
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    static LayoutSystem& Of(Engine& engine) { return engine.Service<LayoutSystem>(); }

    Engine& GetEngine() const noexcept { return engine_; }
    // The backend's output in pixels when it is an OutputSurface, else the
    // default canvas's reference size.
    Vector2 OutputSize() const;
    // The canvas a root rectangle is placed in (its own, or the default one).
    CanvasMetrics MetricsOf(const LayoutRect& root) const;

    // The frame's pass; also callable between frames.
    void RunPass();
    // Marks dirty every rectangle in the engine's scenes that `select` picks
    // (for what changes under all of them: the output, the fonts).
    void MarkDirtyWhere(const std::function<bool(const LayoutRect&)>& select);
    // Resolves `rect`'s subtree now, from its topmost dirty ancestor or the
    // group that places it, so what is read right after is final.
    void RebuildNow(LayoutRect& rect);

    // The sizes a group reads of `rect` along `axis` (see layout_size.h),
    // from the rectangles as they stand.
    AxisSizes Sizes(LayoutRect& rect, LayoutAxis axis);
    // The enabled group on the object, if any.
    static StackLayout* GroupOn(const SceneObject& object);
    // Whether `parent`'s group places `child`.
    static bool Places(const LayoutRect& parent, const LayoutRect& child);
    // The enabled canvas of a scene root's rectangle; none for others.
    static const Canvas* RootCanvas(const LayoutRect& rect);

private:
    friend class LayoutRect;

    void OnFrameLayout() override { RunPass(); }

    friend class StackLayout;

    void Enqueue(LayoutRect& rect);
    // Sizes, remembered for the rest of one resolution.
    AxisSizes SizesInPass(LayoutRect& rect, LayoutAxis axis);
    // Whether the child takes part in its parent's group; remembered while a
    // resolution runs (a group's sizes may also be asked for between passes).
    bool TakesPartInPass(const LayoutRect& child) const {
        return resolving_ > 0 ? child.InPass(serial_).takesPart : child.TakesPart();
    }
    LayoutRect& TopToResolve(LayoutRect& rect) const;
    void Resolve(LayoutRect& top);
    void ResolveOwn(LayoutRect& rect, LayoutAxis axis);
    void Arrange(LayoutRect& rect, LayoutAxis axis);
    void Place(LayoutRect& rect, Vector2 parentOrigin, Vector2 parentScale);
    void NotifySizeChanges();
    void CheckOutputSize();

    Engine& engine_;
    std::vector<Handle<LayoutRect>> queue_;
    std::vector<Handle<LayoutRect>> sizeChanged_;
    std::uint64_t serial_ = 0;
    int resolving_ = 0;  // resolutions and size queries running
    struct Resolving {
        explicit Resolving(LayoutSystem& system) noexcept : system_(system) { ++system_.resolving_; }
        ~Resolving() { --system_.resolving_; }
        Resolving(const Resolving&) = delete;
        Resolving& operator=(const Resolving&) = delete;
        LayoutSystem& system_;
    };
    Vector2 lastOutput_{};
};

// LayoutSystem::RebuildNow on the rectangle's engine.
void RebuildNow(LayoutRect& rect);

}  // namespace engine
