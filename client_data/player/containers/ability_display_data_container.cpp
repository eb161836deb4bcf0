/*
 * Turns an ability's configuration into translated texts, an image link and the look of its
 * levels. For a skill-bonus ability the skill's name is translated first, because that one value
 * list is used for the name and description and then again for the name that replaces the
 * configured one. Other abilities go through the same translation with an empty list.
 */
#include "client_data/player/containers/ability_display_data_container.h"

#include <cctype>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "network/core/dynamic_string/dynamic_string.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/messages/shared.h"

namespace client_data::player::containers {

namespace {

// Each character passes through unsigned char because tolower is undefined for negative values
// other than EOF, and a plain char may be negative.
std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SpecialAbilityLevelDisplayDataContainer::SpecialAbilityLevelDisplayDataContainer(
    const TranslationConfig& config, const ::Config::SpecialAbilityLevelValues& level)
    : name_(detail::Translate(config.Value1(), level.Name)),
      gradientLeft_(level.GradientLeft),
      gradientRight_(level.GradientRight),
      colorBorder_(level.ColorBorder) {}

::Config::TranslationMapDataResult::DynamicValues SpecialAbilityDisplayDataContainer::GetDynamicValues(
    const TranslationMap& translation, const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig) {
    auto values = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>();
    // Casting a null pointer gives null, so an absent ability leaves with the same empty, non-null
    // list as one of another kind.
    const auto* bonus = dynamic_cast<const ::Config::SkillBonusSpecialAbility*>(abilityConfig.get());
    if (!bonus) return values;
    const std::string key =
        "team/player/skill/" + Lowered(network::core::enums::EnumExtensions::MemberName(bonus->Skill));
    auto value = std::make_shared<::Message::Shared::StringKeyValue>();
    value->Key = std::string(SKILL_NAME_KEY);
    // Without a translation map the entry is still added, with empty text.
    value->Value = translation ? translation->GetTextSafe(std::string_view(key),
                                                         translation::TranslationSettings::CurrentLanguage())
                               : std::string();
    values->push_back(std::move(value));
    return values;
}

SpecialAbilityDisplayDataContainer::SpecialAbilityDisplayDataContainer(
    const PlayerConfigs& config, const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig) {
    if (!abilityConfig) return;
    const TranslationMap& translation = config.Value1();
    const auto dynamicValues = GetDynamicValues(translation, abilityConfig);
    name_ = detail::Translate(translation, abilityConfig->Name, dynamicValues);
    description_ = detail::Translate(translation, abilityConfig->Description, dynamicValues);
    icon_ = asset_links::AssetLinkDataContainer(abilityConfig->Image);
    if (dynamic_cast<const ::Config::SkillBonusSpecialAbility*>(abilityConfig.get())) {
        // The pattern is "{skill_name:capital_all}", so the text comes from the value list alone
        // and not from the configured name.
        const std::string named = "{" + std::string(SKILL_NAME_KEY) + ":capital_all}";
        std::string result;
        std::shared_ptr<std::vector<std::string>> notFound;
        // The result goes to a local first: if the pattern can't be applied, name_ keeps the
        // translated configured name.
        if (network::core::dynamic_string::DynamicString::StringApplyDynamicValues(named, dynamicValues, result, notFound)) {
            name_ = std::move(result);
        }
    }
}

}  // namespace client_data::player::containers
