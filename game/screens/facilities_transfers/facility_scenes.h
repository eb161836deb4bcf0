#pragma once
// The facility upgrade dialogue's scene and the facility header that each
// facility screen puts on its own scene.
//
// FACILITY_UPGRADE: under the root "Root" (a canvas over the screen beneath,
// with the scene root and the FacilityUpgradeDataController) a dimmed
// "Background" and the "Panel" with "FacilityImage", "NameText",
// "LevelText", the level bar "LevelBar" (fill "Fill", extra fill
// "ExtraFill"), "ValuesText", "DurationText", "TimerBar" (its "Timer"), the
// group "UpgradeContainer" with "UpgradeButton" (text "Label"), and
// "CloseButton".
//
// The header: "<name>" under `parent` with "Image", "Name", "Level" and the
// upgrade button "Upgrade" (its "Button", "Label" and "Timer"); its
// controller, for `facilityType`, goes on the scene's root `root`.

#include <string>

#include "client_data/facilities/upgrades/facility_records.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::views::facilities {
class FacilityHeader;
}

namespace game::screens::facilities_transfers {

class FacilityDataController;

// Above the screens and their bars, below the generic popup.
inline constexpr int FACILITY_UPGRADE_SORT_ORDER = 200;

void BuildFacilityUpgradeScene(engine::Scene& scene);

// The header alone, for a screen whose own controller sets it up.
views::facilities::FacilityHeader& AddFacilityHeaderView(engine::SceneObject& parent, std::string name);
FacilityDataController& AddFacilityHeader(engine::SceneObject& root, engine::SceneObject& parent, std::string name,
                                          client_data::facilities::FacilityType facilityType);

}  // namespace game::screens::facilities_transfers
