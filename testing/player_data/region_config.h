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
std::shared_ptr<::Config::NationalityRegionValues> ScoutRegion(std::string id, std::vector<int> nationalities,
                                                                      bool named = true);

std::shared_ptr<const ::Config::RegionConfig> ScoutRegions();

std::shared_ptr<const ::Config::TranslationMapDataResult> ScoutTranslations();

// Finishing a scout costs `hourCost` coins an hour, held to `min` .. `max`.
void SetFinishScoutCost(::Config::ClubConfigResponse& club, std::uint32_t hourCost, std::uint32_t min,
                               std::uint32_t max);

}  // namespace test_kit::player_data
