/*
 * Fetches, expires and filters the lists of a team's matches that have not ended. A plain list
 * asks the match service; the ongoing and league lists read the plain list of the same owner and
 * pass its held records through their own DynamicDataMapFilter override. After a fetch, the expiry
 * coroutine reads each start time and stores the earliest one, which also sets when the list runs
 * out. All the lists share the match entries of MatchManager::Matches(), so a record is held once
 * however many lists name it.
 */
#include "client_data/match/cache/unfinished_matches_data.h"

#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/match_routing_of.h"
#include "client_data/match/cache/match_sides.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/config/match/match_extensions.h"
#include "network/core/status/request_status_code.h"

namespace client_data::match::cache {

namespace {

using common::logging::Logger;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using OwnerResponse = UnfinishedMatchesData::OwnerResponse;
using UnfinishedExpiryTime = network::cache::conditions::CachedConditionDateTime<OwnerResponse>;
using UnfinishedStaticCondition = network::cache::conditions::CachedConditionStatic<OwnerResponse>;
using network::cache::conditions::CachedConditionDateTimeType;
namespace MatchExtensions = ::Config::MatchExtensions;

// One call serves one owner: just the first identifier is sent.
std::shared_ptr<UnfinishedMatchesData::ItemRequest> FetchUnfinished(const std::vector<std::string>& ownerIds) {
    return MatchRoutingOrThrow()->GetUnfinishedMatches(ownerIds.empty() ? std::string() : ownerIds.front());
}

UnfinishedMatchesData::GroupComm UnfinishedComm() {
    // Made once and the same for every plain list, as the fetch depends on no particular list. The
    // ongoing and league lists need one bound to themselves instead.
    static const UnfinishedMatchesData::GroupComm comm = UnfinishedMatchesData::GroupComm::Of(&FetchUnfinished);
    return comm;
}

// A condition fixed to false: the answer can still be stored, but the next read fetches again.
UnfinishedMatchesData::ConditionData NeverValid() {
    return UnfinishedMatchesData::ConditionData::Create(std::make_shared<UnfinishedStaticCondition>(false), false);
}

}  // namespace

// The coroutine bodies: parameters, never captures, carry their state.
struct UnfinishedMatchesData::Bodies {
    static Task<ConditionData> Expiry(std::shared_ptr<UnfinishedMatchesData> self, OwnerResponsePtr response) {
        // Leaves before SetNextMatchStart, so an empty answer does not touch the start found
        // earlier.
        if (!response || !response->owned || response->owned->empty()) co_return NeverValid();
        const OwnedList owned = response->owned;
        DateTime earliest = DateTime::MaxValue();
        for (const EntryPtr& match : *owned) {
            Task<std::pair<RequestStatus, DateTime>> reading = match->GetStartTime();
            const std::pair<RequestStatus, DateTime> start = co_await reading;
            // One unreadable start spoils the whole list: that match might be the earliest, and an
            // expiry taken from the others could come too late.
            if (start.first.IsFail()) {
                Logger::LogWarning("Couldn't get match {0} start time", match->GetIdentifier().value_or(std::string()));
                co_return NeverValid();
            }
            if (start.second < earliest) earliest = start.second;
        }
        self->SetNextMatchStart(earliest);
        // With starts at 15:00 and 14:00 the list runs out at 14:00. A start already past gives a
        // condition that has expired from the outset.
        co_return ConditionData::Create(UnfinishedExpiryTime::ExpirationTime(earliest, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                        false);
    }

    static Task<FirstResult> First(std::shared_ptr<UnfinishedMatchesData> self) {
        // The second argument asks for the match records along with the list, so the reads in the
        // loop below need no call for each match.
        Task<ItemsResult> listing = self->GetItemsAsync(false, true);
        const ItemsResult items = co_await listing;
        if (items.first.IsFail()) co_return FirstResult(items.first, nullptr);
        // A successful read can still give an empty list, for instance after its last match has
        // left through the filter; it is answered like a list with no match.
        if (!items.second || items.second->empty()) co_return FirstResult(RequestStatus(RequestStatusCode::NotFound), nullptr);
        std::shared_ptr<MatchResponse> kept;
        for (const EntryPtr& match : *items.second) {
            MatchData::Read<std::shared_ptr<MatchResponse>> reading = match->GetMatchResponse();
            std::pair<RequestStatus, std::shared_ptr<MatchResponse>> read = co_await reading;
            // A record that can't be read fails the whole answer instead of being skipped, since a
            // later match could otherwise pass for the first one.
            if (read.first.IsFail()) co_return FirstResult(read.first, nullptr);
            // The strict comparison keeps the match listed first when two start at the same time.
            if (!kept || read.second->StartTime < kept->StartTime) kept = std::move(read.second);
        }
        co_return FirstResult(RequestStatus::SUCCESS, std::move(kept));
    }

    // The owner's unfinished list, read (fetched when needed), filtered by
    // this list's own rule on each entry's held record.
    static Task<ItemRequest::Result> FromUnfinishedList(std::shared_ptr<UnfinishedMatchesData> self, std::string owner) {
        using Result = ItemRequest::Result;
        // Looked up when the request runs, and through the shared map, so the ongoing and league
        // lists of an owner use one parent and its cached answer.
        const std::shared_ptr<UnfinishedMatchesData> parent = MatchManager::UnfinishedMatches()->GetOrCreate(owner);
        Task<std::pair<RequestStatus, OwnerResponsePtr>> reading = parent->GetResponseAsync();
        const std::pair<RequestStatus, OwnerResponsePtr> read = co_await reading;
        if (read.first.IsFail()) co_return Result(read.first, nullptr);
        auto kept = std::make_shared<std::vector<ItemResponsePtr>>();
        if (read.second && read.second->owned) {
            for (const EntryPtr& match : *read.second->owned) {
                // Takes the record the entry holds now, without a fetch. An entry with no record
                // gives null, which the filter turns down.
                ItemResponsePtr record = match->Response();
                // A virtual call on the child list: of a planned league match and a running match
                // of another type, the ongoing list keeps the second and the league list the
                // first.
                if (self->DynamicDataMapFilter(match, record, false)) kept->push_back(std::move(record));
            }
        }
        // NotFound rather than an empty success; IsResponseValid accepts that code, so the empty
        // result is cached too.
        if (kept->empty()) co_return Result(RequestStatus(RequestStatusCode::NotFound), nullptr);
        co_return Result(RequestStatus(RequestStatusCode::HttpOK), std::move(kept));
    }
};

UnfinishedMatchesData::UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> ownerId)
    : UnfinishedMatchesData(c, std::move(ownerId), UnfinishedComm()) {}

UnfinishedMatchesData::UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> ownerId, GroupComm requestMethod)
    : Base(c, std::move(ownerId), std::move(requestMethod), MatchManager::Matches()) {}

// Bound to this list: the fetch filters with its own rule. Only this list's
// group fetch calls it, holding the list.
UnfinishedMatchesData::UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c,
                                             std::optional<std::string> ownerId, FromUnfinishedList)
    : UnfinishedMatchesData(c, std::move(ownerId), GroupComm::Own([this](const std::vector<std::string>& ids) {
                                return FetchFromUnfinishedList(ids);
                            })) {}

// Nothing is read here. The request holds a strong reference to the list, which therefore outlives
// a fetch still under way.
auto UnfinishedMatchesData::FetchFromUnfinishedList(const std::vector<std::string>& ids) -> std::shared_ptr<ItemRequest> {
    std::string owner = ids.empty() ? std::string() : ids.front();
    return std::make_shared<ItemRequest>(
        [self = SelfList(), owner = std::move(owner)] { return Bodies::FromUnfinishedList(self, owner); });
}

// The start has a lock of its own because the expiry coroutine may write it while another thread
// reads it.
DateTime UnfinishedMatchesData::NextMatchStart() const {
    std::lock_guard<std::mutex> guard(nextMatchStartLock_);
    return nextMatchStart_;
}

void UnfinishedMatchesData::SetNextMatchStart(DateTime start) {
    std::lock_guard<std::mutex> guard(nextMatchStartLock_);
    nextMatchStart_ = start;
}

// Needs a shared_ptr that already owns the list, so it must not be called from a constructor.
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

// The same rule decides whether a stored record joins the list and whether it stays, so the entry
// and its present membership are not looked at.
bool UnfinishedMatchesData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                 bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    if (!response) return false;
    // True for a match without Special data as well, so just the client-controlled start exempts
    // an overdue match.
    const bool includeErrorMatches = !(response->Special && response->Special->ClientControlledStart);
    // A 90-minute match that started five hours ago has ended here, unless its start is
    // client-controlled; one with a received result has ended either way.
    if (MatchExtensions::HasEnded(response->State, includeErrorMatches, response->StartTime, response->DurationMinutes)) {
        return false;
    }
    return IsPlayedBy(*response, GetIdentifier());
}

// The base rule comes first, so a STARTED match that is overdue and counts as ended is not
// ongoing.
bool OngoingMatchesData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) {
    return UnfinishedMatchesData::DynamicDataMapFilter(data, response, alreadyOwned) &&
           response->State == MatchData::MatchState::STARTED;
}

// The state is left to the base rule: planned and running league matches both belong here.
bool UnfinishedLeagueMatchesData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                       bool alreadyOwned) {
    return UnfinishedMatchesData::DynamicDataMapFilter(data, response, alreadyOwned) &&
           response->Type == MatchData::MatchType::LEAGUE;
}

}  // namespace client_data::match::cache

// Counterpart of the extern line in the header. It stands outside the namespace, hence the fully
// qualified names, and belongs in one source file.
KLD_CACHE_OWNER_GROUP(, ::client_data::match::cache::MatchData, ::client_data::match::cache::MatchResponse);
