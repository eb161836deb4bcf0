#pragma once
// The item viewer's scene. Under the root "Root" (its canvas, the scene
// root, the popup's PopupPanel and PopupDialog, and the
// ItemViewerDataController):
//
//   BackgroundButton          the dimmed screen; a tap closes the popup
//   Content                   the item:
//     cardPackFront           the pack's front (multi-card mode)
//     boosterCard, trainingCard, matchCard, specialAbilityAssignCard,
//     specialAbilityUpgradeCard
//                             the card views, large
//     RoleExplanationContainer  what a training card's roles mean ("Text")
//     sellCardContainer       the amount: "sellCardSlider" with its "Fill"
//     sellButton              the sell (or the opener's) button; its "Label"
//                             is the sell text
//
// The popup keeps the screen beneath it shown.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int ITEM_VIEWER_SORT_ORDER = 200;
// The role explanation's term.
inline constexpr const char* ROLE_EXPLANATION_TERM = "inventory/role_explanation";

void BuildItemViewerScene(engine::Scene& scene);

}  // namespace game::screens::rewards
