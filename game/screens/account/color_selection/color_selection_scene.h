#pragma once
// The colour-selection popup's scene. Under the root "Root" (a canvas over
// the screen beneath, with the scene root and the
// ColorSelectionDataController) a dimmed "Background" and the "Panel" hold
// "ColorRoot", a grid of `swatchCount` swatches "Swatch<i>" (each an image
// with a button) seven to a row, and "SelectedColorMarker" with its centre
// "Center", hidden until a colour is marked.

#include "engine/scene/scene.h"

namespace game::screens::account::color_selection {

// Above the screens and their bars, below the generic popup.
inline constexpr int COLOR_SELECTION_SORT_ORDER = 200;
// As many as the team-creation palette holds.
inline constexpr int DEFAULT_SWATCH_COUNT = 28;

void BuildColorSelectionScene(engine::Scene& scene, int swatchCount = DEFAULT_SWATCH_COUNT);

}  // namespace game::screens::account::color_selection
