#include "client_data/match/cache/unfinished_matches_data.h"

#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/config/match/match_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/match_routing.h"
#include "platform/errors/errors.h"

namespace client_data::match::cache {

namespace {

using common::logging::Logger;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using OwnerResponse = UnfinishedMatchesData::OwnerResponse;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<OwnerResponse>;
using StaticCondition = network::cache::conditions::CachedConditionStatic<OwnerResponse>;
using network::cache::conditions::CachedConditionDateTimeType;
namespace MatchExtensions = ::Config::MatchExtensions;

std::shared_ptr<UnfinishedMatchesData::ItemRequest> FetchUnfinished(const std::vector<std::string>& ownerIds) {
    std::shared_ptr<network::routing::MatchRouting> routing = network::routing::MatchRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the match service");
    return routing->GetUnfinishedMatches(ownerIds.empty() ? std::string() : ownerIds.front());
}

UnfinishedMatchesData::GroupComm UnfinishedComm() {
    static const UnfinishedMatchesData::GroupComm comm = UnfinishedMatchesData::GroupComm::Of(&FetchUnfinished);
    return comm;
}

UnfinishedMatchesData::ConditionData NeverValid() {
    return UnfinishedMatchesData::ConditionData::Create(std::make_shared<StaticCondition>(false), false);
}

}  // namespace

// The coroutine bodies: parameters, never captures, carry their state.
struct UnfinishedMatchesData::Bodies {
    static Task<ConditionData> Expiry(std::shared_ptr<UnfinishedMatchesData> self, OwnerResponsePtr response) {
        if (!response || !response->owned || response->owned->empty()) co_return NeverValid();
        const OwnedList owned = response->owned;
        DateTime earliest = DateTime::MaxValue();
        for (const EntryPtr& match : *owned) {
            Task<std::pair<RequestStatus, DateTime>> reading = match->GetStartTime();
            const std::pair<RequestStatus, DateTime> start = co_await reading;
            if (start.first.IsFail()) {
                Logger::LogWarning("Couldn't get match {0} start time", match->GetIdentifier().value_or(std::string()));
                co_return NeverValid();
            }
            if (start.second < earliest) earliest = start.second;
        }
        self->SetNextMatchStart(earliest);
        co_return ConditionData::Create(ExpiryTime::ExpirationTime(earliest, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                        false);
    }

    static Task<FirstResult> First(std::shared_ptr<UnfinishedMatchesData> self) {
        Task<ItemsResult> listing = self->GetItemsAsync(false, true);
        const ItemsResult items = co_await listing;
        if (items.first.IsFail()) co_return FirstResult(items.first, nullptr);
        if (!items.second || items.second->empty()) co_return FirstResult(RequestStatus(RequestStatusCode::NotFound), nullptr);
        std::shared_ptr<MatchResponse> kept;
        for (const EntryPtr& match : *items.second) {
            MatchData::Read<std::shared_ptr<MatchResponse>> reading = match->GetMatchResponse();
            std::pair<RequestStatus, std::shared_ptr<MatchResponse>> read = co_await reading;
            if (read.first.IsFail()) co_return FirstResult(read.first, nullptr);
            if (!kept || read.second->StartTime < kept->StartTime) kept = std::move(read.second);
        }
        co_return FirstResult(RequestStatus::SUCCESS, std::move(kept));
    }
};

UnfinishedMatchesData::UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> ownerId)
    : UnfinishedMatchesData(c, std::move(ownerId), UnfinishedComm()) {}

UnfinishedMatchesData::UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> ownerId, GroupComm requestMethod)
    : Base(c, std::move(ownerId), std::move(requestMethod), MatchManager::Matches()) {}

DateTime UnfinishedMatchesData::NextMatchStart() const {
    std::lock_guard<std::mutex> guard(nextMatchStartLock_);
    return nextMatchStart_;
}

void UnfinishedMatchesData::SetNextMatchStart(DateTime start) {
    std::lock_guard<std::mutex> guard(nextMatchStartLock_);
    nextMatchStart_ = start;
}

std::shared_ptr<UnfinishedMatchesData> UnfinishedMatchesData::SelfList() {
    return std::static_pointer_cast<UnfinishedMatchesData>(this->shared_from_this());
}

auto UnfinishedMatchesData::GetFirstResponseAsync() -> Task<FirstResult> { return Bodies::First(SelfList()); }

bool UnfinishedMatchesData::IsResponseValid(const OwnerResponsePtr& response, const RequestStatus& code) {
    return Base::IsResponseValid(response, code) || code.Code() == RequestStatusCode::NotFound;
}

auto UnfinishedMatchesData::CreateUpdatedConditionData(OwnerResponsePtr response) -> Task<ConditionData> {
    return Bodies::Expiry(SelfList(), std::move(response));
}

bool UnfinishedMatchesData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                 bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    if (!response) return false;
    const bool includeErrorMatches = !(response->Special && response->Special->ClientControlledStart);
    if (MatchExtensions::HasEnded(response->State, includeErrorMatches, response->StartTime, response->DurationMinutes)) {
        return false;
    }
    const std::optional<std::string> owner = GetIdentifier();
    const bool home = response->TeamHome && response->TeamHome->Identifier == owner;
    const bool away = response->TeamAway && response->TeamAway->Identifier == owner;
    return home || away;
}

}  // namespace client_data::match::cache
