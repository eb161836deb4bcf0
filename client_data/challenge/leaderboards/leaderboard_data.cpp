/*
 * Fetches top lists and single users' entries from the leaderboard service for the cached
 * leaderboard classes. A top list is requested with the leaderboard's sort field and numbered as
 * it is stored. A user's entry is looked up in that list first; only users missing from it are
 * requested, and their placement is then set from the leaderboard config and the same list.
 */
#include "client_data/challenge/leaderboards/leaderboard_data.h"

#include <cstddef>
#include <utility>

#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/routing/services/leaderboard_routing.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {

namespace {

using TopListsRequest = network::core::requests::RequestMany<TopListPtr>;

// Looked up on each call and never returned null, so callers use the result directly; without a
// host it throws.
std::shared_ptr<network::routing::LeaderboardRouting> Routing() {
    std::shared_ptr<network::routing::LeaderboardRouting> routing =
        network::routing::LeaderboardRouting::Default();
    if (!routing)
        throw platform::errors::InvalidOperationError("No host is set for the leaderboard service");
    return routing;
}

// The request list is copied into a shared vector, so the call does not depend on the caller's
// vector staying alive.
std::shared_ptr<TopListsRequest> FetchTopLists(
    const std::vector<std::shared_ptr<TopLeaderboardRequest>>& requests,
    const std::optional<std::string>& sortFieldId) {
    return team::aliases::TeamAliasCollectionData::TeamDataTopLeaderboardResponseThen(
        Routing()->GetLeaderboard(
            std::make_shared<std::vector<std::shared_ptr<TopLeaderboardRequest>>>(requests),
            sortFieldId));
}

}  // namespace

LeaderboardData::LeaderboardData(const network::cache::entry::EntryConstruction& c,
                                 LeaderboardKey key, std::optional<std::string> sortFieldId)
    : Base(c, std::move(key)), sortFieldId_(std::move(sortFieldId)) {}

LeaderboardData::GetResponseByRequestData LeaderboardData::DefaultComm() const {
    // Captures a copy of the sort field rather than the leaderboard, so the function stays usable
    // after the leaderboard is gone.
    return GetResponseByRequestData::Own(
        [sortFieldId =
             sortFieldId_](const std::vector<std::shared_ptr<TopLeaderboardRequest>>& requests) {
            return FetchTopLists(requests, sortFieldId);
        });
}

bool LeaderboardData::RequestDataMatchesResponse(
    const std::shared_ptr<TopLeaderboardRequest>& request, const ResponsePtr& response) const {
    // A null on either side never matches. Group and type count as well as the id, since one id
    // may stand for several lists.
    return request && response && request->Identifier == response->Identifier &&
           request->Group == response->Group && request->Type == response->Type;
}

LeaderboardData::ResponsePtr LeaderboardData::OnCacheResponse(const ResponsePtr& oldResponse,
                                                              const ResponsePtr& newResponse) {
    // Numbered before the base step, so the list it receives already carries its placements.
    LeaderboardEntryResponse::SetPlacements(newResponse);
    return Base::OnCacheResponse(oldResponse, newResponse);
}

namespace detail {

// The result has one slot per id. For ids a, b, c with only b listed, b's slot is filled from the
// list and a and c are requested. Parameters are taken by value because the coroutine still needs
// them after it suspends.
Task<EntriesRequest::Result> FetchEntries(
    std::function<Task<std::pair<RequestStatus, TopListPtr>>()> readTopList, LeaderboardKey key,
    LeaderboardType type, bool skipEntryCountValidation, std::vector<std::string> ids) {
    using Result = EntriesRequest::Result;
    Task<std::pair<RequestStatus, TopListPtr>> reading = readTopList();
    const std::pair<RequestStatus, TopListPtr> top = co_await reading;
    if (top.first.IsFail())
        co_return Result(top.first, nullptr);

    // Each id takes at most one top-list row, the first with its id, so a
    // list that repeats an id cannot overfill the slots.
    auto slots = std::make_shared<std::vector<EntryPtr>>(ids.size());
    // A successful read may bring no list or no rows; then each id is requested.
    const RowList listed = top.second ? top.second->TopEntries : nullptr;
    if (listed) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (const EntryPtr& row : *listed) {
                if (row && row->Identifier == ids[i]) {
                    (*slots)[i] = row;
                    break;
                }
            }
        }
    }
    auto requests = std::make_shared<std::vector<std::shared_ptr<UserLeaderboardRequest>>>();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if ((*slots)[i])
            continue;
        auto request = std::make_shared<UserLeaderboardRequest>();
        request->Identifier = key.leaderboardId;
        request->Type = type;
        request->Group = key.group;
        request->UserId = ids[i];
        requests->push_back(std::move(request));
    }
    // With nothing left to ask for, neither the service nor the config is needed. An empty id list
    // also ends here, as a success.
    if (requests->empty())
        co_return Result(RequestStatus::SUCCESS, slots);

    const std::shared_ptr<EntriesRequest> call =
        Routing()->GetLeaderboardEntry(requests, skipEntryCountValidation);
    co_await call->SendAsync();
    const Result received = call->CodeAndResponses();
    // The code is passed on unchanged: a 704 leaves here too, and the entry recognises it by its
    // code as "no entry".
    if (received.first.IsFail())
        co_return Result(received.first, nullptr);

    Task<std::pair<RequestStatus, network::core::requests::RequestFactory::Swizzle::Record<
                                      std::shared_ptr<const ::Config::LeaderboardConfig>>>>
        configuring = network::core::requests::RequestFactory::Swizzle::Create(
            ::Config::LeaderboardConfig::Request());
    // Read only once answers are in, because only they need a placement computed. If it fails, the
    // whole fetch fails, the top-list rows included.
    const auto config = co_await configuring;
    if (config.first.IsFail())
        co_return Result(config.first, nullptr);

    if (received.second) {
        // Moves only forward: a slot just filled is no longer null, so the next search steps past
        // it. In the example above the answers go to slots 0 and 2.
        std::size_t free = 0;
        for (const EntryPtr& entry : *received.second) {
            if (!entry)
                continue;
            ::Message::Services::Leaderboard::LeaderboardEntryResponseExtensions::SetPlacement(
                entry, config.second, top.second, entry);
            // Answers beyond the free slots are left out.
            while (free < slots->size() && (*slots)[free]) ++free;
            // Must come before the write, which would otherwise go past the end.
            if (free == slots->size())
                break;
            (*slots)[free] = entry;
        }
    }
    // A slot that got neither a row nor an answer is still null, even though the status is a
    // success.
    co_return Result(received.first, slots);
}

}  // namespace detail

}  // namespace client_data::challenge::leaderboards

// The header has the same two lines with extern as the first argument; a change to the listed
// types must be made in both places.
KLD_CACHE_REQUEST_DATA(, ::client_data::challenge::leaderboards::TopLeaderboardRequest, ::client_data::challenge::leaderboards::TopLeaderboardResponse, ::client_data::challenge::leaderboards::LeaderboardKey);
KLD_CACHE_ID_DATA(, ::client_data::challenge::leaderboards::LeaderboardEntryResponse);
