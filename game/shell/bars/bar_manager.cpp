#include "game/shell/bars/bar_manager.h"

namespace game::shell::bars {

namespace {

bool& ExtendingBars() {
    static bool extending = false;
    return extending;
}

}  // namespace

bool BarManager::IsExtendingBars() { return ExtendingBars(); }

void BarManager::SetExtendingBars(bool extending) { ExtendingBars() = extending; }

}  // namespace game::shell::bars
