/*
 * Holds a rectangle's placement fields and tells the layout system when they change. The public
 * setters go through Set, which calls MarkDirty; that queues the rectangle and climbs through the
 * parents that place their children. SetSizeWithCurrentAnchors and SetPivotWorldPosition work
 * backwards from the parent's resolved values, so they depend on an earlier layout pass. Links to
 * the parent, the children and the layout components are cached and rebuilt once the engine's
 * structure version has moved.
 */
#include "engine/layout/layout_rect.h"

#include "engine/layout/canvas.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"

namespace engine {

// Of the members declared here only the placement fields are copied. The links, the resolved
// rectangles and queued_ keep their defaults, so the copy holds no pointers into the original's
// tree and can be queued itself.
LayoutRect::LayoutRect(const LayoutRect& other)
    : CopyableComponent(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      localScale_(other.localScale_) {}

LayoutRect& LayoutRect::On(SceneObject& object) {
    if (LayoutRect* rect = object.GetComponent<LayoutRect>()) return *rect;
    return *object.AddComponent<LayoutRect>();
}

LayoutSystem& LayoutRect::System() const {
    if (system_ == nullptr) system_ = &LayoutSystem::Of(GetEngine());
    return *system_;
}

const LayoutRect::Links& LayoutRect::Relink() const {
    // Linked compares versions through this pointer, so it must be set before the early return
    // below.
    engine_ = &System().GetEngine();
    const std::uint64_t version = engine_->StructureVersion();
    if (links_.version == version) return links_;
    const SceneObject& object = Object();
    Links links;
    links.version = version;
    links.parent = object.Parent() != nullptr ? object.Parent()->GetComponent<LayoutRect>() : nullptr;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (LayoutRect* child = object.Child(i).GetComponent<LayoutRect>()) links.children.push_back(child);
    }
    object.ForEachComponent<Component>([&links](Component& component) {
        if (auto* group = dynamic_cast<StackLayout*>(&component)) links.groups.push_back(group);
        if (auto* size = dynamic_cast<LayoutSize*>(&component)) links.sizes.push_back(size);
        // LayoutSizeSource does not derive from Component, so the component's own pointer is
        // stored beside the interface.
        if (const auto* source = dynamic_cast<const LayoutSizeSource*>(&component)) {
            links.sources.emplace_back(&component, source);
        }
        if (dynamic_cast<RectSizeObserver*>(&component) != nullptr) links.observers.push_back(&component);
    });
    if (object.Parent() == nullptr) links.canvas = object.GetComponent<Canvas>();
    links_ = std::move(links);
    return links_;
}

StackLayout* LayoutRect::Group() const {
    for (StackLayout* group : Linked().groups) {
        // The cached list also holds disabled groups, because enabling is tested at each call. The
        // first enabled one wins.
        if (!group->IsDestroyed() && group->IsEnabled()) return group;
    }
    return nullptr;
}

bool LayoutRect::TakesPart() const {
    if (!Object().IsActiveSelf()) return false;
    for (const LayoutSize* size : Linked().sizes) {
        if (!size->IsDestroyed() && size->IsEnabled() && size->IgnoreLayout()) return false;
    }
    return true;
}

void LayoutRect::Set(Vector2& field, Vector2 value) {
    if (field == value) return;
    field = value;
    MarkDirty();
}

void LayoutRect::SetAnchorMin(Vector2 value) { Set(anchorMin_, value); }
void LayoutRect::SetAnchorMax(Vector2 value) { Set(anchorMax_, value); }
void LayoutRect::SetPivot(Vector2 value) { Set(pivot_, value); }
void LayoutRect::SetAnchoredPosition(Vector2 value) { Set(anchoredPosition_, value); }
void LayoutRect::SetSizeDelta(Vector2 value) { Set(sizeDelta_, value); }
void LayoutRect::SetLocalScale(Vector2 value) { Set(localScale_, value); }

void LayoutRect::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void LayoutRect::FillParent() {
    SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    SetSizeDelta({0.0F, 0.0F});
}

void LayoutRect::SetSizeWithCurrentAnchors(LayoutAxis axis, float size) {
    const int a = int(axis);
    const LayoutRect* parent = ParentLayout();
    const float parentSize = parent != nullptr ? parent->parentRect_.Size()[a] : System().MetricsOf(*this).size[a];
    Vector2 delta = sizeDelta_;
    // The anchors' span already supplies part of the size. With anchors 0.25 and 0.75 on a parent
    // of 200, a size of 150 needs a delta of 150 - 0.5 * 200 = 50.
    delta[a] = size - (anchorMax_[a] - anchorMin_[a]) * parentSize;
    SetSizeDelta(delta);
}

void LayoutRect::SetPivotWorldPosition(Vector2 point) {
    if (LayoutSystem::RootCanvas(*this) != nullptr) return;
    const LayoutRect* parent = ParentLayout();
    const Vector2 parentOrigin = parent != nullptr ? parent->worldOrigin_ : Vector2{};
    const Vector2 parentScale = parent != nullptr ? parent->worldScale_ : Vector2{1.0F, 1.0F};
    const Vector2 parentSize = parent != nullptr ? parent->parentRect_.Size() : System().MetricsOf(*this).size;
    Vector2 position = anchoredPosition_;
    for (int a = 0; a < 2; ++a) {
        // A parent scaled to zero maps every local position to one world point, so there is
        // nothing to solve for and the old coordinate stays.
        if (parentScale[a] == 0.0F) continue;
        const float local = (point[a] - parentOrigin[a]) / parentScale[a];
        // Example: point 70, parent origin 10 and parent scale 2 give local 30. Anchors 0 and 1
        // with pivot 0.5 on a parent of 100 give reference 50, so the position becomes -20.
        const float reference = (anchorMin_[a] + (anchorMax_[a] - anchorMin_[a]) * pivot_[a]) * parentSize[a];
        position[a] = local - reference;
    }
    SetAnchoredPosition(position);
}

Vector2 LayoutRect::PivotWorldPosition() const noexcept {
    return worldOrigin_ + worldScale_ * (pivot_ * parentRect_.Size());
}

LayoutRect* LayoutRect::ParentLayout() const {
    LayoutRect* parent = Linked().parent;
    return parent != nullptr && !parent->IsDestroyed() ? parent : nullptr;
}

void LayoutRect::MarkDirty() {
    if (IsDestroyed()) return;
    dirty_ = true;
    // The flag keeps a rectangle from being queued twice. The climb to the parent below runs
    // either way.
    if (!queued_) {
        queued_ = true;
        System().Enqueue(*this);
    }
    LayoutRect* parent = ParentLayout();
    if (parent != nullptr && LayoutSystem::Places(*parent, *this)) parent->MarkDirty();
}

void LayoutRect::MarkParentGroupDirty() {
    if (IsDestroyed()) return;
    LayoutRect* parent = ParentLayout();
    if (parent != nullptr && parent->Group() != nullptr) parent->MarkDirty();
}

// Writes the fields directly instead of through Set, so a group's own placement does not mark the
// rectangle dirty. Both anchors collapse onto one edge, which makes sizeDelta_ the full size on
// that axis; without setSize the delta already there is used as that size.
void LayoutRect::Drive(LayoutAxis axis, float position, float size, bool setSize) {
    const int a = int(axis);
    if (setSize) sizeDelta_[a] = size;
    if (axis == LayoutAxis::HORIZONTAL) {
        anchorMin_.x = anchorMax_.x = 0.0F;
        anchoredPosition_.x = position + sizeDelta_.x * pivot_.x;
    } else {
        // Groups count from the top.
        anchorMin_.y = anchorMax_.y = 1.0F;
        // With position 10, height 40 and pivot 0.25 this is -(10 + 40 * 0.75) = -40. The top edge
        // is 30 above the pivot, so it lies 10 below the parent's top.
        anchoredPosition_.y = -(position + sizeDelta_.y * (1.0F - pivot_.y));
    }
}

void LayoutRect::SetPlacedUnder(LayoutRect* parent) {
    placedUnder_ = parent;
    placedUnderAt_ = parent;
}

void LayoutRect::OnEnabled() {
    SetPlacedUnder(ParentLayout());
    MarkDirty();
}

void LayoutRect::OnDisabled() { MarkParentGroupDirty(); }

void LayoutRect::OnTreePlaceChanged() {
    // placedUnder_ still refers to the former parent here. Its group has to be marked before
    // SetPlacedUnder replaces the handle, or it would not learn that a child has left.
    LayoutRect* before = placedUnder_.Get();
    if (before != nullptr && before->Group() != nullptr) before->MarkDirty();
    SetPlacedUnder(ParentLayout());
    MarkDirty();
    // A reorder among the same siblings changes the group's order too.
    MarkParentGroupDirty();
}

}  // namespace engine
