/*
 * Extends the club document of ClubWithFacilityValues with prices, limits and an arena.
 * ArenaLevelSteps is the single table of arena figures: ClubWithArenaLevels turns each row into a
 * level and each step into a sub-upgrade, keeping their order, so a test can compute its
 * expectations from the same table.
 */
#include "testing/player_data/arena_config.h"

namespace test_kit::player_data {

std::vector<std::vector<ArenaStep>> ArenaLevelSteps() {
    using Type = ::Enum::Services::Club::ArenaUpgradeType;
    return {
        {{Type::SCOREBOARD, 0.2, 100, 30},
         {Type::LIGHTS, 0.037, 200, 60},
         {Type::FAST_FOOD, 10.5, 300, 90},
         {Type::STANDS, 100, 400, 120}},
        {{Type::SCOREBOARD, 0.444, 100, 30}, {Type::BAR, 1, 200, 60}, {Type::SEATS, 50, 300, 90}},
        {{Type::STANDS, 10, 100, 30}}};
}

std::shared_ptr<::Config::ClubConfigResponse> ClubWithArenaLevels() {
    auto club = ClubWithFacilityValues();
    auto& upgrades = *club->Upgrades;
    upgrades.FinishUpgradeHourCost = FINISH_HOUR_COST;
    upgrades.FinishUpgradeCostRange = std::make_shared<::Config::ConfigMinMaxUInt>();
    upgrades.FinishUpgradeCostRange->Min = 1;
    upgrades.FinishUpgradeCostRange->Max = 1000;
    upgrades.FacilityLevelDifferenceMax = LEVEL_DIFFERENCE_MAX;

    auto& training = *club->TrainingFacility->FacilityLevels;
    // Prices are added to the levels already there. The base document has three, so they cost
    // 1000, 2000 and 3000 cash and take 60, 120 and 180 minutes.
    for (std::size_t i = 0; i < training.size(); ++i) {
        training[i]->UpgradeCashCost = static_cast<std::uint32_t>(1000 * (i + 1));
        training[i]->UpgradeTimeMinutes = static_cast<std::uint32_t>(60 * (i + 1));
    }

    // The levels are replaced by a new list, but the base values are kept: only the entry at the
    // numeric value of SEATS is overwritten, so that list must already reach that index.
    auto& arena = *club->ArenaFacility;
    arena.RenameCoinCost = ARENA_RENAME_COST;
    arena.FacilityLevels =
        std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityLevels>>>();
    for (const std::vector<ArenaStep>& steps : ArenaLevelSteps()) {
        auto level = std::make_shared<::Config::ArenaFacilityLevels>();
        level->SubUpgrades =
            std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityUpgrade>>>();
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
    (*arena.UpgradeBaseValues)[static_cast<std::size_t>(
                                   ::Enum::Services::Club::ArenaUpgradeType::SEATS)]
        ->Value = SEATS_BASE_VALUE;
    return club;
}

}  // namespace test_kit::player_data
