#pragma once
// BarManager: what the screens ask of the top and bottom bars: whether the
// bars are extended for a notched screen (a device answer, false on the
// desktop client unless the client's setting says otherwise), and the
// bottom bar. Main thread only.

#include "engine/scene/handle.h"

namespace game::shell::bars {

class BottomBarDataController;

class BarManager {
public:
    BarManager() = delete;

    // True on the notched screens the bars are extended for.
    static bool IsExtendingBars();
    // The client's setting: the screen counts as notched.
    static void SetExtendingBars(bool extending);
    // The bottom bar's controller; empty while no bar is awake.
    static engine::Handle<BottomBarDataController> BottomBar();
};

}  // namespace game::shell::bars
