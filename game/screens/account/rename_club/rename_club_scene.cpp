#include "game/screens/account/rename_club/rename_club_scene.h"

#include <functional>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/rename_club/rename_club_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::account::rename_club {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using shell::localization::LocalizationManager;
using Operation = std::function<void(RenameClubDataController&)>;

constexpr float kWidth = 320.0F;
constexpr float kHeight = 520.0F;
constexpr float kRow = 44.0F;
constexpr float kGap = 8.0F;
constexpr float kFontSize = 16.0F;

LayoutRect& Row(SceneObject& object, float top, float height = kRow) {
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    rect.SetSizeDelta({-2.0F * kGap, height});
    rect.SetAnchoredPosition({0.0F, -top});
    return rect;
}

engine::TextLabel& Text(SceneObject& object) {
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(kFontSize);
    label.SetRichText(false);
    label.SetWrapping(true);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return label;
}

toolkit::buttons::PressReleasableAnimatedButton& Button(SceneObject& parent, std::string name, std::string text,
                                                        float top, RenameClubDataController& controller,
                                                        Operation operation) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    Row(button.Object(), top);
    button.buttonCallback.Add([self = Handle<RenameClubDataController>(controller), operation = std::move(operation)] {
        if (RenameClubDataController* live = self.Get()) operation(*live);
    });
    return button;
}

}  // namespace

std::vector<std::string> DefaultSuggestedNames() { return {"", "Athletic Club", "City Rovers"}; }

void BuildRenameClubScene(engine::Scene& scene, const std::vector<std::string>& suggestedNames) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(RENAME_CLUB_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    auto& controller = *root.AddComponent<RenameClubDataController>();
    controller.popupPanel = panel;

    SceneObject& background = root.CreateChild("Background");
    LayoutRect::On(background).FillParent();
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});

    SceneObject& frame = root.CreateChild("Panel");
    LayoutRect& frameRect = LayoutRect::On(frame);
    frameRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    frameRect.SetSizeDelta({kWidth, kHeight});
    frame.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 1.0F});

    SceneObject& pages = frame.CreateChild("Pages");
    LayoutRect::On(pages).FillParent();
    controller.pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    SceneObject& page = pages.CreateChild("RenamePage");
    LayoutRect::On(page).FillParent();

    float top = kGap;
    views::team::TeamEmblem& shield = *views::team::BuildTeamEmblem(page, "Emblem");
    LayoutRect& shieldRect = LayoutRect::On(shield.Object());
    shieldRect.SetAnchors({0.5F, 1.0F}, {0.5F, 1.0F});
    shieldRect.SetPivot({0.5F, 1.0F});
    shieldRect.SetSizeDelta({64.0F, 64.0F});
    shieldRect.SetAnchoredPosition({0.0F, -top});
    controller.emblem = shield;
    top += 64.0F + kGap;

    for (auto [name, field] : {std::pair{"InfoText1", &controller.infoText1},
                               std::pair{"CurrentClubName", &controller.currentClubName}}) {
        SceneObject& text = page.CreateChild(name);
        Row(text, top);
        *field = Text(text);
        top += kRow + kGap;
    }

    for (std::size_t i = 0; i < suggestedNames.size(); ++i) {
        const int index = int(i);
        auto& suggestion = Button(page, "Suggestion" + std::to_string(i), suggestedNames[i], top, controller,
                                  [index](RenameClubDataController& c) { c.OnClickSuggestName(index); });
        SceneObject* label = suggestion.Object().FindChild("Label");
        auto* text = label != nullptr ? label->GetComponent<engine::TextLabel>() : nullptr;
        if (text != nullptr) controller.suggestedNameTexts.emplace_back(*text);
        top += kRow + kGap;
    }
    Button(page, "AcceptSuggestionButton", LocalizationManager::Term("general/accept"), top, controller,
           [](RenameClubDataController& c) { c.GoNextWithSuggestedName(); });
    top += kRow + kGap;

    auto& field = *toolkit::input_field::BuildInputField(page, "ClubNameInputField");
    Row(field.Object(), top);
    toolkit::input_field::AddDefaultText(field, LocalizationManager::Term("social/team_name"));
    field.editCallback.Add([self = Handle<RenameClubDataController>(controller)](const std::string&, bool editing) {
        if (RenameClubDataController* live = self.Get()) live->OnTextFieldEdited(editing);
    });
    controller.clubNameInputField = field;
    top += kRow + kGap;

    auto& accept = Button(page, "SelectCustomNameButton", LocalizationManager::Term("general/accept"), top, controller,
                          [](RenameClubDataController& c) { c.OnClickCustomName(); });
    controller.selectCustomNameButton = *accept.Object().AddComponent<toolkit::buttons::ButtonActivator>();
    top += kRow + kGap;

    auto& close = *toolkit::buttons::BuildGenericRoundedButton(frame, "CloseButton", "X");
    LayoutRect& closeRect = LayoutRect::On(close.Object());
    closeRect.SetAnchors({1.0F, 1.0F}, {1.0F, 1.0F});
    closeRect.SetPivot({1.0F, 1.0F});
    closeRect.SetSizeDelta({kRow, kRow});
    panel.CloseButton = close;

    root.SetActive(true);
}

}  // namespace game::screens::account::rename_club
