#pragma once
// A player's traits as the screens show them: a trait type with all its
// levels, and one level of a type with the analysis state that reveals it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/values/value_converter.h"
#include "network/config/player/generation.h"
#include "network/core/enums/player.h"
#include "network/messages/player/record_parts.h"

namespace client_data::player::containers {

using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;

class PlayerTraitLevelDataContainer {
public:
    // Every field zero or absent.
    PlayerTraitLevelDataContainer() = default;
    // Level `traitLevel` of the type. `analysisStates` (may be null) gives the
    // state at the level's AnalysisLevelRequired - 1, NOT_STARTED outside it;
    // `categoryName` defaults to the type's translated name. A level the type
    // does not define is logged as an error and leaves the default record.
    // PSYCHE traits are always HIDDEN.
    PlayerTraitLevelDataContainer(const PlayerConfigs& config, const ::Config::TraitTypeLevels& traitTypeLevels,
                                  const AnalysisStates* analysisStates, std::int32_t traitLevel,
                                  const std::optional<std::string>& categoryName);
    // The message's level; an absent message is level 0.
    PlayerTraitLevelDataContainer(const PlayerConfigs& config, const ::Config::TraitTypeLevels& traitTypeLevels,
                                  const AnalysisStates* analysisStates,
                                  const std::shared_ptr<const ::Message::Services::Player::PlayerTraitLevel>& traitLevel,
                                  const std::optional<std::string>& categoryName);

    PlayerTraitType TraitType() const noexcept { return traitType_; }
    std::int32_t TraitLevel() const noexcept { return traitLevel_; }
    const std::string& Name() const noexcept { return name_; }
    const std::string& CategoryName() const noexcept { return categoryName_; }
    const std::optional<std::string>& Color() const noexcept { return color_; }
    float EffectValue() const noexcept { return effectValue_; }
    values::DisplayFormatType EffectFormat() const noexcept { return effectFormat_; }
    AnalysisState GetAnalysisState() const noexcept { return analysisState_; }

private:
    PlayerTraitType traitType_{};
    std::int32_t traitLevel_ = 0;
    std::string name_;
    std::string categoryName_;
    std::optional<std::string> color_;
    float effectValue_ = 0;
    values::DisplayFormatType effectFormat_ = values::DisplayFormatType::NONE;
    AnalysisState analysisState_ = AnalysisState::NOT_STARTED;
};

// A trait type with one record per configured level, in order.
class PlayerTraitDataContainer {
public:
    using Levels = std::shared_ptr<const std::vector<PlayerTraitLevelDataContainer>>;

    PlayerTraitDataContainer() = default;
    PlayerTraitDataContainer(const PlayerConfigs& config, const ::Config::TraitTypeLevels& trait);

    PlayerTraitType TraitType() const noexcept { return traitType_; }
    // Never null.
    const Levels& TraitLevels() const noexcept { return traitLevels_; }
    const std::string& Description() const noexcept { return description_; }
    const std::string& Name() const noexcept { return name_; }

private:
    PlayerTraitType traitType_{};
    Levels traitLevels_ = std::make_shared<const std::vector<PlayerTraitLevelDataContainer>>();
    std::string description_;
    std::string name_;
};

}  // namespace client_data::player::containers
