/*
 * Keeps one FilterDataContainer behind a mutex and gives each static call a short locked turn on
 * it. Setters that alter what is searched for go through Search, while sorting, paging, clearing
 * and the match count go straight to FilterState::Change. Reads return a copy taken under the same
 * lock, so a caller keeps a consistent snapshot while others go on changing the filter. The
 * coroutine for the enabled features touches none of this state: it is handed the club
 * configuration, reads the signed-in club's facility and queues the answer.
 */
#include "client_data/transfer/filter/transfer_filter_requests.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/club/facility_values.h"

namespace client_data::transfer {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using ClubRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;

constexpr std::string_view GET_ENABLED_FILTERS = "RequestGetEnabledFilters";

class FilterState final : public network::cache::registry::ICache {
public:
    // A logout's clear-all pass: the next user must not see this one's search.
    void ClearCache() override {
        std::lock_guard lock(mutex_);
        // Copied gives the current filter a skill map of its own and a match count of 0, so the
        // default stays untouched.
        current_ = FilterDataContainer::Copied(default_);
    }

    FilterDataContainer Current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }
    // Runs `change` on the current filter under the lock.
    template <class F>
    void Change(F&& change) {
        // The mutex is not recursive: `change` must not call State() or a TransferFilterRequests
        // method, or the thread would block on itself.
        std::lock_guard lock(mutex_);
        change(current_, default_);
    }

private:
    mutable std::mutex mutex_;
    const FilterDataContainer default_;
    // Has to stay declared after default_: members are initialised in declaration order, and this
    // initialiser reads default_.
    FilterDataContainer current_ = FilterDataContainer::Copied(default_);
};

FilterState& State() {
    // Never destroyed: the cache registry holds it for the process.
    static FilterState* const state = [] {
        auto made = std::make_shared<FilterState>();
        network::cache::registry::CacheManager::Register(made);
        // The raw pointer stays valid only as long as the registry keeps its own shared_ptr, since
        // `made` ends here.
        return made.get();
    }();
    return *state;
}

// A change of what is searched for, back on the first page.
template <class F>
void Search(F&& change) {
    // The change and the page reset share one locked turn, so no reader sees new criteria with an
    // old page. The reset also runs when `change` returns early without altering anything.
    State().Change([&change](FilterDataContainer& current, const FilterDataContainer&) {
        change(current);
        current.Page = 0;
    });
}

// Decides the direction a newly chosen key starts with: AVERAGE_SKILL starts descending, AGE
// ascending.
bool HighestFirst(TransferSorting sort) {
    return sort == TransferSorting::BID_COUNT || sort == TransferSorting::AVERAGE_SKILL ||
           sort == TransferSorting::POTENTIAL_SKILL;
}

// Both parameters are taken by value, because the coroutine frame must own them across the
// co_await. A failed check ends the coroutine at once; the callback then gets the failing status
// and a null list.
platform::async::Task<> GetEnabledFilters(TransferFilterRequests::FeaturesCallback callback, ClubRecord config) {
    const std::shared_ptr<club::ClubData> mine = club::ClubManager::MyClub();
    if (!Validator::Validate(mine != nullptr, callback, RequestStatusCode::Fail, GET_ENABLED_FILTERS)) co_return;
    platform::async::Task<std::pair<RequestStatus, club::ClubData::TransferFacility>> reading =
        mine->GetTransferFacility();
    const std::pair<RequestStatus, club::ClubData::TransferFacility> read = co_await reading;
    club::ClubData::TransferFacility facility;
    // `facility` starts out empty and is filled from the read only when the check passes, so it
    // must not be used before this line.
    if (!Validator::Validate(read, facility, callback, GET_ENABLED_FILTERS)) co_return;
    TransferUpgradeFeatures features =
        ::Message::Services::Club::TransferFacilityDataExtensions::GetUpgradeFeatures(facility, config);
    CallbackQueue::Enqueue(callback, GET_ENABLED_FILTERS, read.first, std::move(features));
}

}  // namespace

FilterDataContainer TransferFilterRequests::CurrentFilter() { return State().Current(); }

void TransferFilterRequests::RequestGetFilters(const FilterCallback& callback) {
    if (!callback) return;
    // The copy is made and the lock released before the callback is entered, so the callback may
    // itself call the setters.
    callback(State().Current());
}

void TransferFilterRequests::RequestGetEnabledFilters(FeaturesCallback callback) {
    // The body copies the callback first, because the next statement moves the original away.
    auto body = [callback](const ClubRecord& config) { return GetEnabledFilters(callback, config); };
    runner::RunRequest(std::move(callback), GET_ENABLED_FILTERS,
                       RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()),
                       std::move(body));
}

void TransferFilterRequests::RequestSetRole(PlayerRole playerRole) {
    Search([playerRole](FilterDataContainer& filter) { filter.Role = playerRole; });
}

void TransferFilterRequests::RequestSetPlayingPosition(SidedPlayingPosition playingPosition) {
    Search([playingPosition](FilterDataContainer& filter) { filter.PlayingPosition = playingPosition; });
}

void TransferFilterRequests::RequestSetAgeRange(std::int32_t min, std::int32_t max) {
    Search([min, max](FilterDataContainer& filter) {
        filter.AgeRange.Min = min;
        filter.AgeRange.Max = max;
    });
}

void TransferFilterRequests::RequestSetAverageSkillRange(std::int32_t min, std::int32_t max) {
    Search([min, max](FilterDataContainer& filter) {
        filter.AverageSkillRange.Min = min;
        filter.AverageSkillRange.Max = max;
    });
}

void TransferFilterRequests::RequestSetType(TransferTypeFilter typeFilter) {
    Search([typeFilter](FilterDataContainer& filter) { filter.TypeFilter = typeFilter; });
}

void TransferFilterRequests::RequestSetSkill(SkillType skillType, std::int32_t min, std::int32_t max) {
    Search([skillType, min, max](FilterDataContainer& filter) {
        // Handed-out filters share this map through their Skills pointer, so a new map is built
        // and swapped in; editing in place would alter their copies. A skill holds one range, and
        // setting it again replaces that range. The VKDRange constructor orders its ends: 80 and
        // 60 become 60 to 80.
        auto skills = std::make_shared<SkillRanges>(*filter.Skills);
        (*skills)[skillType] = VKDRange{min, max};
        filter.Skills = std::move(skills);
    });
}

void TransferFilterRequests::RequestRemoveSkill(SkillType skillType) {
    Search([skillType](FilterDataContainer& filter) {
        if (!filter.Skills->contains(skillType)) return;
        auto skills = std::make_shared<SkillRanges>(*filter.Skills);
        skills->erase(skillType);
        filter.Skills = std::move(skills);
    });
}

void TransferFilterRequests::RequestSetSort(TransferSorting sort) {
    State().Change([sort](FilterDataContainer& filter, const FilterDataContainer&) {
        // With AGE ascending, asking for AGE again gives descending; asking for AVERAGE_SKILL next
        // gives descending because of its own start direction, not the flip.
        if (filter.Sort == sort) {
            filter.Ascending = !filter.Ascending;
            return;
        }
        filter.Sort = sort;
        filter.Ascending = !HighestFirst(sort);
    });
}

void TransferFilterRequests::RequestClearFilters() {
    State().Change([](FilterDataContainer& filter, const FilterDataContainer& defaults) {
        // Key and direction are saved first, because the assignment below overwrites the whole
        // filter, page and match count included.
        const TransferSorting sort = filter.Sort;
        const bool ascending = filter.Ascending;
        filter = FilterDataContainer::Copied(defaults);
        filter.Sort = sort;
        filter.Ascending = ascending;
    });
}

void TransferFilterRequests::RequestNextPage() {
    State().Change([](FilterDataContainer& filter, const FilterDataContainer&) {
        // The outer max matters when there are no matches: TotalPages() is 0, min(-1, 1) gives -1,
        // and max lifts it to 0. With 25 matches there are 3 pages, so from page 2 the result is
        // min(2, 3) = 2.
        filter.Page = std::max(0, std::min(filter.TotalPages() - 1, filter.Page + 1));
    });
}

void TransferFilterRequests::RequestPreviousPage() {
    State().Change([](FilterDataContainer& filter, const FilterDataContainer&) { filter.Page = std::max(0, filter.Page - 1); });
}

void TransferFilterRequests::ResetPage() {
    State().Change([](FilterDataContainer& filter, const FilterDataContainer&) { filter.Page = 0; });
}

void TransferFilterRequests::SetTotalAuctions(std::int32_t amount) {
    State().Change([amount](FilterDataContainer& filter, const FilterDataContainer&) { filter.TotalAuctions = amount; });
}

}  // namespace client_data::transfer
