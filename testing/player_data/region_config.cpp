/*
 * Builds in memory the scouting part of the configuration: a region document, the texts its name
 * keys point to, and the price of finishing a scout. ScoutRegions assembles its three levels from
 * ScoutRegion, whose "region/<id>" keys are the ones ScoutTranslations gives a text for.
 * SetFinishScoutCost instead edits a club document the caller already holds.
 */
#include "testing/player_data/region_config.h"

namespace test_kit::player_data {

std::shared_ptr<::Config::NationalityRegionValues> ScoutRegion(std::string id,
                                                               std::vector<int> nationalities,
                                                               bool named) {
    auto region = std::make_shared<::Config::NationalityRegionValues>();
    // The key has to be built before the next line moves `id` away. Id "fr" gives the key
    // "region/fr"; an unnamed region gets a null name, not a link to an empty key.
    region->RegionName = named ? Link("region/" + id) : nullptr;
    region->Identifier = std::move(id);
    region->Nationalities = std::make_shared<std::vector<::Enum::Services::Player::Nationality>>();
    for (int n : nationalities)
        region->Nationalities->push_back(static_cast<::Enum::Services::Player::Nationality>(n));
    return region;
}

std::shared_ptr<const ::Config::RegionConfig> ScoutRegions() {
    using Level = ::Enum::Services::Player::NationalityRegionLevel;
    using Regions = std::vector<std::shared_ptr<::Config::NationalityRegionValues>>;
    auto document = std::make_shared<::Config::RegionConfig>();
    document->RegionLevels =
        std::make_shared<std::vector<std::shared_ptr<::Config::NationalityRegionLevelValues>>>();
    // Each call appends, so the order of the calls below is the order of the levels in the
    // document.
    auto add = [&](Level level, Regions regions) {
        auto entry = std::make_shared<::Config::NationalityRegionLevelValues>();
        entry->Level = level;
        entry->NationalityRegions = std::make_shared<Regions>(std::move(regions));
        document->RegionLevels->push_back(std::move(entry));
    };
    add(Level::ALL_NATIONALITIES, {ScoutRegion("all", {1, 2, 3, 4})});
    add(Level::MULTIPLE_NATIONALITIES, {ScoutRegion("west", {5, 6}), ScoutRegion("north", {2, 3})});
    // Nationality 3 is found at every level ("all", "north", "fr"), 5 only in "west" and "de", and
    // 9 only in "xx".
    add(Level::SINGLE_NATIONALITY,
        {ScoutRegion("fr", {3}), ScoutRegion("xx", {9}), ScoutRegion("de", {5})});
    return document;
}

std::shared_ptr<const ::Config::TranslationMapDataResult> ScoutTranslations() {
    return TranslationMap({{"region/all", "World"},
                           {"region/west", "West"},
                           {"region/north", "North"},
                           {"region/fr", "France"}});
}

void SetFinishScoutCost(::Config::ClubConfigResponse& club, std::uint32_t hourCost,
                        std::uint32_t min, std::uint32_t max) {
    // The club must already have a transfer facility with a scout section, since both are
    // dereferenced unchecked.
    auto& scout = *club.TransferFacility->Scout;
    scout.FinishScoutHourCost = hourCost;
    // A new range object replaces the old one, so whoever else holds the old range sees no change.
    scout.FinishScoutCostRange = std::make_shared<::Config::ConfigMinMaxUInt>();
    scout.FinishScoutCostRange->Min = min;
    scout.FinishScoutCostRange->Max = max;
}

}  // namespace test_kit::player_data
