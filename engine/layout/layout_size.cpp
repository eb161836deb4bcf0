/*
 * Stores the sizes an object sets for its parent's group and marks the object's rectangle dirty
 * when one changes. Apply then lays the stored values over the natural ones.
 */
#include "engine/layout/layout_size.h"

#include "engine/layout/layout_rect.h"

namespace engine {

void LayoutSize::Changed() {
    if (IsDestroyed()) return;
    LayoutRect::On(Object()).MarkDirty();
}

void LayoutSize::Set(std::optional<float>& field, std::optional<float> value) {
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutSize::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    if (IsDestroyed()) return;
    LayoutRect& rect = LayoutRect::On(Object());
    rect.MarkDirty();
    // An object that ignores layout may no longer pass its mark up to the group, so the group is
    // marked separately.
    rect.MarkParentGroupDirty();
}

AxisSizes LayoutSize::Apply(LayoutAxis axis, AxisSizes natural) const noexcept {
    const Values& set = values_[int(axis)];
    // Tests whether a value is present, so a set zero still replaces the natural size.
    if (set.min) natural.min = *set.min;
    if (set.preferred) natural.preferred = *set.preferred;
    if (set.flexible) natural.flexible = *set.flexible;
    return natural;
}

bool LayoutSize::TakesPart(const SceneObject& object) {
    if (!object.IsActiveSelf()) return false;
    bool ignored = false;
    object.ForEachComponent<LayoutSize>([&ignored](const LayoutSize& size) {
        if (size.IsEnabled() && size.ignoreLayout_) ignored = true;
    });
    return !ignored;
}

void LayoutSize::OnWake() { LayoutRect::On(Object()); }

void LayoutSize::OnEnabled() {
    LayoutRect& rect = LayoutRect::On(Object());
    rect.MarkDirty();
    rect.MarkParentGroupDirty();
}

void LayoutSize::OnDisabled() {
    // Only looks the rectangle up, so that disabling does not add a component.
    if (LayoutRect* rect = Object().GetComponent<LayoutRect>()) {
        rect->MarkDirty();
        rect->MarkParentGroupDirty();
    }
}

}  // namespace engine
