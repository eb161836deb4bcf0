#pragma once
// The arena screen's scene. Under the root "Root" (a canvas over the screen
// beneath, with the scene root and the ArenaDataController) a dimmed
// "Background" and the "Panel" with "CloseButton" and the page container
// "Pages":
//   "ArenaPage": "ArenaImage", "ArenaName", "RenameButton" (to the rename
//     page), "LevelBig", "LevelSmall", "NextLevelSmall", "LevelProgress",
//     "LevelProgressToNext", "Emblem"; "Stats" with "CapacityBar",
//     "CapacityValue", "Stands", "Seats", "VipSeats", "SupporterBar",
//     "SupporterValue", "AmenitiesBar", "AmenitiesValue"; "Upgrades" with the
//     inactive row template "UpgradeTemplate" (an arena upgrade row:
//     "Name", "Value", "Icon", "ValueBackground", "UpgradeButton" with its
//     "Button", "Label" and "Timer") and the rows made from it;
//   "RenamePage": "ArenaNameInputField", "RenameConfirmButton" and
//     "BackButton".

#include "engine/scene/scene.h"

namespace game::screens::facilities_transfers {

inline constexpr int ARENA_SORT_ORDER = 150;

void BuildArenaScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
