#pragma once
// The controllers of the facility header and of the facility upgrade
// dialogue.
//
// FacilityDataController: the header of a facility's screen (which facility
// is scene data). It shows the facility's level and running upgrade and
// reloads on every facility update while its scene is enabled.
//
// FacilityUpgradeDataController: the popup FACILITY_UPGRADE, opened with the
// facility type under FacilityUpgrade.FACILITY_TYPE. Every draw starts from
// fresh requests: the facility, its next upgrade step, the club's running
// upgrade and what the next level changes. Its upgrade button starts the
// upgrade for cash, finishes this facility's running upgrade for coins, or
// leads to the facility that is upgrading now (the shared upgrade flow).
// While this facility upgrades, the dialogue draws itself again at the
// upgrade's end unless a transition came first. Without a facility type it
// stays empty; a failed load leaves only the facility's name.
//
// Main thread only.

#include <cstdint>

#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/facilities/values/facility_config_values.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::progress {
class ProgressBarDouble;
class ProgressBarSegmented;
}  // namespace game::toolkit::progress
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::facilities {
class FacilityHeader;
}

namespace game::screens::facilities_transfers {

using FacilityType = client_data::facilities::FacilityType;

class FacilityDataController final : public framework::core::controllers::DataController {
public:
    FacilityType facilityType = FacilityType::DEFAULT;
    engine::Handle<views::facilities::FacilityHeader> facilityHeader;

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;

private:
    void Reload() { LoadContent(); }
};

class FacilityUpgradeDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* LEVEL_TERM = "general/level_number";
    static constexpr const char* TIME_LEFT_TERM = "challenge/time_left";
    static constexpr const char* DURATION_TERM = "information/content/upgrade_duration";
    // An upgrade the service still reports as running after its end is looked
    // at again after this long, not on every frame.
    static constexpr double ENDED_UPGRADE_RECHECK_SECONDS = 5.0;

    // Scene data. The level bar's segments and value are the segmented bar;
    // its extra bar is the second fill of the double bar on the same slider.
    engine::Handle<toolkit::progress::ProgressBarSegmented> progressBar;
    engine::Handle<toolkit::progress::ProgressBarDouble> progressBarExtra;
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> facilityNameText;
    engine::Handle<engine::TextLabel> facilityLevelText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> upgradeButton;
    engine::Handle<engine::TextLabel> upgradeButtonText;
    engine::Handle<engine::TextLabel> upgradeDurationText;
    engine::Handle<engine::SceneObject> upgradeTimerProgressBar;
    engine::Handle<toolkit::timer_display::TimerDisplay> upgradeTimer;
    engine::Handle<engine::TextLabel> upgradeValuesText;
    engine::Handle<engine::SceneObject> upgradeContainer;

    void RefreshLocalContent();
    // Draws again, then tells every listening screen that a facility changed:
    // the callback of a started or finished upgrade.
    void RefreshGlobalContent();
    void CloseDialogue();

protected:
    void LoadContent() override { RefreshLocalContent(); }

private:
    void Draw(FacilityType type, const client_data::facilities::FacilityDataContainer& facility,
              const client_data::facilities::FacilityUpgradeDataContainer& upgrade,
              const client_data::facilities::FacilityUpgradeDataContainer& activeUpgrade,
              const client_data::facilities::FacilityConfigValueDataContainerList& values);

    // Draws started; only the newest one's answer is drawn.
    std::uint64_t draws_ = 0;
};

}  // namespace game::screens::facilities_transfers
