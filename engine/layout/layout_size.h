#pragma once
// What layout groups read of their children: minimum, preferred and
// flexible sizes per axis.
//
// A child's sizes combine, per axis, every enabled LayoutSizeSource on its
// object (texts, images and nested groups report their natural sizes; the
// largest wins) and then the values a LayoutSize sets, which take the place
// of the natural ones. The preferred size is never below the minimum.

#include <optional>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"

namespace engine {

class LayoutRect;

struct AxisSizes {
    float min = 0.0F;
    float preferred = 0.0F;
    float flexible = 0.0F;

    friend bool operator==(const AxisSizes&, const AxisSizes&) = default;
};

// Implemented by components with a natural size. Asked during a layout pass;
// must not change the tree. A vertical answer may read the rectangle's
// resolved width, which the pass sets first.
class LayoutSizeSource {
public:
    virtual AxisSizes NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const = 0;

protected:
    ~LayoutSizeSource() = default;
};

// Sizes set on an object for its parent's group, each unset by default, and
// whether the object takes part in that group at all.
class LayoutSize final : public CopyableComponent<LayoutSize> {
public:
    std::optional<float> MinWidth() const noexcept { return values_[0].min; }
    void SetMinWidth(std::optional<float> value) { Set(values_[0].min, value); }
    std::optional<float> MinHeight() const noexcept { return values_[1].min; }
    void SetMinHeight(std::optional<float> value) { Set(values_[1].min, value); }
    std::optional<float> PreferredWidth() const noexcept { return values_[0].preferred; }
    void SetPreferredWidth(std::optional<float> value) { Set(values_[0].preferred, value); }
    std::optional<float> PreferredHeight() const noexcept { return values_[1].preferred; }
    void SetPreferredHeight(std::optional<float> value) { Set(values_[1].preferred, value); }
    std::optional<float> FlexibleWidth() const noexcept { return values_[0].flexible; }
    void SetFlexibleWidth(std::optional<float> value) { Set(values_[0].flexible, value); }
    std::optional<float> FlexibleHeight() const noexcept { return values_[1].flexible; }
    void SetFlexibleHeight(std::optional<float> value) { Set(values_[1].flexible, value); }

    // An object that ignores layout is placed by its own anchors, and its
    // parent's group lays out the others as if it were not there.
    bool IgnoreLayout() const noexcept { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    // The set values override `natural`.
    AxisSizes Apply(LayoutAxis axis, AxisSizes natural) const noexcept;

    // Whether the object takes part in its parent's group: active, and no
    // enabled LayoutSize on it ignores layout.
    static bool TakesPart(const SceneObject& object);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Values {
        std::optional<float> min;
        std::optional<float> preferred;
        std::optional<float> flexible;
    };
    void Set(std::optional<float>& field, std::optional<float> value);
    void Changed();

    Values values_[2];
    bool ignoreLayout_ = false;
};

}  // namespace engine
