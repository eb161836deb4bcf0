#pragma once
// MatchManager: the process-wide maps of the match records and of the
// per-team match lists, made on first use and kept for the life of the
// process. The My... members follow the signed-in identifier at each call
// and answer null while nobody is signed in.

#include <memory>

#include "client_data/match/cache/match_data.h"
#include "client_data/match/cache/match_history_data.h"
#include "client_data/match/cache/unfinished_matches_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::match::cache {

class MatchManager {
public:
    template <class TList>
    using ListMap = network::cache::map::DynamicDataMap<TList, typename TList::OwnerResponse>;
    using MatchMap = network::cache::map::DynamicDataMap<MatchData, MatchResponse>;
    using UnfinishedMatchesMap = ListMap<UnfinishedMatchesData>;
    using UnfinishedLeagueMatchesMap = ListMap<UnfinishedLeagueMatchesData>;
    using OngoingMatchesMap = ListMap<OngoingMatchesData>;
    using MatchHistoryMap = ListMap<MatchHistoryData>;

    MatchManager() = delete;

    // Every match record of the process, keyed by match id.
    static const std::shared_ptr<MatchMap>& Matches();
    // Each team's lists, keyed by the team's id.
    static const std::shared_ptr<UnfinishedMatchesMap>& UnfinishedMatches();
    static const std::shared_ptr<UnfinishedLeagueMatchesMap>& UnfinishedLeagueMatches();
    static const std::shared_ptr<OngoingMatchesMap>& OngoingMatches();
    static const std::shared_ptr<MatchHistoryMap>& MatchHistories();

    static std::shared_ptr<UnfinishedMatchesData> MyUnfinishedMatches();
    static std::shared_ptr<UnfinishedLeagueMatchesData> MyUnfinishedLeagueMatches();
    static std::shared_ptr<OngoingMatchesData> MyOngoingMatches();
    static std::shared_ptr<MatchHistoryData> MyMatchHistory();
};

}  // namespace client_data::match::cache

KLD_CACHE_ID_MAP(extern, ::client_data::match::cache::MatchData, ::client_data::match::cache::MatchResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::match::cache::UnfinishedMatchesData, ::client_data::match::cache::UnfinishedMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::match::cache::UnfinishedLeagueMatchesData, ::client_data::match::cache::UnfinishedLeagueMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::match::cache::OngoingMatchesData, ::client_data::match::cache::OngoingMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::match::cache::MatchHistoryData, ::client_data::match::cache::MatchHistoryData::OwnerResponse);
