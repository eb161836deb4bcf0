#pragma once
// The pack opening popup's scene. Under the root "Root" (its canvas, the
// scene root, the controller and the popup's PopupPanel):
//
//   Pages                  the content pages
//     CardStackPage        page 0: "cardStackContainer" (the pack front and
//                          the big cards), "descriptionText" and "TapArea"
//                          (over the stack; a tap reveals the next item)
//     SummaryPage          page 1: "SummaryCards" (the small cards) and the
//                          "continueButton"
//   CloseButton            the panel's close button, hidden until the summary
//   Templates              inactive: "CardPackFront"
//
// The card views come from the shell's template references: LARGE cards on
// the stack, SMALL ones on the summary. The popup keeps the screen beneath
// it shown.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int PACK_OPENING_SORT_ORDER = 210;

void BuildPackOpeningScene(engine::Scene& scene);

}  // namespace game::screens::rewards
