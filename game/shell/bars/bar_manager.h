#pragma once
// BarManager: what the screens ask of the top and bottom bars' layout.
// Only whether the bars are extended for a notched screen so far: a device
// answer, false on the desktop client unless the client's setting says
// otherwise. Main thread only.

namespace game::shell::bars {

class BarManager {
public:
    BarManager() = delete;

    // True on the notched screens the bars are extended for.
    static bool IsExtendingBars();
    // The client's setting: the screen counts as notched.
    static void SetExtendingBars(bool extending);
};

}  // namespace game::shell::bars
