#pragma once
// Parts the facility scenes build the same way: a child laid out by anchors
// (fractions of its parent, lower-left to upper-right), texts, images, a
// slider with its fill, and the upgrade button with its timer.

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::facilities {
class UpgradeButtonWithTimer;
}

namespace game::screens::facilities_transfers {

// The screen size the facility and transfer scenes are laid out for.
inline constexpr float kScreenWidth = 360.0F;
inline constexpr float kScreenHeight = 640.0F;

struct Anchors {
    float left = 0.0F;
    float bottom = 0.0F;
    float right = 1.0F;
    float top = 1.0F;
};

// A popup's "Root" over the screen beneath: a canvas at `sortOrder` and the
// scene root. It stays inactive until the builder activates it, so that its
// controller wakes once its settings are set.
engine::SceneObject& AddPopupRoot(engine::Scene& scene, int sortOrder);
// Under `root`: a dimmed "Background" and the centred "Panel" of that size.
engine::SceneObject& AddPopupPanel(engine::SceneObject& root, float width, float height);

engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name, Anchors anchors = {});
engine::TextLabel& AddText(engine::SceneObject& parent, std::string name, Anchors anchors);
engine::Image& AddImage(engine::SceneObject& parent, std::string name, Anchors anchors);
// A slider over [0, 1] whose fill is the child "Fill".
engine::Slider& AddSlider(engine::SceneObject& parent, std::string name, Anchors anchors);
// A text "<name>" counting down through the timer display on it.
toolkit::timer_display::TimerDisplay& AddTimerText(engine::SceneObject& parent, std::string name, Anchors anchors);
// The panel's "CloseButton" in its upper-right corner: closes the top popup.
void AddPopupCloseButton(engine::SceneObject& panel);
// "<name>" with the button "Button" (its text "Label"), the timer "Timer"
// and the background "Background".
views::facilities::UpgradeButtonWithTimer& AddUpgradeButtonWithTimer(engine::SceneObject& parent, std::string name,
                                                                      Anchors anchors);

}  // namespace game::screens::facilities_transfers
