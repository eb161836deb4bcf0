/*
 * Assembles the upgrade popup and the facility header, and hands each created widget to the
 * controller or view that fills it. No facility data is read here: the controllers load it once
 * their root is active. For that reason handles and settings are assigned while the root is still
 * inactive, and activating it is the last step.
 */
#include "game/screens/facilities_transfers/facility_scenes.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/facility_data_controllers.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/progress/progress_bar_double.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;

// On the 360 by 640 layout this leaves 20 units free at each side and 60 above and below the
// panel.
constexpr float kWidth = 320.0F;
constexpr float kHeight = 520.0F;

}  // namespace

// The controller is added to the inactive root before the panel exists, and its handles are filled
// in as the parts are created. Anything added here must be wired before the final SetActive.
void BuildFacilityUpgradeScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, FACILITY_UPGRADE_SORT_ORDER);
    auto& controller = *root.AddComponent<FacilityUpgradeDataController>();
    SceneObject& panel = AddPopupPanel(root, kWidth, kHeight);

    // Anchors are fractions of the panel from its lower-left corner, so this picture is 160 wide
    // and 130 high, near the top.
    controller.facilityImage = AddImage(panel, "FacilityImage", {0.25F, 0.7F, 0.75F, 0.95F});
    controller.facilityNameText = AddText(panel, "NameText", {0.0F, 0.64F, 1.0F, 0.7F});
    controller.facilityLevelText = AddText(panel, "LevelText", {0.0F, 0.58F, 1.0F, 0.64F});

    engine::Slider& slider = AddSlider(panel, "LevelBar", {0.1F, 0.54F, 0.9F, 0.57F});
    SceneObject& bar = slider.Object();
    // Both progress components share one slider and one object: the segmented one shows the level
    // held, the double one adds the second fill.
    auto& segmented = *bar.AddComponent<toolkit::progress::ProgressBarSegmented>();
    segmented.slider = slider;
    auto& extra = *bar.AddComponent<toolkit::progress::ProgressBarDouble>();
    extra.slider = slider;
    // The level being built, past the current one.
    engine::Image& extraFill = AddImage(bar, "ExtraFill", {});
    // White at 40 percent opacity, so that the main fill and the bar stay visible through it.
    extraFill.SetColor({1.0F, 1.0F, 1.0F, 0.4F});
    extra.secondaryFill = extraFill;
    controller.progressBar = segmented;
    controller.progressBarExtra = extra;

    controller.upgradeValuesText = AddText(panel, "ValuesText", {0.05F, 0.3F, 0.95F, 0.52F});
    controller.upgradeDurationText = AddText(panel, "DurationText", {0.0F, 0.24F, 1.0F, 0.3F});
    SceneObject& timerBar = AddPart(panel, "TimerBar", {0.1F, 0.18F, 0.9F, 0.24F});
    controller.upgradeTimerProgressBar = timerBar;
    // AddText has already put the label on this object, which is why the next line can dereference
    // the lookup directly.
    auto& timer = *AddText(timerBar, "Timer", {}).Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = *timer.Object().GetComponent<engine::TextLabel>();
    controller.upgradeTimer = timer;

    // The button has a group of its own because the controller hides that group at the highest
    // level; the duration text and the timer lie outside it and stay.
    SceneObject& group = AddPart(panel, "UpgradeContainer", {0.2F, 0.04F, 0.8F, 0.16F});
    controller.upgradeContainer = group;
    auto& upgrade = *toolkit::buttons::BuildGenericRoundedButton(group, "UpgradeButton", "");
    engine::LayoutRect::On(upgrade.Object()).FillParent();
    controller.upgradeButton = upgrade;
    if (SceneObject* label = upgrade.Object().FindChild("Label")) {
        controller.upgradeButtonText = *label->GetComponent<engine::TextLabel>();
    }

    auto& close = *toolkit::buttons::BuildGenericRoundedButton(panel, "CloseButton", "X");
    engine::LayoutRect::On(close.Object()).SetAnchors({0.86F, 0.93F}, {1.0F, 1.0F});
    // The handle makes a press after the controller's destruction do nothing.
    close.buttonCallback.Add([self = Handle<FacilityUpgradeDataController>(controller)] {
        if (FacilityUpgradeDataController* live = self.Get()) live->CloseDialogue();
    });

    // Wakes the controller, whose first load needs the handles set above. Activated any earlier,
    // it could start with unset ones.
    root.SetActive(true);
}

// Takes the top fifth of its parent, 128 units on a screen 640 high. From left to right the
// picture has 30 percent of the width, the name above the level 40, and the upgrade button 30.
views::facilities::FacilityHeader& AddFacilityHeaderView(SceneObject& parent, std::string name) {
    SceneObject& object = AddPart(parent, std::move(name), {0.0F, 0.8F, 1.0F, 1.0F});
    auto& header = *object.AddComponent<views::facilities::FacilityHeader>();
    header.facilityImage = AddImage(object, "Image", {0.0F, 0.0F, 0.3F, 1.0F});
    header.nameText = AddText(object, "Name", {0.3F, 0.5F, 0.7F, 1.0F});
    auto& level = *AddText(object, "Level", {0.3F, 0.0F, 0.7F, 0.5F}).Object().AddComponent<views::facilities::LocalizedLabel>();
    level.label = *level.Object().GetComponent<engine::TextLabel>();
    // The same term as in the popup, so both places word a level alike.
    level.term = FacilityUpgradeDataController::LEVEL_TERM;
    header.levelLocalize = level;
    header.button = AddUpgradeButtonWithTimer(object, "Upgrade", {0.7F, 0.0F, 1.0F, 1.0F});
    return header;
}

// Call this while `root` is still inactive: the type and the view are assigned only after the
// controller has been added, and a controller awake by then could load for FacilityType::DEFAULT.
// The controller goes on the root, while the view may sit under any `parent`.
FacilityDataController& AddFacilityHeader(SceneObject& root, SceneObject& parent, std::string name,
                                          client_data::facilities::FacilityType facilityType) {
    views::facilities::FacilityHeader& header = AddFacilityHeaderView(parent, std::move(name));
    auto& controller = *root.AddComponent<FacilityDataController>();
    controller.facilityType = facilityType;
    controller.facilityHeader = header;
    return controller;
}

}  // namespace game::screens::facilities_transfers
