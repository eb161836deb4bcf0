/*
 * Turns anchors, sizes and group placement into parent-space and world rectangles. Dirty
 * rectangles wait in queue_ until RunPass takes them, finds the subtree each one needs and hands
 * it to Resolve. There ResolveOwn and Arrange work down the subtree one axis at a time, then Place
 * derives world values and notes changed sizes in sizeChanged_. NotifySizeChanges empties that
 * list last, so observers read finished rectangles. serial_ ties remembered sizes and child states
 * to one resolution, so Resolve and Sizes raise it before anything else.
 */
#include "engine/layout/layout_system.h"

#include <exception>
#include <memory>
#include <utility>

#include "common/logging/logger.h"
#include "engine/layout/stack_layout.h"

namespace engine {

// engine_ is declared before lastOutput_, so OutputSize() can already use it here. Starting from
// the current size keeps the first pass from taking it for a change.
LayoutSystem::LayoutSystem(Engine& engine) : engine_(engine), lastOutput_(OutputSize()) {
    engine_.Loop().Attach(*this);
}

LayoutSystem::~LayoutSystem() { engine_.Loop().Detach(*this); }

Vector2 LayoutSystem::OutputSize() const {
    // The pointer form of the cast gives null for a backend that is not an OutputSurface, which
    // leads to the fallback below.
    if (const auto* surface = dynamic_cast<const OutputSurface*>(&engine_.Loop().Backend())) {
        return surface->OutputSize();
    }
    return Canvas::DEFAULT_REFERENCE_SIZE;
}

const Canvas* LayoutSystem::RootCanvas(const LayoutRect& rect) {
    const Canvas* canvas = rect.Linked().canvas;
    return canvas != nullptr && !canvas->IsDestroyed() && canvas->IsEnabled() ? canvas : nullptr;
}

CanvasMetrics LayoutSystem::MetricsOf(const LayoutRect& root) const {
    const Canvas* canvas = RootCanvas(root);
    return CanvasMetrics::For(canvas != nullptr ? canvas->ReferenceSize() : Canvas::DEFAULT_REFERENCE_SIZE,
                              OutputSize());
}

StackLayout* LayoutSystem::GroupOn(const SceneObject& object) {
    StackLayout* found = nullptr;
    object.ForEachComponent<StackLayout>([&found](StackLayout& group) {
        // The visit goes on after a match, so the null test is what keeps the first enabled group
        // instead of the last.
        if (found == nullptr && group.IsEnabled()) found = &group;
    });
    return found;
}

bool LayoutSystem::Places(const LayoutRect& parent, const LayoutRect& child) {
    return parent.Group() != nullptr && child.TakesPart();
}

void LayoutSystem::Enqueue(LayoutRect& rect) { queue_.emplace_back(rect); }

void LayoutSystem::CheckOutputSize() {
    const Vector2 output = OutputSize();
    if (output == lastOutput_) return;
    lastOutput_ = output;
    // Every rectangle without a parent rectangle is placed in a canvas.
    MarkDirtyWhere([](const LayoutRect& rect) { return rect.ParentLayout() == nullptr; });
}

void LayoutSystem::MarkDirtyWhere(const std::function<bool(const LayoutRect&)>& select) {
    // An explicit stack instead of recursion. Children are pushed whether or not their parent has
    // a rectangle or was selected, so rectangles below plain objects are reached too.
    std::vector<SceneObject*> pending;
    for (Scene* scene : engine_.Scenes()) {
        for (SceneObject* root : scene->Roots()) pending.push_back(root);
    }
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (LayoutRect* rect = object->GetComponent<LayoutRect>(); rect != nullptr && select(*rect)) rect->MarkDirty();
        for (std::size_t i = 0; i < object->ChildCount(); ++i) pending.push_back(&object->Child(i));
    }
}

void LayoutSystem::RunPass() {
    // Comes before the queue is taken, so rectangles dirtied by a new output size can still join
    // this pass.
    CheckOutputSize();
    // The list is moved out first: whatever is enqueued while the pass runs lands in the emptied
    // queue_ and waits for the next one, and the loops below iterate over a list that cannot
    // change.
    const std::vector<Handle<LayoutRect>> queue = std::exchange(queue_, {});
    for (const Handle<LayoutRect>& entry : queue) {
        // Cleared for the whole batch before any resolve, since these entries have already left
        // queue_. A destroyed rectangle's handle gives null.
        if (LayoutRect* rect = entry.Get()) rect->queued_ = false;
    }
    // Place clears dirty_ throughout the subtree it walks. With a dirty parent and its dirty child
    // both queued, the first entry resolves from the parent or higher and the second is skipped.
    for (const Handle<LayoutRect>& entry : queue) {
        LayoutRect* rect = entry.Get();
        // An inactive one stays dirty; becoming active queues it again.
        if (rect == nullptr || !rect->dirty_ || !rect->Object().IsActiveInHierarchy()) continue;
        Resolve(TopToResolve(*rect));
    }
    NotifySizeChanges();
}

void LayoutSystem::RebuildNow(LayoutRect& rect) {
    if (rect.IsDestroyed() || !rect.Object().IsActiveInHierarchy()) return;
    // Resolves even when nothing is dirty. Entries still in queue_ are left there; RunPass skips
    // those that this call made clean.
    Resolve(TopToResolve(rect));
    NotifySizeChanges();
}

LayoutRect& LayoutSystem::TopToResolve(LayoutRect& rect) const {
    // The topmost dirty ancestor, or further up while a group places the
    // candidate: a group lays out all its children together.
    LayoutRect* top = &rect;
    LayoutRect* at = &rect;
    // The walk goes on to the root because a dirty ancestor may sit above clean ones. Placement
    // counts only while `at` is still the candidate: if C is placed by G and G by P, top moves
    // from C to G to P, but after an ancestor that is neither dirty nor placing, only a dirty one
    // raises it again.
    while (LayoutRect* parent = at->ParentLayout()) {
        if (parent->dirty_ || (at == top && Places(*parent, *at))) top = parent;
        at = parent;
    }
    return *top;
}

void LayoutSystem::Resolve(LayoutRect& top) {
    // A new serial makes the sizes remembered by earlier resolutions stale.
    ++serial_;
    const Resolving resolving(*this);
    for (LayoutAxis axis : {LayoutAxis::HORIZONTAL, LayoutAxis::VERTICAL}) {
        // Arrange resolves only what lies below `top`, so its own extent on this axis has to be
        // set first.
        ResolveOwn(top, axis);
        Arrange(top, axis);
    }
    // The parent lies outside this subtree, so its world values from an earlier placement are used
    // as they stand. Without a parent, the identity applies.
    const LayoutRect* parent = top.ParentLayout();
    Place(top, parent != nullptr ? parent->worldOrigin_ : Vector2{},
          parent != nullptr ? parent->worldScale_ : Vector2{1.0F, 1.0F});
}

void LayoutSystem::ResolveOwn(LayoutRect& rect, LayoutAxis axis) {
    const int a = int(axis);
    // A root with an enabled canvas fills it from the origin; its anchors, pivot and SizeDelta are
    // not read.
    if (RootCanvas(rect) != nullptr) {
        const CanvasMetrics metrics = MetricsOf(rect);
        if (axis == LayoutAxis::HORIZONTAL) {
            rect.parentRect_.x = 0.0F;
            rect.parentRect_.width = metrics.size.x;
        } else {
            rect.parentRect_.y = 0.0F;
            rect.parentRect_.height = metrics.size.y;
        }
        return;
    }
    const LayoutRect* parent = rect.ParentLayout();
    // Needs the parent resolved on this axis already, which the top-down order ensures.
    const float parentSize = parent != nullptr ? parent->parentRect_.Size()[a] : MetricsOf(rect).size[a];
    const float a0 = rect.anchorMin_[a];
    const float a1 = rect.anchorMax_[a];
    // Anchors at 0 and 1 in a parent of 200 with a SizeDelta of -20 give size 180. With pivot 0.5
    // and no anchored position the pivot sits at 100, so min is 100 - 90 = 10.
    const float size = (a1 - a0) * parentSize + rect.sizeDelta_[a];
    const float pivotAt = (a0 + (a1 - a0) * rect.pivot_[a]) * parentSize + rect.anchoredPosition_[a];
    const float min = pivotAt - rect.pivot_[a] * size;
    if (axis == LayoutAxis::HORIZONTAL) {
        rect.parentRect_.x = min;
        rect.parentRect_.width = size;
    } else {
        rect.parentRect_.y = min;
        rect.parentRect_.height = size;
    }
}

void LayoutSystem::Arrange(LayoutRect& rect, LayoutAxis axis) {
    // The group drives its children from this rectangle's size, so it runs after that size is
    // resolved and before the loop turns the driven values into the children's rectangles.
    if (const StackLayout* group = rect.Group()) group->Arrange(axis, rect, *this);
    for (LayoutRect* child : rect.Linked().children) {
        if (child->IsDestroyed() || !child->InPass(serial_).activeSelf) continue;
        ResolveOwn(*child, axis);
        Arrange(*child, axis);
    }
}

void LayoutSystem::Place(LayoutRect& rect, Vector2 parentOrigin, Vector2 parentScale) {
    const Vector2 size = rect.parentRect_.Size();
    if (RootCanvas(rect) != nullptr) {
        rect.worldScale_ = {1.0F, 1.0F};
        rect.worldOrigin_ = {};
    } else {
        rect.worldScale_ = parentScale * rect.localScale_;
        // Scaling keeps the pivot in place. A rectangle from 10 to 110 with pivot 0.5 and scale
        // 0.5 has its pivot at 60, so its origin becomes 60 - 25 = 35 and it spans 35 to 85.
        const Vector2 pivotLocal = rect.parentRect_.Min() + rect.pivot_ * size;
        const Vector2 pivotWorld = parentOrigin + parentScale * pivotLocal;
        rect.worldOrigin_ = pivotWorld - rect.worldScale_ * (rect.pivot_ * size);
    }
    // A negative scale puts the far corner below the origin: origin 100, scale -1 and size 40
    // reach 60. Sorting the corners keeps the world width and height from going negative.
    const Vector2 far = rect.worldOrigin_ + rect.worldScale_ * size;
    const Vector2 low{std::min(rect.worldOrigin_.x, far.x), std::min(rect.worldOrigin_.y, far.y)};
    const Vector2 high{std::max(rect.worldOrigin_.x, far.x), std::max(rect.worldOrigin_.y, far.y)};
    rect.worldRect_ = {low.x, low.y, high.x - low.x, high.y - low.y};
    rect.dirty_ = false;
    if (LayoutRect* parent = rect.ParentLayout(); parent != rect.placedUnderAt_) rect.SetPlacedUnder(parent);
    // Compares the unscaled size, so a change of scale or position alone notifies nobody. Parents
    // are noted before their children.
    if (size != rect.reportedSize_) {
        rect.reportedSize_ = size;
        sizeChanged_.emplace_back(rect);
    }
    for (LayoutRect* child : rect.Linked().children) {
        if (child->IsDestroyed() || !child->InPass(serial_).activeSelf) continue;
        Place(*child, rect.worldOrigin_, rect.worldScale_);
    }
}

void LayoutSystem::NotifySizeChanges() {
    // Observers may dirty the layout again; that is resolved in the next pass.
    const std::vector<Handle<LayoutRect>> changed = std::exchange(sizeChanged_, {});
    for (const Handle<LayoutRect>& entry : changed) {
        LayoutRect* rect = entry.Get();
        // Checked again for each entry, because an observer called earlier may have destroyed or
        // deactivated this object.
        if (rect == nullptr || !rect->Object().IsActiveInHierarchy()) continue;
        const std::vector<Component*>& observers = rect->Linked().observers;
        if (observers.empty()) continue;
        // Held while they run: one may destroy its object or a sibling, which the rest then skip.
        std::vector<std::shared_ptr<Component>> components;
        for (Component* observer : observers) components.push_back(SharedFrom(*observer));
        for (const std::shared_ptr<Component>& component : components) {
            auto* observer = dynamic_cast<RectSizeObserver*>(component.get());
            if (observer == nullptr || !component->IsActiveInScene()) continue;
            // Caught per observer, so one that throws does not keep the others from being told.
            try {
                observer->OnRectSizeChanged();
            } catch (...) {
                common::logging::Logger::LogException(std::current_exception(), component->DescribeForLog(),
                                                      common::logging::LogLevel::ERROR, "RectSizeChanged");
            }
        }
    }
}

AxisSizes LayoutSystem::Sizes(LayoutRect& rect, LayoutAxis axis) {
    ++serial_;
    const Resolving resolving(*this);
    return SizesInPass(rect, axis);
}

AxisSizes LayoutSystem::SizesInPass(LayoutRect& rect, LayoutAxis axis) {
    LayoutRect::SizeMemo& memo = rect.memo_[int(axis)];
    // A group asks for a child's sizes in Totals and again in Arrange, and nested groups repeat
    // this at each level; the memo makes the later requests cheap.
    if (memo.serial == serial_) return {memo.min, memo.preferred, memo.flexible};
    AxisSizes sizes;
    const LayoutRect::Links& links = rect.Linked();
    // The largest value of each kind wins, whichever source it comes from: {10, 40, 0} and {20,
    // 30, 1} give {20, 40, 1}.
    for (const auto& [component, source] : links.sources) {
        if (component->IsDestroyed() || !component->IsEnabled()) continue;
        const AxisSizes natural = source->NaturalSizes(axis, rect);
        sizes.min = std::max(sizes.min, natural.min);
        sizes.preferred = std::max(sizes.preferred, natural.preferred);
        sizes.flexible = std::max(sizes.flexible, natural.flexible);
    }
    // Applied after the sources, each LayoutSize working on the result of the one before it.
    for (const LayoutSize* set : links.sizes) {
        if (!set->IsDestroyed() && set->IsEnabled()) sizes = set->Apply(axis, sizes);
    }
    // Keeps preferred at or above the minimum: a minimum of 20 with a preferred size of 0 gives 20
    // for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    memo = {serial_, sizes.min, sizes.preferred, sizes.flexible};
    return sizes;
}

void RebuildNow(LayoutRect& rect) {
    if (rect.IsDestroyed()) return;
    LayoutSystem::Of(rect.GetEngine()).RebuildNow(rect);
}

}  // namespace engine
