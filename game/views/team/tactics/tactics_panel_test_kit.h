#pragma once
// For tests: a tactics panel under `parent` with the category, option toggle
// and spacer templates a scene would give it (templates under an inactive
// object beside the panel).

#include <string>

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

inline TacticsPanel& AddTacticsPanel(engine::SceneObject& parent, const std::string& name = "Panel") {
    engine::SceneObject& templates = parent.CreateChild(name + "Templates");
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
    categoryView->optionParent = options;
    engine::SceneObject& option = category.CreateChild("Option");
    option.SetActive(false);
    option.AddComponent<engine::Image>();
    auto* size = option.AddComponent<engine::LayoutSize>();
    size->SetPreferredWidth(60.0F);
    size->SetPreferredHeight(40.0F);
    option.AddComponent<engine::Button>();
    option.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    option.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    auto* names = option.AddComponent<TacticsToggle>();
    names->nameTexts = {option.CreateChild("Name").AddComponent<engine::TextLabel>(),
                        option.CreateChild("Shadow").AddComponent<engine::TextLabel>()};
    names->unlockText = option.CreateChild("Unlock").AddComponent<engine::TextLabel>();
    categoryView->optionTemplate = option;

    engine::SceneObject& spacer = templates.CreateChild("Spacer");
    engine::LayoutRect::On(spacer).SetSizeDelta({360.0F, 10.0F});

    auto* panel = panelObject.AddComponent<TacticsPanel>();
    panel->categoryTemplate = category;
    panel->spacerTemplate = spacer;
    return *panel;
}

}  // namespace game::views::team::tactics::test
