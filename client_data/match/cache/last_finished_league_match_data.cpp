/*
 * Keeps one replaceable cache entry for a user's last finished league match, looked up by user id
 * instead of match id. Setup swaps in a new entry under a lock, and readers get a shared pointer
 * that outlives a later swap. A read runs the fetch below, which also files the record under the
 * match's own id. Once an answer is stored, its validity is taken from the signed-in user's league
 * list, so the two caches are linked.
 */
#include "client_data/match/cache/last_finished_league_match_data.h"

#include <mutex>
#include <utility>
#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/match_routing_of.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"

namespace client_data::match::cache {

namespace {

using network::cache::registry::CacheManager;
using platform::time::DateTime;
using Aliases = team::aliases::TeamAliasCollectionData;
using MatchesRequest = network::core::requests::RequestMany<std::shared_ptr<MatchResponse>>;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<MatchResponse>;
using network::cache::conditions::CachedConditionDateTimeType;

struct Holder {
    std::mutex lock;
    std::shared_ptr<LastFinishedLeagueMatchData> instance;
};

// The holder is allocated once and never deleted, so it stays usable for code that still runs
// while static objects are destroyed at exit.
Holder& Held() {
    static Holder* const holder = new Holder();
    return *holder;
}

Task<MatchesRequest::Result> FetchLastFinished(std::string userId) {
    using Result = MatchesRequest::Result;
    // Taken before the request is sent. If the caches are cleared during the await, the generation
    // no longer matches and the match is not filed, though the caller still gets it.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const std::shared_ptr<network::routing::MatchRouting> routing = MatchRoutingOrThrow();
    const std::shared_ptr<Aliases::One<MatchResponse>> call =
        Aliases::TeamDataMatchResponseThen(routing->GetLatestFinishedLeagueMatch(std::move(userId)));
    Task<Aliases::One<MatchResponse>::Result> sending = call->SendUnwrapAsync();
    std::pair<RequestStatus, std::shared_ptr<MatchResponse>> sent = co_await sending;
    // A success without a record ends here too, with its status and no list, so the code below can
    // rely on a match.
    if (sent.first.IsFail() || !sent.second) co_return Result(std::move(sent.first), nullptr);
    const std::shared_ptr<MatchResponse> match = sent.second;
    CacheManager::StoreUnlessClearedSince(generation, [&match] { MatchManager::Matches()->AddOrRefreshData(match); });
    // The request type answers with many records, so the single match is wrapped in a list of one.
    co_return Result(RequestStatus::SUCCESS, std::make_shared<std::vector<std::shared_ptr<MatchResponse>>>(1, match));
}

// Only the first id is used, because the service call takes one user.
std::shared_ptr<MatchesRequest> RequestLastFinished(const std::vector<std::string>& userIds) {
    std::string userId = userIds.empty() ? std::string() : userIds.front();
    return std::make_shared<MatchesRequest>([userId = std::move(userId)] { return FetchLastFinished(userId); });
}

Task<MatchData::ConditionData> ValidUntilNextLeagueMatch() {
    const std::shared_ptr<UnfinishedLeagueMatchesData> leagueMatches = MatchManager::MyUnfinishedLeagueMatches();
    // Without a list the time is MinValue, which is long past, so the next read fetches again.
    const DateTime next = leagueMatches ? leagueMatches->NextMatchStart() : DateTime::MinValue();
    co_return MatchData::ConditionData::Create(
        ExpiryTime::ExpirationTime(next, CachedConditionDateTimeType::SERVER_UTC_NOW), false);
}

}  // namespace

void LastFinishedLeagueMatchData::Setup(std::string userId) {
    // Built before the lock is taken, so the entry's construction never runs while readers wait.
    std::shared_ptr<LastFinishedLeagueMatchData> made =
        network::cache::entry::MakeEntry<LastFinishedLeagueMatchData>(std::move(userId));
    std::shared_ptr<LastFinishedLeagueMatchData> previous;
    {
        Holder& holder = Held();
        std::lock_guard lock(holder.lock);
        previous = std::exchange(holder.instance, std::move(made));
    }
    // A last holder is released outside the lock.
}

std::shared_ptr<LastFinishedLeagueMatchData> LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch() {
    Holder& holder = Held();
    std::lock_guard lock(holder.lock);
    return holder.instance;
}

LastFinishedLeagueMatchData::GetResponseByRequestData LastFinishedLeagueMatchData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&RequestLastFinished);
    return comm;
}

auto LastFinishedLeagueMatchData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    (void)response;
    // The record is ignored on purpose: by the base rule a match with its result would stay valid
    // for good, and a newer finished match would never be noticed.
    return ValidUntilNextLeagueMatch();
}

}  // namespace client_data::match::cache
