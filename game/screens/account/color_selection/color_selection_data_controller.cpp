/*
 * Fills the swatch grid from two requests sent as one group and turns a tap on a swatch into a
 * store request. LoadContent hides the grid; the group's callback shows it and calls
 * SetupSelectableColors, which paints, wires and marks the swatches. A tap then runs
 * SetSelectedColor, whose answer either raises the event and closes the popup or opens the error
 * popup. Callbacks that touch the controller hold a Handle and look it up when they run, since it
 * may be gone by then.
 */
#include "game/screens/account/color_selection/color_selection_data_controller.h"

#include <cstddef>
#include <memory>

#include "client_data/onboarding/requests/registration_requests.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::screens::account::color_selection {
namespace {

using client_data::onboarding::ColorSelectionMode;
using client_data::onboarding::RegistrationRequests;
using engine::Handle;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using toolkit::color::ColorUtilities;

// A null context yields the preset PRIMARY. Both the read at load and the store at a tap take
// their slot from here, so the colour marked and the colour edited belong to the same slot while
// the context's mode stays the same.
ColorSelectionMode ModeOf(const framework::core::controllers::DataController::DataContextPtr& context) {
    ColorSelectionMode mode = ColorSelectionMode::PRIMARY;
    if (context != nullptr) context->TryGet(DataContextIdentifiers::ColorPicker::COLOR_SELECTION_MODE(), mode);
    return mode;
}

void SetShown(const Handle<engine::LayoutRect>& rect, bool shown) {
    if (engine::LayoutRect* live = rect.Get()) live->Object().SetActive(shown);
}

}  // namespace

void ColorSelectionDataController::LoadContent() {
    SetShown(colorRoot, false);
    const auto group = ActiveRequestGroup();
    group->AddRequest(&RegistrationRequests::RequestGetSelectableColors, {});
    group->AddRequest(&RegistrationRequests::RequestGetColor, {}, ModeOf(DataContext()));
    group->StartHandledRequests([self = Handle<ColorSelectionDataController>(*this)](
                                    std::shared_ptr<std::vector<std::string>> palette, std::string current) {
        // A null palette ends here too, with the area still hidden by LoadContent.
        ColorSelectionDataController* live = self.Get();
        if (live == nullptr || palette == nullptr) return;
        SetShown(live->colorRoot, true);
        live->SetupSelectableColors(*palette, current);
    });
}

void ColorSelectionDataController::SetupSelectableColors(const std::vector<std::string>& selectableColorValues,
                                                         const std::string& selectedColor) {
    for (std::size_t i = 0; i < selectableColorReferences.size(); ++i) {
        engine::Image* swatch = selectableColorReferences[i].Get();
        if (swatch == nullptr) continue;
        // With 30 swatches and 28 colours, swatches 28 and 29 are switched off here.
        if (i >= selectableColorValues.size()) {
            swatch->Object().SetActive(false);
            continue;
        }
        const std::string& color = selectableColorValues[i];
        // An earlier load with a shorter palette may have switched this swatch off.
        swatch->Object().SetActive(true);
        swatch->SetColor(ColorUtilities::HexToColor(color));
        SetupPressedCallback(*swatch, color);
        // Exactly the stored text: another letter case is another colour.
        if (color == selectedColor) SetupSelectedColor(engine::LayoutRect::On(swatch->Object()), selectedColor);
    }
}

void ColorSelectionDataController::SetupPressedCallback(engine::Image& component, const std::string& color) {
    auto* button = component.GetComponent<engine::Button>();
    if (button == nullptr) return;
    // The colour is captured by value: the palette it comes from belongs to the request's answer,
    // and the tap comes later.
    toolkit::basics::UiEventExtensions::RefreshListener(
        button->OnClick(), [self = Handle<ColorSelectionDataController>(*this), color] {
            if (ColorSelectionDataController* live = self.Get()) live->SetSelectedColor(color);
        });
}

void ColorSelectionDataController::SetupSelectedColor(const engine::LayoutRect& target, const std::string& color) {
    if (engine::LayoutRect* marker = selectedColorMarker.Get()) {
        marker->Object().SetActive(true);
        // The anchors alone move the marker, because it is a sibling of the swatches in the grid.
        // Its size delta stays its own, which lets it stand out around the smaller swatch.
        marker->SetAnchors(target.AnchorMin(), target.AnchorMax());
    }
    if (engine::Image* center = selectedColorMarkerCenter.Get()) center->SetColor(ColorUtilities::HexToColor(color));
}

void ColorSelectionDataController::SetSelectedColor(const std::string& color) {
    // The answer's callback uses nothing of the controller, so it needs no handle; the managers
    // are fetched when it runs.
    UnhandledDataRequest(
        &RegistrationRequests::RequestSetColor,
        [](RequestStatus status) {
            if (!status.IsSuccess()) {
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup("error/header/something_went_wrong", "error/content/please_try_again");
                }
                return;
            }
            if (const auto events = framework::core::app_events::EventManager::Instance()) {
                events->OnColorSelected.Trigger();
            }
            // Only this popup: one opened above it meanwhile stays.
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->ClosePopup(framework::core::scene_type::SceneType::COLOR_SELECTION);
            }
        },
        ModeOf(DataContext()), color);
}

}  // namespace game::screens::account::color_selection
