#pragma once
// The club configuration as player, team and facility tests script it,
// served by the configuration double: the academy recruit lists, and a small
// document of facility levels with the value arrays their entries index.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "network/config/club/academy_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club.h"
#include "network/config/club/club_document.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "platform/time/date_time.h"
#include "testing/config/config_service_double.h"

namespace test_kit::player_data {

// One recruit list: drawn anew every `refreshIntervalHours` from `startTime`.
struct RecruitListTiming {
    platform::time::DateTime startTime;
    std::uint32_t refreshIntervalHours = 24;
};

// A club document whose AcademyFacility.RecruitLists are `lists`, in order.
std::shared_ptr<::Config::ClubConfigResponse> ClubWithRecruitLists(const std::vector<RecruitListTiming>& lists);

// Serves that document as the club configuration.
void AnswerRecruitLists(config::ConfigServiceDouble& config, const std::vector<RecruitListTiming>& lists);

// The facility-value document: every description link's key is
// FacilityDescriptionKey of its section and member ("training/team/freeslots").
//
// Training, three levels (level index: position of each value array):
//   0: all 0
//   1: Efficiency 1, TeamFreeSlots 1 (only these two differ from 0)
//   2: 2, 2 and every other member 1
//   Efficiency {1.0, 1.25, 1.5}; Team FreeSlots {1, 2, 3}, MaxSlots {2, 4};
//   Academy FreeSlots {0, 1}, MaxSlots {1, 2}; Individual FreeSlots {1, 2}, MaxSlots {3, 5}.
// Academy, three levels (MaxAcademyPlayers, MaxAcademyPlayerPicks,
// UnlockedRecruitLists, RecruitQuality, RecruitsListSize):
//   0: 0, 0, 0, 0, 0    1: 1, 0, 1, 2, 0    2: 2, 1, 2, 2, 1
//   MaxAcademyPlayers {5, 8, 8}; MaxAcademyPlayerPicks {1, 2}; RecruitsListSize {10, 15};
//   UnlockedListUpgrades {0}, {0, 1}, {0, 2}.
// Boardroom, two levels (DailySpinnerCashBoost, InventoryCardsMax): 0: 0, 0   1: 1, 1;
//   DailySpinnerCashBoost {0.0, 0.1}; InventoryCardsMax {50, 75}.
// Transfer, three levels (NumberOfAuctionsMax, BuyNowCoinCost, UpgradeFeatures):
//   0: 0, 0, 0    1: 1, 0, 1    2: 1, 1, 2
//   Auction NumberOfAuctionsMax {3, 5}; BuyNowCoinCost {20, 15};
//   UpgradeFeatures {ENABLE_AGE_FILTER, ENABLE_BUY_NOW_FILTER, ENABLE_SPECIAL_PLAYER_LISTINGS}.
std::string FacilityDescriptionKey(const std::string& section, const std::string& member);

std::shared_ptr<::Config::ClubConfigResponse> ClubWithFacilityValues();

// The document as the data layer reads it (sharing the sections).
std::shared_ptr<const ::Config::ClubConfig> ClubDocument(
    const std::shared_ptr<::Config::ClubConfigResponse>& club = ClubWithFacilityValues());

// Serves `club` as the club configuration.
void AnswerClub(config::ConfigServiceDouble& config,
                       std::shared_ptr<::Config::ClubConfigResponse> club = ClubWithFacilityValues());

}  // namespace test_kit::player_data
