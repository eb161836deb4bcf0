#pragma once
// TabBar: a row of tabs, each a button with a selected and an unselected
// look, one of them current, linked to the pages of a TabPages (the shell's
// content page root).
//
// GoToTab(tab, instant) switches the tab looks, then shows the tab's page
// (animated unless instant), then raises OnValueChanged with the tab. Going
// to the current tab or to a disabled one does nothing; a missing one logs a
// WARNING and does nothing. A press on an enabled tab goes to it, animated.
// Disabling the shown tab keeps it shown (the screen moves on itself).
// ResetToDefault goes to the default tab at once by the same rule. When the
// bar wakes the default tab is current, shown by its look only.
//
// Main thread only.

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::tabs {

// The pages a tab bar switches: the shell's content page root implements it.
class TabPages {
public:
    virtual void ShowPage(int index, bool animate) = 0;

protected:
    ~TabPages() = default;
};

class TabBar final : public engine::CopyableComponent<TabBar> {
public:
    struct Tab {
        engine::Handle<engine::Button> button;
        // Shown while the tab is current, and while it is not.
        engine::Handle<engine::SceneObject> selectedLook;
        engine::Handle<engine::SceneObject> unselectedLook;
        bool enabled = true;
    };

    // Scene fields.
    std::vector<Tab> tabs;
    int defaultTab = 0;
    // A component that is a TabPages; none switches looks only.
    engine::Handle<engine::Component> pages;

    engine::UiEvent<int> OnValueChanged{"TabBar.OnValueChanged"};

    TabBar() = default;
    // A copy has the fields and the current tab, not the listeners.
    TabBar(const TabBar& other) = default;

    int CurrentTab() const noexcept { return current_; }
    void GoToTab(int tab, bool instant = false);
    void EnableTab(int tab, bool enabled);
    void ResetToDefault();

protected:
    void OnWake() override;

private:
    void ApplyLooks();

    int current_ = -1;
};

}  // namespace game::toolkit::tabs
