#pragma once
// The card views' look-ups in the reference managers and the localisation:
// an empty text or no sprite when the manager is missing. Internal to the
// card views.

#include <string>
#include <string_view>

#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"

namespace game::views::cards::references {

template <class E>
std::string Name(E value) {
    const auto manager = shell::references::TranslationReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetString(value);
}

template <class E>
std::string Description(E value) {
    const auto manager = shell::references::TranslationReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetDescriptionString(value);
}

template <class E>
std::string Target(E value) {
    const auto manager = shell::references::TranslationReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetTargetString(value);
}

template <class E>
std::string Sprite(E value) {
    const auto manager = shell::references::ImageReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetImage(value);
}

inline std::string Term(std::string_view key) { return shell::localization::LocalizationManager::Term(key); }

}  // namespace game::views::cards::references
