#pragma once
// The values a facility level configures (FacilityConfigValue), read from the
// club document for a level with their translated descriptions, and the
// values that change from one level to the next with their differences.
//
// client_data::facilities::FacilityDataBaseExtensions is the data layer's
// own: it maps values to facilities and lists what changes at a level index.
// The rules of the facility records themselves are the landed
// Message::Services::Club::FacilityDataBaseExtensions.
//
// A level's entry in a section's FacilityLevels lies at level index
// (level number - 1); most of its members are positions in the section's
// value arrays. Nothing is read outside an array: a level index or value
// position outside its array, negative included, raises IndexOutOfRangeError
// naming the array; an absent document, section, translation map or level
// entry raises ArgumentNullError naming it; ACADEMY_UNLOCKED_LISTS over no
// unlocked list raises InvalidOperationError. Inside a request body such an
// error ends the request with FAIL.
//
// Nothing here keeps state; every list returned is the caller's own.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/facilities/values/facility_config_value.h"
#include "client_data/facilities/values/facility_config_value_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"

namespace client_data::facilities {

using FacilityType = ::Enum::Services::Club::FacilityType;
using TransferUpgradeFeature = ::Enum::Services::Club::TransferUpgradeFeature;
using ClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;
using TranslationsAndClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                            std::shared_ptr<const ::Config::ClubConfig>>;
using FacilityConfigValueList = std::vector<FacilityConfigValue>;
using FacilityConfigValueDataContainerList = std::vector<FacilityConfigValueDataContainer>;

namespace FacilityDataBaseExtensions {

// The facility a value belongs to; DEFAULT for any number outside 0 to 20.
FacilityType GetFacilityType(FacilityConfigValue facilityConfigValue) noexcept;
// The transfer filter a feature unlocks: ENABLE_AGE_FILTER and every value
// other than the three named filters give TRANSFER_FILTER_AGE.
FacilityConfigValue TransferUpgradeFeatureToConfigValue(TransferUpgradeFeature feature) noexcept;

// The values whose level entry members differ between level index
// `levelIndex` and the one below, in the section's member order; empty at
// level index 0 (nothing is read then). The members compared are the level
// entries' own (positions), not the values they name; the transfer feature
// is the one the new entry's UpgradeFeatures names in Auction.UpgradeFeatures.
FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::TrainingFacilityValues>& section,
                                                std::int32_t levelIndex);
FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::AcademyFacilityValues>& section,
                                                std::int32_t levelIndex);
FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::BoardroomFacilityValues>& section,
                                                std::int32_t levelIndex);
FacilityConfigValueList UpgradedFacilityConfigs(const std::shared_ptr<const ::Config::TransferFacilityValues>& section,
                                                std::int32_t levelIndex);

}  // namespace FacilityDataBaseExtensions

// The section form above for TRAINING, ACADEMY, BOARDROOM and TRANSFER; an
// empty list for ARENA, DEFAULT and any other number.
FacilityConfigValueList UpgradedFacilityConfigs(const ClubConfigs& config, FacilityType facilityType,
                                                std::int32_t levelIndex);

// One value at level index `levelIndex` with its description in
// TranslationSettings::CurrentLanguage() (empty without a link). The two
// academy counts are one above what the entry holds (exact in 64 bits); the
// four transfer filters are 0 with their feature's text; BOARDROOM_COACH_OPTION
// and any number that names no value are 0 with an empty text and read nothing.
FacilityConfigValueDataContainer GetFacilityConfigValue(const TranslationsAndClubConfigs& config,
                                                        FacilityConfigValue facilityConfigValue,
                                                        std::int32_t levelIndex);

// The values that change on reaching level number `levelNumber`, read at level
// index levelNumber - 1 and, from level number 2, each holding its difference
// from level index levelNumber - 2. Level numbers 0 and 1 give an empty list.
// Always SUCCESS when it returns.
std::pair<network::core::status::RequestStatus, FacilityConfigValueDataContainerList> GetUpgradedFacilityConfigValues(
    const TranslationsAndClubConfigs& config, FacilityType facilityType, std::uint32_t levelNumber);

}  // namespace client_data::facilities
