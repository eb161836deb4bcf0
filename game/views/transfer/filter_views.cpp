/*
 * Writes values into the transfer market's filter and preview parts. Each part is reached through
 * a handle that is checked first, so a missing one leaves the others working.
 */
#include "game/views/transfer/filter_views.h"

#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"

namespace game::views::transfer {

using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;

void RoleSelectionToggle::SetWidth(float width) {
    if (engine::LayoutSize* layout = layoutElement.Get()) layout->SetPreferredWidth(width);
}

// Fills both captions up front, so switching the toggle needs no new text: the full role name for
// the selected state and the short one for the deselected state. The all-roles toggle uses the
// same term for both.
void RoleSelectionToggle::Setup(Role role) {
    const bool allRoles = role == Role::DEFAULT;
    const std::string selected =
        allRoles ? LocalizationManager::Term("team/all") : StringUtilities::PlayerRoleToString(role);
    const std::string deselected =
        allRoles ? LocalizationManager::Term("team/all") : StringUtilities::PlayerRoleToShortString(role);
    if (engine::TextLabel* text = selectedText.Get()) text->SetText(selected);
    if (engine::TextLabel* text = deselectedText.Get()) text->SetText(deselected);
    // The starting width follows the role, not the toggle's current state; later changes come
    // through the callback below.
    SetWidth(allRoles ? SELECTED_WIDTH : DESELECTED_WIDTH);
    if (toolkit::toggles::PressReleasableAnimatedToggle* switcher = toggle.Get()) {
        UiEventExtensions::RefreshListener(switcher->toggleCallback,
                                           [self = engine::Handle<RoleSelectionToggle>(*this)](bool on) {
                                               if (RoleSelectionToggle* view = self.Get()) {
                                                   view->SetWidth(on ? SELECTED_WIDTH : DESELECTED_WIDTH);
                                               }
                                           });
    }
}

// Sets every colour in both cases, so a pooled preview that was last unaffordable returns to
// normal.
void ContractPreviewObject::Setup(std::int64_t cost, std::int32_t seasons, bool affordable) {
    const engine::Color& textColor = affordable ? normalTextColor : unaffordableTextColor;
    if (engine::TextLabel* text = costText.Get()) {
        text->SetText(StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::CASH, cost));
        text->SetColor(textColor);
    }
    if (engine::TextLabel* text = seasonContractText.Get()) {
        text->SetText(
            StringExtensions::InsertParameters(LocalizationManager::Term("team/player/num_seasons"), seasons));
        text->SetColor(textColor);
    }
    if (engine::Image* background = backgroundImage.Get()) {
        background->SetColor(affordable ? normalBackgroundColor : unaffordableBackgroundColor);
    }
}

void SkillSelectionObject::SetText(const std::string& text) {
    for (const auto& handle : textMeshes) {
        if (engine::TextLabel* label = handle.Get()) label->SetText(text);
    }
}

}  // namespace game::views::transfer
