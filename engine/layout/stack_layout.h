#pragma once
// Layout groups that stack their children: VerticalStack (first child at the
// top) and HorizontalStack (first child at the left).
//
// Children that take part (active, not ignoring layout, with a rectangle)
// are placed one after another with the spacing between them, inside the
// padding. Along an axis the group controls, a child's size runs from its
// minimum to its preferred size as room allows, and room left over goes to
// the flexible children in proportion (a child that expands counts as
// flexible 1 at least); along an axis it does not control, a child keeps
// its SizeDelta. Nothing is made smaller than its minimum: children that
// need more than the group's size reach past its edge. Room left over with
// no flexible child is distributed by the child alignment. The group's own
// sizes (for its parent's group) sum its children's along its stacking
// axis and take the largest across it.
//
// A group that sizes its children by their scale gives each child a cell of
// its size times its local scale along the stacking axis (the child keeps
// its unscaled size and its scaled rectangle fills the cell), so a child
// scaling down pulls the following children up; a negative scale takes
// room back, for example a child's spacing.
//
// Defaults: no padding or spacing, upper-left alignment, both sizes
// controlled, no expansion, children not sized by their scale.

#include "engine/layout/geometry.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/scene_object.h"

namespace engine {

class LayoutRect;
class LayoutSystem;

struct Padding {
    float left = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
    float bottom = 0.0F;

    friend bool operator==(const Padding&, const Padding&) = default;
};

enum class ChildAlignment {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};

class StackLayout : public Component, public LayoutSizeSource {
public:
    ~StackLayout() override = default;

    // The axis the children are stacked along.
    LayoutAxis StackingAxis() const noexcept { return axis_; }

    const Padding& GetPadding() const noexcept { return padding_; }
    void SetPadding(const Padding& padding);
    float Spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing);
    ChildAlignment Alignment() const noexcept { return alignment_; }
    void SetAlignment(ChildAlignment alignment);
    bool ControlsChildWidth() const noexcept { return controls_[0]; }
    void SetControlsChildWidth(bool controls);
    bool ControlsChildHeight() const noexcept { return controls_[1]; }
    void SetControlsChildHeight(bool controls);
    bool ExpandsChildWidth() const noexcept { return expands_[0]; }
    void SetExpandsChildWidth(bool expands);
    bool ExpandsChildHeight() const noexcept { return expands_[1]; }
    void SetExpandsChildHeight(bool expands);
    bool SizesChildrenByScale() const noexcept { return byScale_; }
    void SetSizesChildrenByScale(bool byScale);

    // The group's own sizes, from its children's.
    AxisSizes NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const override;

protected:
    explicit StackLayout(LayoutAxis axis) noexcept : axis_(axis) {}
    StackLayout(const StackLayout& other) = default;

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class LayoutSystem;

    // Places the children that take part along `axis` inside `own` (the
    // group's resolved rectangle), during a pass.
    void Arrange(LayoutAxis axis, LayoutRect& own, LayoutSystem& system) const;
    template <class F>
    static void ForEachPlaced(const LayoutRect& own, const LayoutSystem& system, F&& visit);
    AxisSizes ChildSizes(LayoutAxis axis, LayoutRect& child, LayoutSystem& system) const;
    AxisSizes Totals(LayoutAxis axis, const LayoutRect& own, LayoutSystem& system) const;
    float AlignmentOn(LayoutAxis axis) const noexcept;
    float PaddingStart(LayoutAxis axis) const noexcept;
    float PaddingTotal(LayoutAxis axis) const noexcept;
    // The factor of a child's cell along `axis`.
    float CellScale(LayoutAxis axis, const LayoutRect& child) const noexcept;
    void Changed();

    LayoutAxis axis_;
    Padding padding_;
    float spacing_ = 0.0F;
    ChildAlignment alignment_ = ChildAlignment::UPPER_LEFT;
    bool controls_[2] = {true, true};
    bool expands_[2] = {false, false};
    bool byScale_ = false;
};

class VerticalStack final : public CopyableComponent<VerticalStack, StackLayout> {
public:
    VerticalStack() noexcept : CopyableComponent(LayoutAxis::VERTICAL) {}
    VerticalStack(const VerticalStack&) = default;
};

class HorizontalStack final : public CopyableComponent<HorizontalStack, StackLayout> {
public:
    HorizontalStack() noexcept : CopyableComponent(LayoutAxis::HORIZONTAL) {}
    HorizontalStack(const HorizontalStack&) = default;
};

}  // namespace engine
