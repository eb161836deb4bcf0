/*
 * Turns a scout response and the config documents into display records: a running scout with its
 * time left and finish cost, or one that found nobody with a wider region to try. Building a scout
 * first finds the searched region, which the translated name and the wider search both depend on,
 * and then fills either the progress or the suggestion. Absent club sections and unknown regions
 * throw during construction, so no half-built record is handed out. The time left is read against
 * the server's clock on each call, whereas the cost is worked out once. The record for a region to
 * scout uses the same club section but takes its duration by list position.
 */
#include "client_data/transfer/containers/scout_data_container.h"

#include <algorithm>
#include <vector>

#include "client_data/player/containers/container_configs.h"
#include "common/extensions/saturating.h"
#include "network/config/club/club_document.h"
#include "network/config/club/transfer_values.h"
#include "network/config/values/curves.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/message_rules/player/region_extensions.h"
#include "platform/errors/errors.h"
#include "network/core/time/server_time.h"

namespace client_data::transfer {

namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;
using Region = ::Config::RegionExtensions::Region;
using player::containers::detail::Translate;

// Returns a reference into the club document, so the document has to outlive the use of the
// result. The checks go from the outside in, and the error names the first part that is absent.
const ::Config::TransferScoutValues& ScoutValuesOf(const ClubDocument& club) {
    if (!club) throw platform::errors::MakeArgumentNullError("ClubConfig");
    if (!club->TransferFacility || !club->TransferFacility->Scout) {
        throw platform::errors::MakeArgumentNullError("ClubConfig.TransferFacility.Scout");
    }
    return *club->TransferFacility->Scout;
}

// The region the scout searched; a setting the document does not know is a
// scout this client cannot show.
Region SearchedRegion(const RegionDocument& regions, const PlayerScoutResponse& response) {
    Region region = ::Config::RegionExtensions::GetRegion(response.Region, ::Config::RegionExtensions::RegionRecord(regions));
    // Callers dereference the result without a check of their own and rely on this throw.
    if (!region) throw platform::errors::InvalidOperationError("The region document has no region the scout searched");
    return region;
}

bool SharesNationality(const ::Config::NationalityRegionValues& region,
                       const common::reflection::Array<::Config::RegionExtensions::Nationality>& nationalities) {
    // An absent list on either side means that nothing is shared, so such a region is passed over
    // and does not raise an error.
    if (!region.Nationalities || !nationalities) return false;
    return std::ranges::any_of(*region.Nationalities, [&](auto nationality) {
        return std::ranges::find(*nationalities, nationality) != nationalities->end();
    });
}

// The first region of the first `level` entry that shares a nationality with `searched`.
Region WiderRegion(const ::Config::RegionConfig& regions, NationalityRegionLevel level, const Region& searched) {
    if (!regions.RegionLevels) return nullptr;
    for (const auto& entry : *regions.RegionLevels) {
        // An entry of the right level without a match does not end the search; later entries of
        // the same level are tried as well.
        if (!entry || entry->Level != level || !entry->NationalityRegions) continue;
        for (const Region& region : *entry->NationalityRegions) {
            if (region && SharesNationality(*region, searched->Nationalities)) return region;
        }
    }
    return nullptr;
}

}  // namespace

ScoutDataContainer::ProgressDataContainer::ProgressDataContainer(const common::swizzle::Swizzle<ClubDocument>& config,
                                                                 DateTime startTime, DateTime endTime)
    : startTime_(startTime), endTime_(endTime) {
    // Checked even when the scout is already over, so a missing club section throws whatever the
    // times are.
    const ::Config::TransferScoutValues& scout = ScoutValuesOf(config.Value1());
    if (!scout.FinishScoutCostRange) {
        throw platform::errors::MakeArgumentNullError("ClubConfig.TransferFacility.Scout.FinishScoutCostRange");
    }
    // The time left is never negative, so a past end gives 0 here and the cost is then raised to
    // the lower bound of the range.
    const double cost = GetTimeLeft(endTime).TotalHours() * static_cast<double>(scout.FinishScoutHourCost);
    // Saturating comes before clamping: a product too large for 32 bits becomes the maximum and
    // then the upper bound, where a plain cast would be undefined.
    finishCost_ = network::core::message_extensions::Clamp(*scout.FinishScoutCostRange,
                                                           common::extensions::TruncateSaturate<std::uint32_t>(cost));
}

TimeSpan ScoutDataContainer::ProgressDataContainer::GetTimeLeft(DateTime endTime) {
    // Read once, so the comparison and the subtraction use the same instant and the difference
    // cannot turn out negative.
    const DateTime now = network::core::time::ServerTime::UtcNow();
    return now >= endTime ? TimeSpan::Zero() : endTime - now;
}

ScoutDataContainer::ScoutDataContainer(const ScoutConfigs& config, const PlayerScoutResponse& response, bool inProgress)
    : guid_(response.Identifier.value_or(std::string())), inProgress_(inProgress) {
    const RegionDocument& regions = config.Value3();
    // Done before the branch on `inProgress`: the region's name is needed in both cases.
    const Region searched = SearchedRegion(regions, response);
    searchedRegionName_ = Translate(config.Value1(), searched->RegionName);
    if (inProgress) {
        progress_ = ProgressDataContainer(config.Value2(), response.StartTime, response.Endtime);
        return;
    }
    const NationalityRegionLevel level = response.Region->Level;
    // ALL_NATIONALITIES is the lowest value, 0. Leaving here keeps the subtraction below from
    // producing -1, which is no level.
    if (level == NationalityRegionLevel::ALL_NATIONALITIES) {
        notFoundResult_ = NotFoundResultDataContainer::NotExpandableResult();
        return;
    }
    // Relies on the enum running from widest to narrowest: SINGLE 2 becomes MULTIPLE 1, and
    // MULTIPLE 1 becomes ALL 0. A reordered enum would break this without any error.
    const auto wider = static_cast<NationalityRegionLevel>(static_cast<std::int32_t>(level) - 1);
    const Region found = WiderRegion(*regions, wider, searched);
    // The suggestion keeps its default with every field absent, so CanExpandSearch is false.
    if (!found) return;
    auto settings = std::make_shared<NationalityRegionSettings>();
    settings->Identifier = found->Identifier;
    settings->Level = wider;
    notFoundResult_ = NotFoundResultDataContainer(Translate(config.Value1(), found->RegionName),
                                                  response.PlayingPositions, std::move(settings));
}

ScoutRegionDataContainer::ScoutRegionDataContainer(const ScoutRegionConfigs& config,
                                                   const ::Config::NationalityRegionValues& region,
                                                   NationalityRegionLevel level)
    : regionName_(Translate(config.Value1(), region.RegionName)), regionLevel_(level) {
    const ::Config::TransferScoutValues& scout = ScoutValuesOf(config.Value2());
    // Signed and 64 bits wide, so that a negative level can be tested and the list's size compared
    // without wrapping round.
    const auto position = static_cast<std::int64_t>(level);
    if (!scout.ScoutingTime || position < 0 || position >= static_cast<std::int64_t>(scout.ScoutingTime->size())) return;
    const auto& time = (*scout.ScoutingTime)[static_cast<std::size_t>(position)];
    // A null element is treated like a missing one and leaves the time at zero.
    if (time) timeRequired_ = TimeSpan::FromMinutes(static_cast<double>(time->ScoutingTimeMinutes));
}

}  // namespace client_data::transfer
