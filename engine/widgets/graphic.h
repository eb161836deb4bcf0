#pragma once
// The base of what draws: a colour and whether pointer input can hit it.
// A graphic makes sure its object has a LayoutRect.

#include "engine/input/pointer_events.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/draw_list.h"

namespace engine {

class Graphic : public Component, public PointerHitTarget {
public:
    ~Graphic() override = default;

    const Color& GetColor() const noexcept { return color_; }
    void SetColor(const Color& color) noexcept { color_ = color; }
    // Whether pointer input stops here (true by default).
    bool IsHitTarget() const noexcept override { return hitTarget_; }
    void SetHitTarget(bool hitTarget) noexcept { hitTarget_ = hitTarget; }

    // Appends what the graphic draws this frame.
    virtual void AppendDrawEntries(DrawContext& context) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    void OnWake() override;
    // Its natural size changed: the layout asks again.
    void MarkLayoutDirty();

private:
    Color color_;
    bool hitTarget_ = true;
};

}  // namespace engine
