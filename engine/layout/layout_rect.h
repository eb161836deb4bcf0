#pragma once
// The rectangle of every drawn object, placed relative to its parent's.
//
// Anchors are fractions of the parent's rectangle (0 at its left or lower
// edge, 1 at its right or upper edge); the pivot is a fraction of the
// object's own rectangle. The object's size is the anchors' span plus
// SizeDelta (its size relative to the anchors), and its pivot sits at the
// anchors' reference point plus AnchoredPosition. LocalScale scales the
// rectangle and everything below it around the pivot. There is no rotation.
//
// Coordinates have y up (see geometry.h). World space is the canvas's units,
// with (0, 0) at the canvas's lower-left corner; a root without a canvas is
// placed in the default canvas.
//
// The resolved rectangles are those of the last layout pass (once per frame,
// the frame loop's layout step) or of RebuildNow. Setting a field marks the
// object and its subtree dirty for the next pass. A layout group may drive
// its children's anchors, positions and sizes; those then read as the group
// set them.
//
// Main-thread values.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Canvas;
class LayoutSize;
class LayoutSizeSource;
class LayoutSystem;
class StackLayout;

class LayoutRect final : public CopyableComponent<LayoutRect> {
public:
    LayoutRect() = default;
    // A copy (for Instantiate) has the original's fields and is resolved anew.
    LayoutRect(const LayoutRect& other);

    // The object's rectangle, added when it has none.
    static LayoutRect& On(SceneObject& object);

    Vector2 AnchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Anchored to the parent's corners, without margins: the parent's rectangle.
    void FillParent();
    Vector2 Pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 LocalScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector2 value);
    // Sets SizeDelta so that the size along `axis` is `size` under the current
    // anchors and the parent's resolved size.
    void SetSizeWithCurrentAnchors(LayoutAxis axis, float size);
    // Sets AnchoredPosition so that the pivot lands on `point` (world space),
    // from the parent's resolved rectangle. Nothing for a canvas root.
    void SetPivotWorldPosition(Vector2 point);

    // In the parent's space: origin at the parent's lower-left corner, in the
    // parent's units (the object's own scale not applied).
    Rect ParentRect() const noexcept { return parentRect_; }
    // The lower-left corner of ParentRect: the offset inside the parent.
    Vector2 OffsetInParent() const noexcept { return parentRect_.Min(); }
    float Width() const noexcept { return parentRect_.width; }
    float Height() const noexcept { return parentRect_.height; }
    Rect WorldRect() const noexcept { return worldRect_; }
    // The product of the local scales from the root down to this object.
    Vector2 WorldScale() const noexcept { return worldScale_; }
    Vector2 PivotWorldPosition() const noexcept;
    // Inclusive at the lower and left edges, exclusive at the upper and right
    // ones (Rect::Contains).
    bool ContainsWorldPoint(Vector2 point) const noexcept { return worldRect_.Contains(point); }

    // The rectangle of the parent object; none for a root or a parent without one.
    LayoutRect* ParentLayout() const;

    // Asks the next pass to resolve this subtree again, and a group that
    // places this rectangle to lay out again. Components whose natural size
    // changed call it.
    void MarkDirty();
    // Asks the group that places this object's siblings, if any, to lay out
    // again (the object joined or left it).
    void MarkParentGroupDirty();
    bool IsDirty() const noexcept { return dirty_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTreePlaceChanged() override;

private:
    friend class LayoutSystem;
    friend class StackLayout;

    // What the rectangle reads of its object and the tree, kept until the
    // engine's structure next changes.
    struct Links {
        std::uint64_t version = ~std::uint64_t{0};
        LayoutRect* parent = nullptr;
        std::vector<LayoutRect*> children;  // the children's rectangles, in order
        std::vector<StackLayout*> groups;
        std::vector<LayoutSize*> sizes;
        std::vector<std::pair<const Component*, const LayoutSizeSource*>> sources;
        std::vector<Component*> observers;  // those that are RectSizeObservers
        const Canvas* canvas = nullptr;     // a scene root's
    };

    LayoutSystem& System() const;
    // Read many times per pass: the check stays inline.
    const Links& Linked() const {
        if (engine_ != nullptr && links_.version == engine_->StructureVersion()) return links_;
        return Relink();
    }
    const Links& Relink() const;
    // The enabled group on the object, if any.
    StackLayout* Group() const;
    // Active, and no enabled LayoutSize on the object ignores layout.
    bool TakesPart() const;
    void Set(Vector2& field, Vector2 value);
    // What a group writes: not a change of the object's own fields.
    void Drive(LayoutAxis axis, float position, float size, bool setSize);

    Vector2 anchorMin_{0.5F, 0.5F};
    Vector2 anchorMax_{0.5F, 0.5F};
    Vector2 pivot_{0.5F, 0.5F};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0F, 100.0F};
    Vector2 localScale_{1.0F, 1.0F};

    // Resolved.
    Rect parentRect_{};
    Rect worldRect_{};
    Vector2 worldOrigin_{};  // world position of the local origin (the lower-left corner before any flip)
    Vector2 worldScale_{1.0F, 1.0F};
    Vector2 reportedSize_{};  // the size the last size-change report saw

    bool dirty_ = true;
    bool queued_ = false;
    mutable LayoutSystem* system_ = nullptr;
    mutable const Engine* engine_ = nullptr;  // set with links_
    mutable Links links_;
    Handle<LayoutRect> placedUnder_;  // the parent rectangle when last placed or moved
    // Where placedUnder_ was pointed, so a pass re-points it only on a
    // change (its target's memory lives as long as the handle).
    const LayoutRect* placedUnderAt_ = nullptr;
    void SetPlacedUnder(LayoutRect* parent);

    struct SizeMemo {
        std::uint64_t serial = 0;
        float min = 0.0F;
        float preferred = 0.0F;
        float flexible = 0.0F;
    };
    SizeMemo memo_[2];
    // What a resolution reads of the object many times over, read once per
    // resolution (`serial`): nothing changes the tree while one runs.
    struct PassFlags {
        std::uint64_t serial = 0;
        bool activeSelf = false;
        bool takesPart = false;
    };
    mutable PassFlags pass_;
    const PassFlags& InPass(std::uint64_t serial) const {
        if (pass_.serial != serial) pass_ = {serial, Object().IsActiveSelf(), TakesPart()};
        return pass_;
    }
};

}  // namespace engine
