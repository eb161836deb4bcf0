#pragma once
// A club document for the facility and arena screens' tests: the facility
// values of ClubWithFacilityValues, the shared upgrade settings, priced
// training levels and a three-level arena whose figures are easy to follow.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "network/config/club/arena_values.h"
#include "network/config/club/club_document.h"
#include "network/config/values/curves.h"
#include "testing/player_data/club_config.h"

namespace test_kit::player_data {

// Finishing costs 10 coins an hour, between 1 and 1000; facility levels may
// differ by 2; an arena rename costs 250 coins.
inline constexpr std::uint32_t FINISH_HOUR_COST = 10;
inline constexpr std::uint32_t LEVEL_DIFFERENCE_MAX = 2;
inline constexpr std::uint32_t ARENA_RENAME_COST = 250;
// The base value of SEATS, added to every built SEATS sub-upgrade.
inline constexpr double SEATS_BASE_VALUE = 5;

struct ArenaStep {
    ::Enum::Services::Club::ArenaUpgradeType type;
    double addValue;
    std::uint32_t cashCost;
    std::uint32_t minutes;
};

// The arena's levels (level n is element n - 1):
//   1: SCOREBOARD 0.2, LIGHTS 0.037, FAST_FOOD 10.5, STANDS 100
//   2: SCOREBOARD 0.444, BAR 1, SEATS 50   (three sub-upgrades)
//   3: STANDS 10
// so an arena at level 1 has comfort 0.237 and revenue 10.5, at level 2
// comfort 0.681 and revenue 11.5. Each step costs 100 x (its position + 1)
// cash and takes 30 x (its position + 1) minutes. Training level n costs
// 1000 x n cash and takes 60 x n minutes.
inline std::vector<std::vector<ArenaStep>> ArenaLevelSteps() {
    using Type = ::Enum::Services::Club::ArenaUpgradeType;
    return {{{Type::SCOREBOARD, 0.2, 100, 30},
             {Type::LIGHTS, 0.037, 200, 60},
             {Type::FAST_FOOD, 10.5, 300, 90},
             {Type::STANDS, 100, 400, 120}},
            {{Type::SCOREBOARD, 0.444, 100, 30}, {Type::BAR, 1, 200, 60}, {Type::SEATS, 50, 300, 90}},
            {{Type::STANDS, 10, 100, 30}}};
}

inline std::shared_ptr<::Config::ClubConfigResponse> ClubWithArenaLevels() {
    auto club = ClubWithFacilityValues();
    auto& upgrades = *club->Upgrades;
    upgrades.FinishUpgradeHourCost = FINISH_HOUR_COST;
    upgrades.FinishUpgradeCostRange = std::make_shared<::Config::ConfigMinMaxUInt>();
    upgrades.FinishUpgradeCostRange->Min = 1;
    upgrades.FinishUpgradeCostRange->Max = 1000;
    upgrades.FacilityLevelDifferenceMax = LEVEL_DIFFERENCE_MAX;

    auto& training = *club->TrainingFacility->FacilityLevels;
    for (std::size_t i = 0; i < training.size(); ++i) {
        training[i]->UpgradeCashCost = static_cast<std::uint32_t>(1000 * (i + 1));
        training[i]->UpgradeTimeMinutes = static_cast<std::uint32_t>(60 * (i + 1));
    }

    auto& arena = *club->ArenaFacility;
    arena.RenameCoinCost = ARENA_RENAME_COST;
    arena.FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityLevels>>>();
    for (const std::vector<ArenaStep>& steps : ArenaLevelSteps()) {
        auto level = std::make_shared<::Config::ArenaFacilityLevels>();
        level->SubUpgrades = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityUpgrade>>>();
        for (const ArenaStep& step : steps) {
            auto upgrade = std::make_shared<::Config::ArenaFacilityUpgrade>();
            upgrade->Type = step.type;
            upgrade->AddValue = step.addValue;
            upgrade->UpgradeCashCost = step.cashCost;
            upgrade->UpgradeTimeMinutes = step.minutes;
            level->SubUpgrades->push_back(std::move(upgrade));
        }
        arena.FacilityLevels->push_back(std::move(level));
    }
    (*arena.UpgradeBaseValues)[static_cast<std::size_t>(::Enum::Services::Club::ArenaUpgradeType::SEATS)]->Value =
        SEATS_BASE_VALUE;
    return club;
}

}  // namespace test_kit::player_data
