#pragma once
// The display records of a special ability: its name, description and image,
// and the look of one of its levels.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/values/display_records.h"
#include "network/config/player/special_abilities.h"

namespace client_data::player::containers {

// One level of an ability as the screens draw it.
class SpecialAbilityLevelDisplayDataContainer {
public:
    SpecialAbilityLevelDisplayDataContainer() = default;
    // The level's name translated, its two gradients and border colour.
    SpecialAbilityLevelDisplayDataContainer(const TranslationConfig& config, const ::Config::SpecialAbilityLevelValues& level);

    const std::string& Name() const noexcept { return name_; }
    const values::RotatedGradient& BackgroundGradientLeft() const noexcept { return gradientLeft_; }
    const values::RotatedGradient& BackgroundGradientRight() const noexcept { return gradientRight_; }
    const std::optional<std::string>& ColorBorder() const noexcept { return colorBorder_; }

private:
    std::string name_;
    values::RotatedGradient gradientLeft_;
    values::RotatedGradient gradientRight_;
    std::optional<std::string> colorBorder_;
};

// An ability's name, description and image. A skill-bonus ability is named
// after its skill, each word capitalised.
class SpecialAbilityDisplayDataContainer {
public:
    static constexpr std::string_view SKILL_NAME_KEY = "skill_name";

    SpecialAbilityDisplayDataContainer() = default;
    // An absent ability gives empty texts and no image.
    SpecialAbilityDisplayDataContainer(const PlayerConfigs& config,
                                       const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig);

    // For a skill-bonus ability one value under SKILL_NAME_KEY: the translated
    // name of its skill ("team/player/skill/" and the skill in lower case);
    // an empty list for any other ability or none.
    static ::Config::TranslationMapDataResult::DynamicValues GetDynamicValues(
        const TranslationMap& translation, const std::shared_ptr<const ::Config::BaseSpecialAbility>& abilityConfig);

    const std::string& Name() const noexcept { return name_; }
    const std::string& Description() const noexcept { return description_; }
    const asset_links::AssetLinkDataContainer& Icon2DResource() const noexcept { return icon_; }

private:
    std::string name_;
    std::string description_;
    asset_links::AssetLinkDataContainer icon_;
};

}  // namespace client_data::player::containers
