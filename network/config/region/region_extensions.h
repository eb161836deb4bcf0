#pragma once
// The scouting regions of the region document: the region of a level that
// holds a nationality, a nationality's region on every level, and the region
// of the all-nationalities level. The form over a stored scout setting takes
// a player message and so sits in network/message_rules/player.
//
// Regions are returned as the document's own objects, never copied; a failed
// look-up gives null. The document comes in as a one-value Swizzle; an absent
// document raises ArgumentNullError. Absent lists (RegionLevels, a level's
// NationalityRegions, a region's Nationalities) count as empty and absent
// elements are passed over. Level entries and regions are searched in list
// order and the first match wins.

#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/region/region.h"
#include "network/config/region/region_document.h"

namespace Config::RegionExtensions {

using Nationality = Enum::Services::Player::Nationality;
using NationalityRegionLevel = Enum::Services::Player::NationalityRegionLevel;
using Region = std::shared_ptr<NationalityRegionValues>;
using RegionArray = common::reflection::Array<Region>;
using LevelArray = common::reflection::Array<std::shared_ptr<NationalityRegionLevelValues>>;
using RegionRecord = common::swizzle::Swizzle<std::shared_ptr<const RegionConfig>>;
using Text = std::optional<std::string>;

// The first region of the first entry of `level` that lists the nationality.
Region GetRegion(Nationality nationality, const RegionRecord& config, NationalityRegionLevel level);

// A new array with one element per level entry, in their order: the first
// region of the entry that lists the nationality, or null.
RegionArray GetRegions(Nationality nationality, const RegionRecord& config);

// The first region of the first ALL_NATIONALITIES entry, whatever it lists;
// null without one. An absent array holds no entry.
Region AllNationalitiesRegion(const LevelArray& regionLevels);

namespace detail {

// The first region of the first entry of `level` whose Identifier equals
// `identifier` exactly (two absent texts are equal): the look-up of a stored
// scout setting, given the setting's two members.
Region RegionWithIdentifier(const Text& identifier, NationalityRegionLevel level, const RegionRecord& config);

}  // namespace detail

}  // namespace Config::RegionExtensions
