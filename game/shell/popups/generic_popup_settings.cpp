/*
 * Resolves a button's label on each call, looking terms up in localization and returning other
 * text unchanged.
 */
#include "game/shell/popups/generic_popup_settings.h"

#include "game/shell/localization/localization_manager.h"

namespace game::shell::popups {

std::string GenericPopupSettings::ButtonOption::ShownText() const {
    return IsTerm ? localization::LocalizationManager::Term(Text) : Text;
}

}  // namespace game::shell::popups
