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
std::vector<std::vector<ArenaStep>> ArenaLevelSteps();

std::shared_ptr<::Config::ClubConfigResponse> ClubWithArenaLevels();

}  // namespace test_kit::player_data
