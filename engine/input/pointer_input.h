#pragma once
// Pointer input over the scene tree: hit-testing and the dispatch of pointer
// events (pointer_events.h), one per engine. The window backend reports its
// mouse and touches here; tests report through the test kit's Pointer.
//
// Hit-testing finds the topmost hit target in drawing order (the last drawn
// wins) whose rectangle holds the point. Objects inactive in the hierarchy,
// objects under a group that does not catch input, points a mask clips out
// and objects the filter refuses are passed over. Under a group that is not
// interactable the object still takes the point, but nothing there or above
// it receives events. Like drawing, it reads the tree as the frame's layout
// left it: the hit targets are gathered once per frame, at the first test.
//
// Dispatch, one pointer at a time (another is ignored until the first lifts):
// - down goes to the nearest down handler of the hit object;
// - moving past the drag threshold begins a drag on the nearest drag handler
//   of the pressed hit object (begin drag, then drag); while dragging, drag
//   events go to the dragged object, and enter and exit to the objects the
//   pointer crosses;
// - up goes to the nearest up handler of the pressed hit object; without a
//   drag, a click goes to the pressed click handler when the pointer is
//   released over it; after a drag, a drop goes to the nearest drop handler
//   under the pointer and end drag to the dragged object.
// A dragged object that is destroyed ends the drag: nothing more goes to it,
// no drop follows and no click.
//
// While input is blocked (BlockInput) new presses are ignored for their whole
// gesture, even when the block ends before the release; a gesture already in
// progress goes on to its end.
//
// Pressed is raised for each press that is not ignored, before its down
// event, with the object that takes the press's events (null for none): text
// entry moves its focus there.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/layout/geometry.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/signal.h"

namespace engine {

class ClipRect;
class GroupVisibility;
class LayoutRect;

// What a backend reports, in canvas units.
class PointerListener {
public:
    virtual void PointerDown(int pointerId, Vector2 position) = 0;
    virtual void PointerMove(int pointerId, Vector2 position) = 0;
    virtual void PointerUp(int pointerId, Vector2 position) = 0;

protected:
    ~PointerListener() = default;
};

// A backend that reports pointers to a listener (none stops it).
class PointerSource {
public:
    virtual void SetPointerListener(PointerListener* listener) = 0;

protected:
    ~PointerSource() = default;
};

// Holds input blocked until released or destroyed.
class InputBlock {
public:
    InputBlock() = default;
    InputBlock(InputBlock&& other) noexcept : count_(std::move(other.count_)) {}
    InputBlock& operator=(InputBlock&& other) noexcept;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { Release(); }

    void Release() noexcept;
    bool IsHolding() const noexcept { return !count_.expired(); }

private:
    friend class PointerInput;
    explicit InputBlock(std::weak_ptr<int> count) : count_(std::move(count)) {}

    std::weak_ptr<int> count_;
};

struct PointerHit {
    SceneObject* object = nullptr;
    // False under a group that is not interactable: the hit takes no events.
    bool interactable = false;
};

class PointerInput final : public PointerListener {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0F;

    // Made through Of (the engine's service slot); listens to the backend
    // when it is a PointerSource. The application makes it at start-up.
    explicit PointerInput(Engine& engine);
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    static PointerInput& Of(Engine& engine) { return engine.Service<PointerInput>(); }

    void PointerDown(int pointerId, Vector2 position) override;
    void PointerMove(int pointerId, Vector2 position) override;
    void PointerUp(int pointerId, Vector2 position) override;

    PointerHit HitTest(Vector2 point) const;

    [[nodiscard]] InputBlock BlockInput();
    bool IsBlocked() const noexcept { return *blocks_ > 0; }

    // Refuses hit objects (false passes the object over); none accepts all.
    // The tutorial highlighter lets only its target through with one.
    using Filter = std::function<bool(const SceneObject& object, Vector2 point)>;
    void SetFilter(Filter filter) { filter_ = std::move(filter); }

    float DragThreshold() const noexcept { return dragThreshold_; }
    void SetDragThreshold(float threshold) noexcept { dragThreshold_ = threshold; }
    // A pointer is down.
    bool IsPressed() const noexcept { return gesture_.has_value(); }
    Signal<SceneObject*>& Pressed() noexcept { return pressed_; }

private:
    struct Gesture {
        PointerEventData data;
        bool blocked = false;
        bool dragging = false;
        bool dragEnded = false;
        Handle<SceneObject> pressHit;
        Handle<SceneObject> clickTarget;
        Handle<SceneObject> dragTarget;
        Handle<SceneObject> hovered;
    };

    struct Target {
        std::size_t node;  // in nodes_
        Rect rect;
        std::optional<Rect> clip;
        bool interactable;
    };
    // One object that catches input, in drawing order, with the bounds of
    // the targets in its subtree, so a test passes over subtrees that
    // cannot hold the point.
    struct Span {
        float minX, minY, maxX, maxY;  // none: +inf, +inf, -inf, -inf
        std::size_t end;               // one past its last descendant's span
        std::size_t target;            // its own in targets_, or NO_TARGET
        bool MayHold(Vector2 p) const noexcept { return p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY; }
    };
    static constexpr std::size_t NO_TARGET = ~std::size_t{0};
    // What the enclosing objects pass down while gathering.
    struct Level {
        std::size_t end;  // in nodes_
        bool interactable;
        std::optional<Rect> clip;
        std::size_t span;
    };
    // One object of the tree in drawing order, with what hit-testing reads of
    // it; kept until the engine's structure changes.
    struct Node {
        SceneObject* object;
        Handle<SceneObject> handle;
        const LayoutRect* rect;
        std::vector<const GroupVisibility*> groups;
        std::vector<const ClipRect*> clips;
        std::vector<std::pair<const Component*, const PointerHitTarget*>> targets;
        std::size_t end;  // one past its last descendant
    };

    void AddNodes(SceneObject& object) const;
    void Gather() const;
    void CloseLevel() const;
    // The last target below `limit` that holds the point, or NO_TARGET.
    std::size_t LastHolding(Vector2 point, std::size_t limit) const;
    SceneObject* EventTarget(Vector2 point) const;
    void Follow(Gesture& gesture, Vector2 position);
    void UpdateHover(Gesture& gesture);

    Engine& engine_;
    std::shared_ptr<int> blocks_ = std::make_shared<int>(0);
    Filter filter_;
    float dragThreshold_ = DEFAULT_DRAG_THRESHOLD;
    std::optional<Gesture> gesture_;
    Signal<SceneObject*> pressed_{"PointerInput.Pressed"};
    mutable std::vector<Node> nodes_;
    mutable std::uint64_t nodesVersion_ = ~std::uint64_t{0};
    mutable std::uint64_t orderVersion_ = 0;
    // In drawing order; gathered in the frame `gatheredIn_`.
    mutable std::vector<Target> targets_;
    mutable std::vector<Span> spans_;
    mutable std::vector<Level> levels_;
    mutable std::int64_t gatheredIn_ = -1;
};

}  // namespace engine
