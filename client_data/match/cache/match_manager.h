#pragma once
// MatchManager: the process-wide maps of the match records and of the
// per-team match lists, made on first use and kept for the life of the
// process. The My... members follow the signed-in identifier at each call
// and answer null while nobody is signed in.

#include <memory>

#include "client_data/match/cache/match_data.h"
#include "client_data/match/cache/unfinished_matches_data.h"
#include "network/cache/map/dynamic_data_map.h"

namespace client_data::match::cache {

class MatchManager {
public:
    using MatchMap = network::cache::map::DynamicDataMap<MatchData, MatchResponse>;
    using UnfinishedMatchesMap =
        network::cache::map::DynamicDataMap<UnfinishedMatchesData, UnfinishedMatchesData::OwnerResponse>;

    MatchManager() = delete;

    // Every match record of the process, keyed by match id.
    static const std::shared_ptr<MatchMap>& Matches();
    // Every team's unfinished list, keyed by the team's id.
    static const std::shared_ptr<UnfinishedMatchesMap>& UnfinishedMatches();

    static std::shared_ptr<UnfinishedMatchesData> MyUnfinishedMatches();
};

}  // namespace client_data::match::cache
