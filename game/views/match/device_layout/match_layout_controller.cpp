/*
 * Turns one yes-or-no answer from the bar manager into active flags on two object lists, showing
 * one and hiding the other.
 */
#include "game/views/match/device_layout/match_layout_controller.h"

#include "game/shell/bars/bar_manager.h"

namespace game::views::match {

namespace {

void ShowAll(const DeviceSpecificMatchLayoutController::Objects& objects, bool shown) {
    if (!objects) return;
    for (const auto& object : *objects) {
        if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
    }
}

}  // namespace

void DeviceSpecificMatchLayoutController::SetupDeviceSpecificLayout() {
    const bool notched = shell::bars::BarManager::IsExtendingBars();
    // Both calls use the single answer read above, so the two lists get opposite states.
    ShowAll(iPhoneX_Objects, notched);
    ShowAll(defaultObjects, !notched);
}

}  // namespace game::views::match
