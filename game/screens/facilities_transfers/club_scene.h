#pragma once
// The club screen's scene. Under the root "Root" (a canvas over the screen,
// with the scene root and the ClubDataController) one facility item per
// facility: "Arena", "Training", "Academy", "Boardroom" and "Transfer". Each
// is a button (the item's press) with "Image", "Name", "Level",
// "Upgrading" (with its "Timer"), "Locked" (with the "ManagerLevel"
// needed), "ForceLock" and "UnlockEffect"; the arena's also has
// "ArenaLevel", "ArenaNextLevel" and the arcs "ArcCurrent", "ArcUpgrading"
// and "ArcUpgradingMask".

#include "engine/scene/scene.h"

namespace game::screens::facilities_transfers {

void BuildClubScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
