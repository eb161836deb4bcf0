#pragma once
// The inventory screen's scene. Under the root "Root" (its canvas, the scene
// root and the InventoryDataController):
//
//   tabBar            the tabs "Tab0" (packs) .. "Tab5" (special abilities)
//   Pages             one page per tab: "PacksPage", "BoostersPage",
//                     "TrainingPage", "MatchPage", "UnusedPage",
//                     "SpecialAbilityPage"
//   PacksPage/Packs   the pack pager; its content "Packroot" holds the pack
//                     views, copies of "Templates/PackTemplate" (a
//                     "CardPackFront" with its "openButton")
//   <page>/<Kind>     the card views of each kind ("Energy", "Morale",
//                     "Healing", "Training", "Match", "AbilityUpgrade",
//                     "AbilityAssign"), copied from the card templates
//   refreshButton     re-reads the inventory from the server
//
// The card views copy the template reference manager's templates, so it must
// hold them before the scene loads.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

void BuildInventoryScene(engine::Scene& scene);

}  // namespace game::screens::rewards
