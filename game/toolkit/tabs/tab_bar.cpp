/*
 * Wires the tabs' buttons on waking, then funnels presses, direct calls and resets through
 * GoToTab, which does the range, same-tab and enabled checks. The looks follow current_, which
 * ApplyLooks compares with every index. The page and the listeners hear of a change only after
 * current_ and the looks are settled.
 */
#include "game/toolkit/tabs/tab_bar.h"

#include <cstddef>
#include <string>

#include "common/logging/logger.h"

namespace game::toolkit::tabs {


void TabBar::OnWake() {
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        Tab& tab = tabs[index];
        if (engine::Button* button = tab.button.Get()) {
            button->SetInteractable(tab.enabled);
            // Captures the index rather than the Tab, because a vector that grows may move its
            // elements.
            button->OnClick().Add(*this, [this, index] { GoToTab(int(index), false); });
        }
    }
    // A copy that already has a current tab keeps it. A default out of range leaves -1, so no tab
    // looks selected.
    if (current_ < 0 && defaultTab >= 0 && std::size_t(defaultTab) < tabs.size()) current_ = defaultTab;
    ApplyLooks();
}

void TabBar::GoToTab(int tab, bool instant) {
    if (tab < 0 || std::size_t(tab) >= tabs.size()) {
        common::logging::Logger::LogWarning(DescribeForLog() + ": no tab " + std::to_string(tab));
        return;
    }
    if (tab == current_ || !tabs[std::size_t(tab)].enabled) return;
    // Set before the calls out below, so a nested GoToTab to the same tab returns at once.
    current_ = tab;
    ApplyLooks();
    if (auto* shown = dynamic_cast<TabPages*>(pages.Get())) shown->ShowPage(tab, !instant);
    OnValueChanged.Raise(tab);
}

void TabBar::EnableTab(int tab, bool enabled) {
    if (tab < 0 || std::size_t(tab) >= tabs.size()) {
        common::logging::Logger::LogWarning(DescribeForLog() + ": no tab " + std::to_string(tab));
        return;
    }
    Tab& entry = tabs[std::size_t(tab)];
    entry.enabled = enabled;
    if (engine::Button* button = entry.button.Get()) button->SetInteractable(enabled);
}

void TabBar::ResetToDefault() { GoToTab(defaultTab, true); }

void TabBar::ApplyLooks() {
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const bool selected = int(index) == current_;
        if (engine::SceneObject* look = tabs[index].selectedLook.Get()) look->SetActive(selected);
        if (engine::SceneObject* look = tabs[index].unselectedLook.Get()) look->SetActive(!selected);
    }
}

}  // namespace game::toolkit::tabs
