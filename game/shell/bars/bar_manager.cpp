/*
 * Keeps the extended flag in one function-local static that starts false and is shared by all
 * callers, and looks the bottom bar up afresh on each call.
 */
#include "game/shell/bars/bar_manager.h"

#include "game/shell/bars/bottom_bar_data_controller.h"

namespace game::shell::bars {

namespace {

bool& ExtendingBars() {
    static bool extending = false;
    return extending;
}

}  // namespace

bool BarManager::IsExtendingBars() { return ExtendingBars(); }

void BarManager::SetExtendingBars(bool extending) { ExtendingBars() = extending; }

engine::Handle<BottomBarDataController> BarManager::BottomBar() { return BottomBarDataController::Instance(); }

}  // namespace game::shell::bars
