#include "network/message_rules/player/region_extensions.h"

#include "platform/errors/errors.h"

namespace Config::RegionExtensions {

Region GetRegion(const std::shared_ptr<const ::Message::Services::Player::NationalityRegionSettings>& regionSettings,
                 const RegionRecord& config) {
    if (!regionSettings) throw platform::errors::MakeArgumentNullError("regionSettings");
    return detail::RegionWithIdentifier(regionSettings->Identifier, regionSettings->Level, config);
}

}  // namespace Config::RegionExtensions
