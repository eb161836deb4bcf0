#pragma once
// The region rule over a stored scout setting, beside those of the region
// document (network/config/region/region_extensions.h), in one namespace.

#include <memory>

#include "network/config/region/region_extensions.h"
#include "network/messages/player/creation.h"

namespace Config::RegionExtensions {

// The region that the setting names: the first region of the first entry of
// its Level whose Identifier equals the setting's exactly (two absent texts
// are equal), or null. An absent setting raises ArgumentNullError.
Region GetRegion(const std::shared_ptr<const ::Message::Services::Player::NationalityRegionSettings>& regionSettings,
                 const RegionRecord& config);

}  // namespace Config::RegionExtensions
