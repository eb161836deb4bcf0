#pragma once
// The season summaries of the match service: one team's league, placement,
// placement bonus cash and league and challenge tallies of one season.
// - SeasonSummaryKey: (season, user id), always valid;
// - SeasonSummaryData: the entry of one summary;
// - SeasonSummaryHistoryData: every summary of one team, fetched in one call
//   and filed in the shared summary map;
// - SeasonSummaryManager: the two process-wide maps.
//
// A 704 answer (no summary of that team and season) is stored as an answer
// without a record; the containers pass it on with a default record.
//
// Validity: a summary of a past season never expires; one of the current or
// a future season has only the configured "SeasonSummaryData" expiry; a
// failed league document read keeps it 10 seconds.
//
// Match finishes: an entry of the signed-in user is on the match-finish list.
// A finished match of the entry's season clears it; one of a later season
// ends the listing (the season is over) and keeps the record.
//
// Lock order: the cache lock, then the signed-in id list, then the
// match-finish list. An entry joins the signed-in id list in its
// construction steps under the cache lock (its map makes it under that lock),
// and the initial event adds it to the match-finish list. A sign-in change
// runs the signed-in id list and then the match-finish list and takes no
// cache lock. A finish runs under the cache lock (the match record's store),
// then the match-finish list, then the clear re-enters the cache lock.
//
// The class names stay as they are: the configured data expirations look
// records up by them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/season.h"
#include "platform/async/task.h"

namespace client_data::league {

using network::core::status::RequestStatus;
using platform::async::Task;
using SeasonSummaryResponse = ::Message::Services::Match::SeasonSummaryResponse;
using SeasonMatchesRequest = ::Message::Services::Match::SeasonMatchesRequest;
// The league and player documents, in that order.
using SeasonSummaryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>,
                                                      std::shared_ptr<const ::Config::PlayerConfig>>;
// Never absent when answered here (empty on failure).
using SeasonSummaries = std::shared_ptr<const std::vector<LeagueSeasonSummaryDataContainer>>;

struct SeasonSummaryKey {
    std::int32_t season = 0;
    std::optional<std::string> userId;

    SeasonSummaryKey() = default;
    SeasonSummaryKey(std::int32_t season, std::optional<std::string> userId)
        : season(season), userId(std::move(userId)) {}

    // A missing user id is the requests' to refuse.
    bool Valid() const { return true; }
    std::shared_ptr<SeasonMatchesRequest> ToRequest() const;
    void FromResponse(const std::shared_ptr<SeasonSummaryResponse>& response);
    std::string ToString() const;

    friend bool operator==(const SeasonSummaryKey&, const SeasonSummaryKey&) = default;
};

}  // namespace client_data::league

template <>
struct std::hash<client_data::league::SeasonSummaryKey> {
    std::size_t operator()(const client_data::league::SeasonSummaryKey& key) const noexcept;
};

namespace client_data::league {

class SeasonSummaryData final
    : public network::cache::dynamic_data::DynamicDataRequest<SeasonMatchesRequest, SeasonSummaryResponse,
                                                              SeasonSummaryKey>,
      public match::finish::IMatchFinishListener,
      public callbacks::MyIdentifier::IListener {
    using Base = network::cache::dynamic_data::DynamicDataRequest<SeasonMatchesRequest, SeasonSummaryResponse,
                                                                  SeasonSummaryKey>;

public:
    using typename Base::GetResponseByRequestData;
    using typename Base::Result;
    using ContainerResult = std::pair<RequestStatus, LeagueSeasonSummaryDataContainer>;

    SeasonSummaryData(const network::cache::entry::EntryConstruction& c, SeasonSummaryKey key);

    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // The summary as the screens show it; a failed read (704 included)
    // answers its status and a default record.
    Task<ContainerResult> GetLeagueSeasonSummaryDataContainerAsync(SeasonSummaryConfigs config);
    // The record of one summary: league values and qualification from the
    // league document; tallies held within the int range, league draws
    // counting errors, challenge errors not counted.
    static LeagueSeasonSummaryDataContainer ToContainer(const SeasonSummaryResponse& summary,
                                                        const ::Config::LeagueConfig& document);

    // A finish of the key's season clears the record; one of a later season
    // ends the listing.
    bool OnEvent(const match::finish::MatchFinishEvent& match) override;
    // Listed on the match-finish list exactly while its user is signed in.
    bool OnEvent(const std::optional<std::string>& myId) override;

protected:
    // A 704 is an answer: no summary of that team and season.
    bool IsResponseValid(const ResponsePtr& response, const RequestStatus& code) override;
    // Every summary asked for in one call, empty league ids filled in from
    // the teams' current leagues.
    GetResponseByRequestData DefaultComm() const override;
    bool RequestDataMatchesResponse(const std::shared_ptr<SeasonMatchesRequest>& request,
                                    const ResponsePtr& response) const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;
    void ConstructionSteps() override;

private:
    struct Bodies;

    std::shared_ptr<SeasonSummaryData> SelfSummary() {
        return std::static_pointer_cast<SeasonSummaryData>(shared_from_this());
    }
};

class SeasonSummaryHistoryData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<SeasonSummaryData, SeasonSummaryResponse,
                                                                std::shared_ptr<SeasonMatchesRequest>,
                                                                SeasonSummaryKey> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<SeasonSummaryData, SeasonSummaryResponse,
                                                                    std::shared_ptr<SeasonMatchesRequest>,
                                                                    SeasonSummaryKey>;

public:
    using ManyResult = std::pair<RequestStatus, SeasonSummaries>;

    SeasonSummaryHistoryData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);

    // Every season of the team in the order held; with ignoreCurrentSeason
    // the season in progress is left out. The first failing read answers its
    // status and an empty list.
    Task<ManyResult> GetManySeasonSummaryDataContainersAsync(SeasonSummaryConfigs config, bool ignoreCurrentSeason);

protected:
    // A summary of the owner.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;

private:
    std::shared_ptr<SeasonSummaryHistoryData> SelfHistory() {
        return std::static_pointer_cast<SeasonSummaryHistoryData>(shared_from_this());
    }
};

class SeasonSummaryManager {
public:
    using SummaryMap = network::cache::map::DynamicDataKeyMap<SeasonSummaryData, SeasonSummaryResponse,
                                                              SeasonMatchesRequest, SeasonSummaryKey>;
    using HistoryMap =
        network::cache::map::DynamicDataMap<SeasonSummaryHistoryData, SeasonSummaryHistoryData::OwnerResponse>;

    SeasonSummaryManager() = delete;

    // By (season, user id); made on first use and kept.
    static const std::shared_ptr<SummaryMap>& SeasonSummaries();
    // By team id; made on first use and kept.
    static const std::shared_ptr<HistoryMap>& SeasonSummaryHistories();
};

}  // namespace client_data::league

KLD_CACHE_REQUEST_DATA(extern, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_KEYED_OWNER_GROUP(extern, ::client_data::league::SeasonSummaryData, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_KEY_MAP(extern, ::client_data::league::SeasonSummaryData, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_ID_MAP(extern, ::client_data::league::SeasonSummaryHistoryData, ::client_data::league::SeasonSummaryHistoryData::OwnerResponse);
