#pragma once
// The generic popup's scene. Under the root "Root" (its canvas, the scene
// root and the GenericPopupDataController):
//
//   BackgroundButton                 the dimmed screen behind the popup
//   Panel/Header                     the header's gradient
//   Panel/Header/TopContentRoot      the place of the header object
//   Panel/Content                    the content column: "TitleText", the
//                                    pools' entries, and over them
//                                    "BackgroundContentOverrideButton"
//   Panel/Footer/Button0 ... ButtonN-1
//
// The pools' templates ("TextTemplate", "SpacerTemplate",
// "TemplateHolder") wait inactive under "Panel/Templates"; their entries are
// placed in the column in the order they are taken.
//
// The popup keeps the screen beneath it shown, and draws above the bars.

#include <cstddef>

#include "engine/scene/scene.h"

namespace game::screens::account::generic_popup {

inline constexpr int GENERIC_POPUP_SORT_ORDER = 210;

void BuildGenericPopupScene(engine::Scene& scene, std::size_t buttonCount = 3);

}  // namespace game::screens::account::generic_popup
