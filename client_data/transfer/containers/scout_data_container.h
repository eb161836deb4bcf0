#pragma once
// The two scouting records the screens get: one scout (its searched region,
// its progress with the time left and the price of finishing at once, or,
// when it found nobody, a wider region to search next) and one region a scout
// can be sent to, with how long a scout of that level searches.
//
// Progress is measured on the device clock: TimeLeft and CanClaim follow it
// on every read, while FinishCost is fixed when the record is built.
//
// An absent document or section that is read raises ArgumentNullError; a
// scout whose region the region document lacks raises InvalidOperationError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/transfer/containers/transfer_player_details_data_container.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/region/region.h"
#include "network/config/region/region_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/creation.h"
#include "network/messages/player/scouting.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::transfer {

using PlayerScoutResponse = ::Message::Services::Player::PlayerScoutResponse;
using NationalityRegionSettings = ::Message::Services::Player::NationalityRegionSettings;
using NationalityRegionLevel = ::Enum::Services::Player::NationalityRegionLevel;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using RegionDocument = std::shared_ptr<const ::Config::RegionConfig>;
using ScoutConfigs = common::swizzle::Swizzle<TranslationMap, ClubDocument, RegionDocument>;
using ScoutRegionConfigs = common::swizzle::Swizzle<TranslationMap, ClubDocument>;

class ScoutDataContainer {
public:
    class ProgressDataContainer {
    public:
        // Both times zero, nothing to pay.
        ProgressDataContainer() = default;
        // The hours left now times FinishScoutHourCost, truncated into the
        // unsigned 32-bit range (not-a-number 0, beyond it the maximum), then
        // held to FinishScoutCostRange.
        ProgressDataContainer(const common::swizzle::Swizzle<ClubDocument>& config, platform::time::DateTime startTime,
                              platform::time::DateTime endTime);

        platform::time::DateTime StartTime() const noexcept { return startTime_; }
        platform::time::DateTime EndTime() const noexcept { return endTime_; }
        std::uint32_t FinishCost() const noexcept { return finishCost_; }

        platform::time::TimeSpan TimeLeft() const { return GetTimeLeft(endTime_); }
        bool CanClaim() const { return TimeLeft() <= platform::time::TimeSpan::Zero(); }

        // Zero at or after `endTime` on the device clock, else what remains.
        static platform::time::TimeSpan GetTimeLeft(platform::time::DateTime endTime);

    private:
        platform::time::DateTime startTime_;
        platform::time::DateTime endTime_;
        std::uint32_t finishCost_ = 0;
    };

    class NotFoundResultDataContainer {
    public:
        // All three fields absent.
        NotFoundResultDataContainer() = default;
        NotFoundResultDataContainer(std::optional<std::string> expandSearchRegionName,
                                    common::reflection::Array<SidedPlayingPosition> playingPositions,
                                    std::shared_ptr<NationalityRegionSettings> region)
            : expandSearchRegionName_(std::move(expandSearchRegionName)),
              playingPositions_(std::move(playingPositions)), region_(std::move(region)) {}

        const std::optional<std::string>& ExpandSearchRegionName() const noexcept { return expandSearchRegionName_; }
        // The scout's own array, shared.
        const common::reflection::Array<SidedPlayingPosition>& PlayingPositions() const noexcept {
            return playingPositions_;
        }
        const std::shared_ptr<NationalityRegionSettings>& Region() const noexcept { return region_; }
        bool CanExpandSearch() const noexcept { return expandSearchRegionName_.has_value(); }

        static NotFoundResultDataContainer NotExpandableResult() { return NotFoundResultDataContainer(); }

    private:
        std::optional<std::string> expandSearchRegionName_;
        common::reflection::Array<SidedPlayingPosition> playingPositions_;
        std::shared_ptr<NationalityRegionSettings> region_;
    };

    ScoutDataContainer() = default;
    // `inProgress`: a running or finished scout (Progress filled, no
    // suggestion); otherwise one that found nobody, whose suggestion is the
    // first region one level wider that shares a nationality with the
    // searched one (none from ALL_NATIONALITIES, all absent when no region
    // shares one).
    ScoutDataContainer(const ScoutConfigs& config, const PlayerScoutResponse& response, bool inProgress);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& SearchedRegionName() const noexcept { return searchedRegionName_; }
    bool InProgress() const noexcept { return inProgress_; }
    const ProgressDataContainer& Progress() const noexcept { return progress_; }
    const NotFoundResultDataContainer& NotFoundResult() const noexcept { return notFoundResult_; }

private:
    std::string guid_;
    std::string searchedRegionName_;
    bool inProgress_ = false;
    ProgressDataContainer progress_;
    NotFoundResultDataContainer notFoundResult_;
};

class ScoutRegionDataContainer {
public:
    ScoutRegionDataContainer() = default;
    // The time is the ScoutingTime element at the level's position (its own
    // Level is not read); zero when there is none.
    ScoutRegionDataContainer(const ScoutRegionConfigs& config, const ::Config::NationalityRegionValues& region,
                             NationalityRegionLevel level);

    const std::string& RegionName() const noexcept { return regionName_; }
    NationalityRegionLevel RegionLevel() const noexcept { return regionLevel_; }
    platform::time::TimeSpan TimeRequired() const noexcept { return timeRequired_; }

private:
    std::string regionName_;
    NationalityRegionLevel regionLevel_ = NationalityRegionLevel::ALL_NATIONALITIES;
    platform::time::TimeSpan timeRequired_;
};

}  // namespace client_data::transfer
