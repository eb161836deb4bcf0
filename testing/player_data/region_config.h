#pragma once
// The region document as the scouting tests script it, and the scouting
// section of the club document they set.
//
// Levels (identifier, nationalities, name key "region/<identifier>"):
//   ALL:      "all" {1, 2, 3, 4}
//   MULTIPLE: "west" {5, 6}, "north" {2, 3}
//   SINGLE:   "fr" {3}, "xx" {9}, "de" {5}
// ScoutTranslations names all, west, north and fr ("World", "West", "North",
// "France"); xx and de have no text.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/config/club/club.h"
#include "network/config/club/transfer_values.h"
#include "network/config/region/region.h"
#include "network/config/region/region_document.h"
#include "network/config/values/curves.h"
#include "testing/player_data/player_config.h"

namespace test_kit::player_data {

// Region `id` of `nationalities`, named by the key "region/<id>" unless `named` is false.
inline std::shared_ptr<::Config::NationalityRegionValues> ScoutRegion(std::string id, std::vector<int> nationalities,
                                                                      bool named = true) {
    auto region = std::make_shared<::Config::NationalityRegionValues>();
    region->RegionName = named ? Link("region/" + id) : nullptr;
    region->Identifier = std::move(id);
    region->Nationalities = std::make_shared<std::vector<::Enum::Services::Player::Nationality>>();
    for (int n : nationalities) region->Nationalities->push_back(static_cast<::Enum::Services::Player::Nationality>(n));
    return region;
}

inline std::shared_ptr<const ::Config::RegionConfig> ScoutRegions() {
    using Level = ::Enum::Services::Player::NationalityRegionLevel;
    using Regions = std::vector<std::shared_ptr<::Config::NationalityRegionValues>>;
    auto document = std::make_shared<::Config::RegionConfig>();
    document->RegionLevels = std::make_shared<std::vector<std::shared_ptr<::Config::NationalityRegionLevelValues>>>();
    auto add = [&](Level level, Regions regions) {
        auto entry = std::make_shared<::Config::NationalityRegionLevelValues>();
        entry->Level = level;
        entry->NationalityRegions = std::make_shared<Regions>(std::move(regions));
        document->RegionLevels->push_back(std::move(entry));
    };
    add(Level::ALL_NATIONALITIES, {ScoutRegion("all", {1, 2, 3, 4})});
    add(Level::MULTIPLE_NATIONALITIES, {ScoutRegion("west", {5, 6}), ScoutRegion("north", {2, 3})});
    add(Level::SINGLE_NATIONALITY, {ScoutRegion("fr", {3}), ScoutRegion("xx", {9}), ScoutRegion("de", {5})});
    return document;
}

inline std::shared_ptr<const ::Config::TranslationMapDataResult> ScoutTranslations() {
    return TranslationMap(
        {{"region/all", "World"}, {"region/west", "West"}, {"region/north", "North"}, {"region/fr", "France"}});
}

// Finishing a scout costs `hourCost` coins an hour, held to `min` .. `max`.
inline void SetFinishScoutCost(::Config::ClubConfigResponse& club, std::uint32_t hourCost, std::uint32_t min,
                               std::uint32_t max) {
    auto& scout = *club.TransferFacility->Scout;
    scout.FinishScoutHourCost = hourCost;
    scout.FinishScoutCostRange = std::make_shared<::Config::ConfigMinMaxUInt>();
    scout.FinishScoutCostRange->Min = min;
    scout.FinishScoutCostRange->Max = max;
}

}  // namespace test_kit::player_data
