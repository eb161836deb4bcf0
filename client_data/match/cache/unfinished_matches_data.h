#pragma once
// UnfinishedMatchesData: the unfinished matches of one team, cached as a list
// of the match entries of MatchManager::Matches(), fetched in one call to the
// match service. The list stays valid until the earliest start among its
// matches on the server clock, so it is fetched again as soon as any of them
// may have started; a list holding a running or overdue match is fetched on
// every read. An empty answer (704) is cached like a list and expires at
// once.
//
// OngoingMatchesData (the running matches) and UnfinishedLeagueMatchesData
// (the league matches) never call the service: their fetch reads the owner's
// unfinished list and keeps the records their own filter accepts, in its
// order (704 and no record when none is kept, the parent's failure as it is).
//
// The class names stay as they are: the configured data expirations are
// looked up by them.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/cache/match_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::match::cache {

class UnfinishedMatchesData
    : public network::cache::owner_group::DynamicDataOwnerGroup<MatchData, MatchResponse> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<MatchData, MatchResponse>;

public:
    using FirstResult = std::pair<RequestStatus, std::shared_ptr<MatchResponse>>;

    UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

    // The earliest start (server UTC) found the last time the expiry was
    // computed with every start time read; the smallest date-time before.
    platform::time::DateTime NextMatchStart() const;

    // The record of the earliest-starting match, the first of equal starts;
    // 704 with no match. The records the cache lacks come in one bulk call.
    Task<FirstResult> GetFirstResponseAsync();

protected:
    // The ongoing and league lists: fetched from the owner's unfinished list.
    struct FromUnfinishedList {};
    UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId,
                          FromUnfinishedList);

    bool IsResponseValid(const OwnerResponsePtr& response, const RequestStatus& code) override;
    Task<ConditionData> CreateUpdatedConditionData(OwnerResponsePtr response) override;
    // A match of this owner that has not ended; an overdue one counts as
    // ended unless its start is controlled by the client.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    struct Bodies;
    friend struct Bodies;

    UnfinishedMatchesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId,
                          GroupComm requestMethod);

    void SetNextMatchStart(platform::time::DateTime start);
    std::shared_ptr<UnfinishedMatchesData> SelfList();
    // The child fetch of `ids`' first owner, as an unsent request.
    std::shared_ptr<ItemRequest> FetchFromUnfinishedList(const std::vector<std::string>& ids);

    mutable std::mutex nextMatchStartLock_;
    platform::time::DateTime nextMatchStart_ = platform::time::DateTime::MinValue();
};

// The owner's running matches.
class OngoingMatchesData final : public UnfinishedMatchesData {
public:
    OngoingMatchesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId)
        : UnfinishedMatchesData(c, std::move(ownerId), FromUnfinishedList()) {}

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

// The owner's unfinished league matches.
class UnfinishedLeagueMatchesData final : public UnfinishedMatchesData {
public:
    UnfinishedLeagueMatchesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId)
        : UnfinishedMatchesData(c, std::move(ownerId), FromUnfinishedList()) {}

protected:
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::match::cache

KLD_CACHE_OWNER_GROUP(extern, ::client_data::match::cache::MatchData, ::client_data::match::cache::MatchResponse);
