#pragma once
// TransferFilterRequests: the one process-wide market filter the search
// screen changes field by field and the market search reads. Every call acts
// at once on the caller's thread; only RequestGetEnabledFilters asks a
// service (a request of the usual shape, answered on the main thread).
//
// Any change of what is searched for sends the user back to the first page;
// a change of sort does not. The setters check nothing: reversed ranges are
// stored and sent as given (the skill setter alone orders its values).
//
// Threads: one mutex guards the default and the current filter; setters
// change under it, readers copy under it. The filter is a user's data, so it
// is registered with the cache registry when first used and a logout's
// clear-all pass resets it to a fresh filter. Order: the cache lock, then
// the filter's lock; nothing under the filter's lock takes the cache lock.

#include <cstdint>
#include <functional>

#include "client_data/transfer/filter/filter_data_container.h"
#include "common/reflection/type_info.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"

namespace client_data::transfer {

using network::core::status::RequestStatus;
using TransferUpgradeFeature = ::Enum::Services::Club::TransferUpgradeFeature;
using TransferUpgradeFeatures = ::common::reflection::List<TransferUpgradeFeature>;

class TransferFilterRequests {
public:
    using FilterCallback = std::function<void(FilterDataContainer)>;
    using FeaturesCallback = std::function<void(RequestStatus, TransferUpgradeFeatures)>;

    TransferFilterRequests() = delete;

    static FilterDataContainer CurrentFilter();
    // Calls back at once, on this thread, with a copy; nothing without a callback.
    static void RequestGetFilters(const FilterCallback& callback);
    // The filter features the signed-in club's transfer facility has unlocked.
    static void RequestGetEnabledFilters(FeaturesCallback callback);

    static void RequestSetRole(PlayerRole playerRole);
    static void RequestSetPlayingPosition(SidedPlayingPosition playingPosition);
    static void RequestSetAgeRange(std::int32_t min, std::int32_t max);
    static void RequestSetAverageSkillRange(std::int32_t min, std::int32_t max);
    static void RequestSetType(TransferTypeFilter typeFilter);
    static void RequestSetSkill(SkillType skillType, std::int32_t min, std::int32_t max);
    static void RequestRemoveSkill(SkillType skillType);
    // The same key flips the direction; another key takes its own.
    static void RequestSetSort(TransferSorting sort);
    // Back to the defaults, keeping sort key and direction.
    static void RequestClearFilters();
    static void RequestNextPage();
    static void RequestPreviousPage();
    static void ResetPage();
    // The match count of the last search.
    static void SetTotalAuctions(std::int32_t amount);
};

}  // namespace client_data::transfer
