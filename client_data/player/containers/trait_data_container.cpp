#include "client_data/player/containers/trait_data_container.h"

#include <string>
#include <utility>

#include "common/logging/logger.h"
#include "network/config/values/shared_values.h"

namespace client_data::player::containers {

PlayerTraitLevelDataContainer::PlayerTraitLevelDataContainer(const PlayerConfigs& config,
                                                             const ::Config::TraitTypeLevels& traitTypeLevels,
                                                             const AnalysisStates* analysisStates,
                                                             std::int32_t traitLevel,
                                                             const std::optional<std::string>& categoryName) {
    const auto& levels = traitTypeLevels.TraitLevels;
    const bool inside = levels && traitLevel >= 0 && static_cast<std::size_t>(traitLevel) < levels->size();
    const auto entry = inside ? (*levels)[static_cast<std::size_t>(traitLevel)] : nullptr;
    if (!entry || !entry->Trait) {
        common::logging::Logger::LogError("Invalid traitLevel {0}: level definitions length is '{1}'", traitLevel,
                                          levels ? std::to_string(levels->size()) : std::string("null"));
        return;
    }
    const ::Config::Trait& trait = *entry->Trait;
    const TranslationMap& translation = config.Value1();
    traitLevel_ = traitLevel;
    traitType_ = traitTypeLevels.TraitType;
    color_ = trait.Color;
    const std::int64_t stateIndex = std::int64_t{traitTypeLevels.AnalysisLevelRequired} - 1;
    if (analysisStates && stateIndex >= 0 && static_cast<std::size_t>(stateIndex) < analysisStates->size()) {
        analysisState_ = (*analysisStates)[static_cast<std::size_t>(stateIndex)];
    }
    name_ = detail::Translate(translation, trait.Name);
    categoryName_ = categoryName ? *categoryName : detail::Translate(translation, traitTypeLevels.Name);
    const auto [format, value] =
        values::DisplayFormat::ToDisplayFormatTypeValue(trait.EffectValueFormatting, static_cast<float>(trait.EffectValue));
    effectValue_ = value;
    effectFormat_ = traitTypeLevels.TraitType == PlayerTraitType::PSYCHE ? values::DisplayFormatType::HIDDEN : format;
}

PlayerTraitLevelDataContainer::PlayerTraitLevelDataContainer(
    const PlayerConfigs& config, const ::Config::TraitTypeLevels& traitTypeLevels, const AnalysisStates* analysisStates,
    const std::shared_ptr<const ::Message::Services::Player::PlayerTraitLevel>& traitLevel,
    const std::optional<std::string>& categoryName)
    : PlayerTraitLevelDataContainer(config, traitTypeLevels, analysisStates, traitLevel ? traitLevel->TraitLevel : 0,
                                    categoryName) {}

PlayerTraitDataContainer::PlayerTraitDataContainer(const PlayerConfigs& config, const ::Config::TraitTypeLevels& trait)
    : traitType_(trait.TraitType),
      description_(detail::Translate(config.Value1(), trait.Description)),
      name_(detail::Translate(config.Value1(), trait.Name)) {
    auto levels = std::make_shared<std::vector<PlayerTraitLevelDataContainer>>();
    const std::size_t count = trait.TraitLevels ? trait.TraitLevels->size() : 0;
    levels->reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        levels->emplace_back(config, trait, nullptr, static_cast<std::int32_t>(i), name_);
    }
    traitLevels_ = std::move(levels);
}

}  // namespace client_data::player::containers
