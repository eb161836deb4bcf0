/*
 * Builds the popup's object tree and hands the controller its handles as the objects are made. The
 * root stays inactive during this and is switched on last, when the controller can find all its
 * settings. Cells are placed by anchors, as fractions of the grid, so the panel's size decides how
 * large they come out.
 */
#include "game/screens/account/color_selection/color_selection_scene.h"

#include <algorithm>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/color_selection/color_selection_data_controller.h"

namespace game::screens::account::color_selection {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;

constexpr int kColumns = 7;
// The step from one cell to the next, gap included: a swatch itself measures 44 - 6 = 38.
constexpr float kCell = 44.0F;
constexpr float kGap = 6.0F;
constexpr float kPadding = 16.0F;

}  // namespace

void BuildColorSelectionScene(engine::Scene& scene, int swatchCount) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(COLOR_SELECTION_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<ColorSelectionDataController>();

    SceneObject& background = root.CreateChild("Background");
    LayoutRect::On(background).FillParent();
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});

    const int count = std::max(0, swatchCount);
    // Rounds up: 28 swatches give 34 / 7 = 4 rows, 30 give 36 / 7 = 5. No swatches would give 0,
    // and the minimum of one row keeps the panel from collapsing to its padding.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    SceneObject& panel = root.CreateChild("Panel");
    LayoutRect& panelRect = LayoutRect::On(panel);
    panelRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    // For 28 swatches this is 7 * 44 + 32 = 340 wide and 4 * 44 + 32 = 208 high.
    panelRect.SetSizeDelta({kColumns * kCell + 2.0F * kPadding, rows * kCell + 2.0F * kPadding});
    panel.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});

    SceneObject& grid = panel.CreateChild("ColorRoot");
    LayoutRect& gridRect = LayoutRect::On(grid);
    gridRect.FillParent();
    // On a rect that fills its parent, a negative size delta shrinks it: 340 - 32 leaves 308,
    // seven cells of 44.
    gridRect.SetSizeDelta({-2.0F * kPadding, -2.0F * kPadding});
    controller.colorRoot = gridRect;

    // Each swatch fills its grid cell by its anchors, which the marker takes over.
    for (int i = 0; i < count; ++i) {
        SceneObject& swatch = grid.CreateChild("Swatch" + std::to_string(i));
        const float column = float(i % kColumns);
        const float row = float(i / kColumns);
        LayoutRect& cell = LayoutRect::On(swatch);
        // Anchors count upwards from the bottom, so the row is taken from 1 to put row 0 on top.
        // Swatch 8 of 28 has column 1 and row 1: x from 1/7 to 2/7, y from 0.5 to 0.75.
        cell.SetAnchors({column / kColumns, 1.0F - (row + 1.0F) / float(rows)},
                        {(column + 1.0F) / kColumns, 1.0F - row / float(rows)});
        cell.SetSizeDelta({-kGap, -kGap});
        // Added in grid order, which the controller pairs index by index with the palette.
        controller.selectableColorReferences.emplace_back(*swatch.AddComponent<engine::Image>());
        swatch.AddComponent<engine::Button>();
    }

    // Made after the swatches, so it lies over them.
    SceneObject& marker = grid.CreateChild("SelectedColorMarker");
    LayoutRect& markerRect = LayoutRect::On(marker);
    markerRect.SetSizeDelta({0.0F, 0.0F});
    auto& ring = *marker.AddComponent<engine::Image>();
    ring.SetColor({1.0F, 1.0F, 1.0F, 1.0F});
    // Taps go through to the swatch beneath.
    ring.SetHitTarget(false);
    SceneObject& center = marker.CreateChild("Center");
    LayoutRect& centerRect = LayoutRect::On(center);
    centerRect.FillParent();
    // The marker fills the 44 cell and its centre is 44 - 12 = 32, which leaves a white ring.
    centerRect.SetSizeDelta({-2.0F * kGap, -2.0F * kGap});
    auto& centerImage = *center.AddComponent<engine::Image>();
    centerImage.SetHitTarget(false);
    controller.selectedColorMarker = markerRect;
    controller.selectedColorMarkerCenter = centerImage;
    marker.SetActive(false);

    root.SetActive(true);
}

}  // namespace game::screens::account::color_selection
