#pragma once
// ColorSelectionDataController: the colour-selection popup. It shows the
// team-creation palette on the scene's swatches, in order (a longer palette
// shows as many colours as there are swatches, a shorter one hides the
// rest), marks the swatch of the colour now chosen for the context's slot
// (PRIMARY without one) and stores the colour of a tapped swatch. A stored
// colour raises OnColorSelected and then closes the popup; a refused one
// shows the error popup and the popup stays.
//
// The swatch area stays hidden until the palette and the current colour
// have arrived; a refusal of either goes to the central status policy. A
// current colour outside the palette (compared exactly, letter case too)
// leaves the marker where and as it was. Each swatch's button carries one
// listener however often the popup loads.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::screens::account::color_selection {

class ColorSelectionDataController final : public framework::core::controllers::DataController {
public:
    // The scene's settings: the swatches in grid order (each with a button
    // on its object), the rect holding them, and the marker with its centre.
    std::vector<engine::Handle<engine::Image>> selectableColorReferences;
    engine::Handle<engine::LayoutRect> colorRoot;
    engine::Handle<engine::LayoutRect> selectedColorMarker;
    engine::Handle<engine::Image> selectedColorMarkerCenter;

    // A swatch's tap: stores `color` for the context's slot.
    void SetSelectedColor(const std::string& color);

protected:
    void LoadContent() override;

private:
    void SetupSelectableColors(const std::vector<std::string>& selectableColorValues, const std::string& selectedColor);
    void SetupPressedCallback(engine::Image& component, const std::string& color);
    void SetupSelectedColor(const engine::LayoutRect& target, const std::string& color);
};

}  // namespace game::screens::account::color_selection
