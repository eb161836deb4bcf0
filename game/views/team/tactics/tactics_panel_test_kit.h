/*
 * Builds tactic data from short lists and assembles in code the object tree that a TacticsPanel
 * works with. Mentality() passes its list to Tactics(), which turns each entry into a value
 * container. AddTacticsPanel() makes the templates and hands them to the panel, which copies them
 * only when a category is set up. Data and panel do not depend on each other, so a test may set up
 * one panel with several tactics, or one category again with other data.
 */
#pragma once
// For tests: a tactics panel under `parent` with the category, option toggle
// and spacer templates a scene would give it (templates under an inactive
// object beside the panel).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/team/tactics/tactics_panel.h"

namespace game::views::team::tactics::test {

// One listed value of a tactic.
struct Listed {
    // Cast to the enumeration unchecked, so it has to be the number of one of its values for the
    // name lookup to make sense.
    std::int32_t value;
    bool selected = false;
    std::int32_t lockedUntil = 0;  // 0: unlocked
};

// A tactic of `type` listing `listed` in order.
template <class T>
::client_data::team::containers::GenericTacticsDataContainer<T> Tactics(::Enum::Services::Team::TacticsType type,
                                                                        const std::vector<Listed>& listed) {
    using ::client_data::team::containers::ManagerLevelUnlockDataContainer;
    // Shared with the returned container, so the list outlives this function.
    auto values = std::make_shared<std::vector<::client_data::team::containers::TacticValueDataContainer<T>>>();
    for (const Listed& entry : listed) {
        // A positive level gives a locked value and anything else the unlocked default: {3, true,
        // 7} is value 3, selected, locked until level 7.
        values->emplace_back(static_cast<T>(entry.value), entry.selected,
                             entry.lockedUntil > 0 ? ManagerLevelUnlockDataContainer(entry.lockedUntil, {}, false)
                                                   : ManagerLevelUnlockDataContainer::DefaultUnlocked());
    }
    ::client_data::team::containers::GenericTacticsDataContainer<T> tactics;
    tactics.Values = values;
    tactics.Type = type;
    return tactics;
}

// Mentality, BALANCED selected unless told otherwise.
inline ::client_data::team::containers::GenericTacticsDataContainer<::Enum::Services::Team::StrategyMentality> Mentality(
    const std::vector<Listed>& listed = {{0}, {1}, {2, true}, {3}, {4}}) {
    return Tactics<::Enum::Services::Team::StrategyMentality>(::Enum::Services::Team::TacticsType::MENTALITY, listed);
}

// Adds two children to `parent`, by default "PanelTemplates" and "Panel". The returned panel
// belongs to its scene object, so the reference lasts no longer than that object.
inline TacticsPanel& AddTacticsPanel(engine::SceneObject& parent, const std::string& name = "Panel") {
    engine::SceneObject& templates = parent.CreateChild(name + "Templates");
    // Keeps the templates from being drawn or tapped while they stay available for copying.
    templates.SetActive(false);
    engine::SceneObject& panelObject = parent.CreateChild(name);
    engine::LayoutRect::On(panelObject).SetSizeDelta({360.0F, 640.0F});
    panelObject.AddComponent<engine::VerticalStack>();

    engine::SceneObject& category = templates.CreateChild("Category");
    engine::LayoutRect::On(category).SetSizeDelta({360.0F, 60.0F});
    auto* categoryView = category.AddComponent<TacticsCategory>();
    categoryView->title = category.CreateChild("Title").AddComponent<engine::TextLabel>();
    engine::SceneObject& options = category.CreateChild("Options");
    engine::LayoutRect::On(options).SetSizeDelta({360.0F, 40.0F});
    options.AddComponent<engine::HorizontalStack>();
    // The option template stands beside this object and not in it, so the children found here are
    // copies only.
    categoryView->optionParent = options;
    engine::SceneObject& option = category.CreateChild("Option");
    // Switched off on its own as well: it is part of the category, so each copied category brings
    // it along and would otherwise show it as an extra option.
    option.SetActive(false);
    option.AddComponent<engine::Image>();
    // Five options of this width take 300 of the row's 360.
    auto* size = option.AddComponent<engine::LayoutSize>();
    size->SetPreferredWidth(60.0F);
    size->SetPreferredHeight(40.0F);
    option.AddComponent<engine::Button>();
    option.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    option.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    auto* names = option.AddComponent<TacticsToggle>();
    // Two texts, so that a test can tell whether Setup fills more than the first.
    names->nameTexts = {option.CreateChild("Name").AddComponent<engine::TextLabel>(),
                        option.CreateChild("Shadow").AddComponent<engine::TextLabel>()};
    names->unlockText = option.CreateChild("Unlock").AddComponent<engine::TextLabel>();
    categoryView->optionTemplate = option;

    engine::SceneObject& spacer = templates.CreateChild("Spacer");
    engine::LayoutRect::On(spacer).SetSizeDelta({360.0F, 10.0F});

    auto* panel = panelObject.AddComponent<TacticsPanel>();
    // Has to be set before the first SetupCategory, which returns null without it.
    panel->categoryTemplate = category;
    panel->spacerTemplate = spacer;
    return *panel;
}

}  // namespace game::views::team::tactics::test
