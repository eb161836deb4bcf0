/*
 * Computes how a group stacks its children and what sizes it reports to its own parent.
 * LayoutSystem calls Arrange once per axis during a pass, when the group's own rectangle is
 * resolved on that axis; Arrange gathers Totals, splits the room and hands each child its place
 * through Drive. Totals also answers NaturalSizes, so a nested group is measured by the same sums
 * it is arranged with. The setters do no layout themselves: they mark the group's rectangle dirty
 * for a later pass.
 */
#include "engine/layout/stack_layout.h"

#include <algorithm>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"

namespace engine {

// The children a group places, in order.
template <class F>
void StackLayout::ForEachPlaced(const LayoutRect& own, const LayoutSystem& system, F&& visit) {
    for (LayoutRect* child : own.Linked().children) {
        if (!child->IsDestroyed() && system.TakesPartInPass(*child)) visit(*child);
    }
}

void StackLayout::Changed() {
    if (IsDestroyed()) return;
    // Dirtying the group's own rectangle is enough: resolving it arranges the children, and
    // TopToResolve climbs further if another group places this one.
    LayoutRect::On(Object()).MarkDirty();
}

void StackLayout::SetPadding(const Padding& padding) {
    // Setting an equal value returns early here and in the other setters, so it causes no new
    // layout.
    if (padding_ == padding) return;
    padding_ = padding;
    Changed();
}

void StackLayout::SetSpacing(float spacing) {
    if (spacing_ == spacing) return;
    spacing_ = spacing;
    Changed();
}

void StackLayout::SetAlignment(ChildAlignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Changed();
}

void StackLayout::SetControlsChildWidth(bool controls) {
    // Index 0 is horizontal and 1 vertical, matching int(LayoutAxis), by which the layout code
    // reads these arrays.
    if (controls_[0] == controls) return;
    controls_[0] = controls;
    Changed();
}

void StackLayout::SetControlsChildHeight(bool controls) {
    if (controls_[1] == controls) return;
    controls_[1] = controls;
    Changed();
}

void StackLayout::SetExpandsChildWidth(bool expands) {
    if (expands_[0] == expands) return;
    expands_[0] = expands;
    Changed();
}

void StackLayout::SetExpandsChildHeight(bool expands) {
    if (expands_[1] == expands) return;
    expands_[1] = expands;
    Changed();
}

void StackLayout::SetSizesChildrenByScale(bool byScale) {
    if (byScale_ == byScale) return;
    byScale_ = byScale;
    Changed();
}

float StackLayout::CellScale(LayoutAxis axis, const LayoutRect& child) const noexcept {
    return byScale_ && axis == axis_ ? child.LocalScale()[int(axis)] : 1.0F;
}

// The result is dropped; the call is there for the rectangle that the group's layout works on.
void StackLayout::OnWake() { LayoutRect::On(Object()); }
// GroupOn passes over disabled groups, so switching this one on or off changes who places the
// children.
void StackLayout::OnEnabled() { Changed(); }
void StackLayout::OnDisabled() { Changed(); }

float StackLayout::AlignmentOn(LayoutAxis axis) const noexcept {
    // Relies on the order of ChildAlignment, three columns per row. MIDDLE_RIGHT is 5: 5 % 3 = 2
    // gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int index = int(alignment_);
    // A fraction of the room left over, from the left or from the top.
    return axis == LayoutAxis::HORIZONTAL ? float(index % 3) * 0.5F : float(index / 3) * 0.5F;
}

float StackLayout::PaddingStart(LayoutAxis axis) const noexcept {
    return axis == LayoutAxis::HORIZONTAL ? padding_.left : padding_.top;
}

float StackLayout::PaddingTotal(LayoutAxis axis) const noexcept {
    return axis == LayoutAxis::HORIZONTAL ? padding_.left + padding_.right : padding_.top + padding_.bottom;
}

AxisSizes StackLayout::ChildSizes(LayoutAxis axis, LayoutRect& child, LayoutSystem& system) const {
    const int a = int(axis);
    AxisSizes sizes;
    if (controls_[a]) {
        sizes = system.SizesInPass(child, axis);
    } else {
        // A size the group does not control can neither shrink nor grow, so minimum and preferred
        // are the same.
        sizes.min = sizes.preferred = child.SizeDelta()[a];
    }
    if (expands_[a]) sizes.flexible = std::max(sizes.flexible, 1.0F);
    return sizes;
}

AxisSizes StackLayout::Totals(LayoutAxis axis, const LayoutRect& own, LayoutSystem& system) const {
    const float padding = PaddingTotal(axis);
    const bool along = axis == axis_;
    // Padding is counted from the start, so a group without placed children still reports it.
    AxisSizes total{padding, padding, 0.0F};
    int count = 0;
    ForEachPlaced(own, system, [&](LayoutRect& child) {
        const AxisSizes sizes = ChildSizes(axis, child, system);
        if (along) {
            const float scale = CellScale(axis, child);
            // Each child adds a spacing and the surplus one comes off after the loop. Padding 15,
            // children of 40, 60 and 80 and spacing 4 give 15 + 180 + 12 - 4 = 203.
            total.min += sizes.min * scale + spacing_;
            total.preferred += sizes.preferred * scale + spacing_;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
        ++count;
    });
    if (along && count > 0) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    // Negative scales can turn the order round: a child with minimum 10 and preferred 40 at scale
    // -0.1 adds -1 and -4.
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

AxisSizes StackLayout::NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const {
    return Totals(axis, rect, rect.System());
}

void StackLayout::Arrange(LayoutAxis axis, LayoutRect& own, LayoutSystem& system) const {
    const int a = int(axis);
    const float size = own.ParentRect().Size()[a];
    const float alignment = AlignmentOn(axis);
    const bool controls = controls_[a];
    // Where a block of `required` (without padding) starts.
    const auto startOffset = [&](float required) {
        // Size 200, padding 10 on both sides, a block of 100 and alignment 0.5 give 10 + 80 * 0.5
        // = 50.
        return PaddingStart(axis) + (size - required - PaddingTotal(axis)) * alignment;
    };

    // Across the stacking axis the children do not share room, so each is placed on its own.
    if (axis != axis_) {
        const float inner = size - PaddingTotal(axis);
        ForEachPlaced(own, system, [&](LayoutRect& child) {
            const AxisSizes sizes = ChildSizes(axis, child, system);
            const float required = std::clamp(inner, sizes.min, sizes.flexible > 0.0F ? size : sizes.preferred);
            if (controls) {
                child.Drive(axis, startOffset(required), required, true);
            } else {
                // A child that keeps its size is aligned inside its cell: 50 in a cell of 200 at
                // 0.5 starts 75 in.
                const float inCell = (required - child.SizeDelta()[a]) * alignment;
                child.Drive(axis, startOffset(required) + inCell, 0.0F, false);
            }
        });
        return;
    }

    const AxisSizes total = Totals(axis, own, system);
    float position = PaddingStart(axis);
    float flexibleShare = 0.0F;
    const float surplus = size - total.preferred;
    if (surplus > 0.0F) {
        if (total.flexible == 0.0F) {
            position = startOffset(total.preferred - PaddingTotal(axis));
        } else {
            // A surplus of 100 over flexible values 1 and 3 gives a share of 25, so the children
            // grow by 25 and 75.
            flexibleShare = surplus / total.flexible;
        }
    }
    float towardPreferred = 0.0F;
    // Equal totals would divide by zero below. Totals never returns a preferred size under the
    // minimum, so otherwise the divisor is positive.
    if (total.min != total.preferred) {
        towardPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0F, 1.0F);
    }
    ForEachPlaced(own, system, [&](LayoutRect& child) {
        const AxisSizes sizes = ChildSizes(axis, child, system);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * towardPreferred + sizes.flexible * flexibleShare;
        const float scale = CellScale(axis, child);
        // The scaled rectangle, scaled around the pivot, starts at the cell's start.
        const float pivot = axis == LayoutAxis::HORIZONTAL ? child.Pivot().x : 1.0F - child.Pivot().y;
        if (controls) {
            // Scaling around the pivot moves the start edge inward, and this takes the shift back.
            // A size of 40 at scale 0.5 and pivot 0.5 moves by 40 * 0.5 * 0.5 = 10.
            child.Drive(axis, position - pivot * childSize * (1.0F - scale), childSize, true);
        } else {
            const float kept = child.SizeDelta()[a];
            const float inCell = (childSize - kept) * scale * alignment;
            child.Drive(axis, position + inCell - pivot * kept * (1.0F - scale), 0.0F, false);
        }
        // A negative scale moves the next child back: 40 * -0.1 + 4 = 0 cancels the spacing.
        position += childSize * scale + spacing_;
    });
}

}  // namespace engine
