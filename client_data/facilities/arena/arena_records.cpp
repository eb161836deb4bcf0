/*
 * Turns a configured upgrade step into a plain record, copying the figures out so the record keeps
 * no pointer into the club document.
 */
#include "client_data/facilities/arena/arena_records.h"

#include "network/config/club/club_extensions.h"
#include "network/rules/club/club_utils.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

ArenaUpgradeDataContainer::ArenaUpgradeDataContainer(
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>& config,
    const std::shared_ptr<const ::Config::ArenaFacilityUpgrade>& upgrade) {
    // Must come before the first dereference of the step below.
    if (!upgrade) throw platform::errors::MakeArgumentNullError("upgrade");
    type_ = upgrade->Type;
    category_ = network::rules::ClubUtils::GetCategory(type_);
    value_ = ::Config::ClubExtensions::TotalValue(upgrade, config);
}

}  // namespace client_data::facilities
