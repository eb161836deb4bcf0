/*
 * The setters and enabling all end in Localize, which rebuilds the label from the term, the stored
 * parameter and the suffix, so the result does not depend on the text shown before. Between
 * enabling and disabling the same method is subscribed to the language change.
 */
#include "game/shell/localization/localized_term_text.h"

#include <utility>

#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"

namespace game::shell::localization {

using framework::core::events::Handler;

void LocalizedTermText::SetParameter(std::optional<std::string> parameter) {
    parameter_ = std::move(parameter);
    Localize();
}

void LocalizedTermText::SetSuffix(std::string suffix) {
    suffix_ = std::move(suffix);
    Localize();
}

void LocalizedTermText::Localize() {
    engine::TextLabel* shown = label.Get();
    if (shown == nullptr) return;
    shown->SetText(toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(term), parameter_) +
                   suffix_);
}

void LocalizedTermText::OnEnabled() {
    if (const auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.Subscribe(Handler<>::Of(*this, &LocalizedTermText::Localize));
        // Stays false when there is no manager, so OnDisabled has nothing to undo.
        subscribed_ = true;
    }
    Localize();
}

void LocalizedTermText::OnDisabled() {
    if (!subscribed_) return;
    // Cleared before the manager is looked up, so a later OnEnabled starts afresh even if the
    // manager is gone by now.
    subscribed_ = false;
    if (const auto manager = LocalizationManager::Instance()) {
        manager->OnLanguageChanged.Unsubscribe(Handler<>::Of(*this, &LocalizedTermText::Localize));
    }
}

}  // namespace game::shell::localization
