#pragma once
// Stylers: components that colour a widget's graphics by role from a named
// colour scheme (color_scheme.h).
//
// SetColorFromDefinition takes the scheme and gives every graphic of each
// role list the scheme's colour of that role (alpha included). A name the
// built-in library does not hold logs one WARNING and changes nothing.
//
// The kinds:
// - ProgressBarStyler: a bar's fill, background and border.
// - ButtonStyler: a button's look on a shop item: the scheme for a dark or a
//   light item gradient (ToggleDark), the free scheme, and whether the button
//   takes clicks, its texts at full or half alpha (SetInteractable). The
//   shop's companion decides from the item which of these apply.
// - TimerStyler: a timer's look on a dark or a light item (ShopItemUpdate).
//
// Main thread only.

#include <optional>
#include <vector>

#include "game/toolkit/styling/color_scheme.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/graphic.h"

namespace game::toolkit::styling {

class Styler : public engine::CopyableComponent<Styler> {
public:
    using Graphics = std::vector<engine::Handle<engine::Graphic>>;

    // Scene data: the graphics of each role.
    Graphics fillGraphics;
    Graphics backgroundGraphics;
    Graphics borderGraphics;
    Graphics textGraphics;
    Graphics iconGraphics;

    Styler() = default;
    Styler(const Styler&) = default;
    ~Styler() override = default;

    void SetColorFromDefinition(SchemeId scheme);
    // The scheme last set; none before the first.
    const ColorScheme* CurrentScheme() const noexcept { return current_ ? &*current_ : nullptr; }
    // Colours the graphics from the current scheme again (nothing without one).
    void Refresh();

protected:
    // The colour a graphic of `role` takes from the scheme's `color`.
    virtual Color Styled(SchemeRole role, const Color& color) const {
        (void)role;
        return color;
    }
    const Graphics& GraphicsOf(SchemeRole role) const noexcept;

private:
    std::optional<ColorScheme> current_;
};

class ProgressBarStyler final : public engine::CopyableComponent<ProgressBarStyler, Styler> {
public:
    ProgressBarStyler() = default;
    ProgressBarStyler(const ProgressBarStyler&) = default;
};

class ButtonStyler final : public engine::CopyableComponent<ButtonStyler, Styler> {
public:
    static constexpr float NOT_INTERACTABLE_TEXT_ALPHA = 0.5F;

    // Scene data: the schemes on a dark item (light buttons), on a light one,
    // and of free items; the engine button whose clicks SetInteractable gates.
    SchemeId darkItemScheme = ButtonSmallSchemes::ColorSchemes::White;
    SchemeId lightItemScheme = ButtonSmallSchemes::ColorSchemes::Black;
    SchemeId freeScheme = ButtonSmallSchemes::ColorSchemes::Mountain_Meadow;
    engine::Handle<engine::Button> button;

    ButtonStyler() = default;
    ButtonStyler(const ButtonStyler&) = default;

    void ToggleDark(bool isDark);
    void SetFreeScheme();
    // The button takes clicks or not; its texts at alpha 1 or 0.5 of the scheme's.
    void SetInteractable(bool interactable);
    bool IsInteractable() const noexcept { return interactable_; }

protected:
    Color Styled(SchemeRole role, const Color& color) const override;

private:
    bool interactable_ = true;
};

class TimerStyler final : public engine::CopyableComponent<TimerStyler, Styler> {
public:
    // Scene data: the schemes on a dark and on a light item.
    SchemeId darkItemScheme = ButtonSmallSchemes::ColorSchemes::White;
    SchemeId lightItemScheme = ButtonSmallSchemes::ColorSchemes::Black;

    TimerStyler() = default;
    TimerStyler(const TimerStyler&) = default;

    void ShopItemUpdate(bool isDark);
};

}  // namespace game::toolkit::styling
